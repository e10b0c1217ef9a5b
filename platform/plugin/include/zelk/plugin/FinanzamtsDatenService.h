#pragma once

#include <cstdint>
#include <list>

#include <zelk/plugin/export.h>
#include <zelk/plugin/fwd.h>
#include <zelk/util/Service.h>

namespace zelk::service {

/// A directory of tax offices: the built-in one, or a plug-in's.
class ZELKPLUGIN_EXPORT FinanzamtsDatenService : public Service {
public:
    [[nodiscard]] virtual bool existiertFinanzamt(std::int32_t nummer) const = 0;
    /// Fills `finanzamt` with the office's record. The built-in directory replaces the whole
    /// record and keeps nothing of what it held, which may be another office's: a test office has
    /// its number and name and no other text, even one that the directory holds too, and an unknown
    /// number gives a record with `leer` set.
    /// @return false when there is no such office.
    virtual bool getFinanzamt(std::int32_t nummer, common::Finanzamt& finanzamt) const = 0;

    /// The offices in the order of their numbers. A directory may narrow them to the federal state
    /// and the year, where these are not 0; the built-in one always lists them all.
    [[nodiscard]] virtual std::list<common::Finanzamt> getFinanzaemter(std::int32_t land,
                                                                       std::int32_t jahr) const = 0;
    [[nodiscard]] virtual std::list<common::Finanzamt> getFinanzaemter(std::int32_t land) const = 0;

    /// The office that has taken over from a closed one.
    /// @return false when none is known, as always in the built-in directory.
    virtual bool getNachfolger(std::int32_t nummer, common::Finanzamt& nachfolger) const = 0;
};

}  // namespace zelk::service
