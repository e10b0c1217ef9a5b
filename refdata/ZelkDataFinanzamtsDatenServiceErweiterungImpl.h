#pragma once

#include <cstdint>
#include <list>

#include <zelk/common/Finanzamt.h>
#include <zelk/plugin/FinanzamtsDatenService.h>

#include "refdata/FinanzamtTabelle.h"

namespace zelk {

/// The built-in directory and the test offices. Any thread may ask.
class ZelkDataFinanzamtsDatenServiceErweiterungImpl final : public service::FinanzamtsDatenService {
public:
    [[nodiscard]] bool existiertFinanzamt(std::int32_t nummer) const override;
    /// Replaces the whole record. A test office has a number and a name and nothing else, even one
    /// that the directory holds too; an unknown number gives a record with `leer` set.
    bool getFinanzamt(std::int32_t nummer, common::Finanzamt& finanzamt) const override;

    /// The directory as it stands: no test office is added, left out or marked.
    [[nodiscard]] std::list<common::Finanzamt> getFinanzaemter(std::int32_t land,
                                                               std::int32_t jahr) const override;
    [[nodiscard]] std::list<common::Finanzamt> getFinanzaemter(std::int32_t land) const override;

    bool getNachfolger(std::int32_t nummer, common::Finanzamt& nachfolger) const override;

private:
    [[nodiscard]] common::Finanzamt finde(std::int32_t nummer) const;

    FinanzamtTabelle tabelle_;
};

}  // namespace zelk
