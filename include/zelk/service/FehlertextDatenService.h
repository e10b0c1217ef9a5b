#pragma once

#include <string>
#include <string_view>

#include <zelk/PruefErgebnisId.h>
#include <zelk/RegelId.h>
#include <zelk/Unterfallart.h>
#include <zelk/Veranlagungszeitraum.h>
#include <zelk/basis/export.h>
#include <zelk/util/Service.h>

namespace zelk::service {

/// A source of the texts of findings. Hosts get them from `getFehlerTextDatenService`.
class ZELKBASIS_EXPORT FehlertextDatenService : public Service {
public:
    /// The answer of every operation that has no text.
    static constexpr std::string_view kKeinText = "NO ERROR TEXT FOUND FOR ERROR CODE!";

    [[nodiscard]] virtual std::string getFehlertext(RegelId const& regel, PruefErgebnisId const& id,
                                                    Unterfallart const& ufa,
                                                    Veranlagungszeitraum const& vz) const = 0;

    /// Advice on mending a finding. The built-in table has none.
    [[nodiscard]] virtual std::string getHilfetext(PruefErgebnisId const& id) const = 0;
    /// What a rule demands. The built-in table does not say.
    [[nodiscard]] virtual std::string getRegeltext(RegelId const& regel) const = 0;
};

}  // namespace zelk::service
