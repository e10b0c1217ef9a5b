/*
 * Declares the error-text service, which holds no data of its own and reports a missing text by
 * returning false.
 */
#pragma once

#include <string>

#include <zelk/service/ZElKFehlerTextDatenService.h>

namespace zelk::service::impl {

class ZelkFehlerTextServiceImpl final : public ZElKFehlerTextDatenService {
public:
    bool getFehlerText(Unterfallart const& ufa, Veranlagungszeitraum const& vz,
                       RegelId const& regel, PruefErgebnisId const& id,
                       std::string& text) const override;
};

}  // namespace zelk::service::impl
