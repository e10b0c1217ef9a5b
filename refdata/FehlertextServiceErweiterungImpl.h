#pragma once

#include <string>

#include <zelk/service/FehlertextDatenService.h>

namespace zelk::zelkbasis::staticdata::errortext {

/// The built-in texts, which depend on the message code alone. Any thread may ask.
class FehlertextServiceErweiterungImpl final : public service::FehlertextDatenService {
public:
    [[nodiscard]] std::string getFehlertext(RegelId const& regel, PruefErgebnisId const& id,
                                            Unterfallart const& ufa,
                                            Veranlagungszeitraum const& vz) const override;
    [[nodiscard]] std::string getHilfetext(PruefErgebnisId const& id) const override;
    [[nodiscard]] std::string getRegeltext(RegelId const& regel) const override;
};

}  // namespace zelk::zelkbasis::staticdata::errortext
