#pragma once

#include <string>

#include <zelk/PruefErgebnisId.h>
#include <zelk/RegelId.h>
#include <zelk/Unterfallart.h>
#include <zelk/Veranlagungszeitraum.h>
#include <zelk/basis/export.h>
#include <zelk/util/Service.h>

namespace zelk::service {

/// The German texts of the check messages. Safe from any thread.
class ZELKBASIS_EXPORT ZElKFehlerTextDatenService : public Service {
public:
    /// The message code alone decides the text.
    /// @return false, with `text` untouched, when the code has none.
    virtual bool getFehlerText(Unterfallart const& ufa, Veranlagungszeitraum const& vz,
                               RegelId const& regel, PruefErgebnisId const& id,
                               std::string& text) const = 0;
};

}  // namespace zelk::service
