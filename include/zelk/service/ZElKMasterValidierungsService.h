#pragma once

#include <list>
#include <set>

#include <zelk/Unterfallart.h>
#include <zelk/Veranlagungszeitraum.h>
#include <zelk/basis/export.h>
#include <zelk/plugin/ValidierungsService.h>
#include <zelk/plugin/fwd.h>
#include <zelk/util/Service.h>

namespace zelk::service {

/// Validates tax cases, each with the plug-in of its sub-case and period:
///
///     std::unique_ptr<PruefErgebnis> ergebnis(PruefErgebnisFactory::createPruefErgebnis(fall));
///     if (getMasterValidierungsService()->validate(fall, *ergebnis) == ZELK_CHECK_FEHLER) {
///         zeige(ergebnis->getText());
///     }
///
/// Only `ZELK_CHECK_OK` means valid: without a plug-in the check result stays empty, too. The
/// caller binds the check result to a case beforehand. A plug-in's exceptions pass unchanged.
///
/// Any number of threads may validate at once, each with cases and a check result of its own. The
/// cases' factory still serves one at a time. Lists share the one progress display and switch it
/// off and on again, so leave it off while several threads validate lists.
class ZELKBASIS_EXPORT ZElKMasterValidierungsService : public Service {
public:
    /// Whether both the rules and the fields of the sub-case and period are installed.
    [[nodiscard]] virtual bool istCheckUnterstuetzt(Unterfallart const& ufa,
                                                    Veranlagungszeitraum const& vz) const = 0;
    /// Always empty; ask `istCheckUnterstuetzt`.
    [[nodiscard]] virtual std::set<Unterfallart> getUnterstuetzteUnterfallarten() const = 0;
    /// Always empty; ask `istCheckUnterstuetzt`.
    [[nodiscard]] virtual std::list<Veranlagungszeitraum> getUnterstuetzteVeranlagungszeitraeume(
        Unterfallart const& ufa) const = 0;

    /// Validates a case under its own sub-case and period.
    virtual zelk_check_result_t validate(data::ZElKSteuerFallBase& fall,
                                         PruefErgebnis& ergebnis) const = 0;
    /// Validates a case under the given sub-case and period, whatever its own are.
    virtual zelk_check_result_t validate(data::ZElKSteuerFallBase& fall, Unterfallart const& ufa,
                                         Veranlagungszeitraum const& vz,
                                         PruefErgebnis& ergebnis) const = 0;

    /// @name Cases that are sent together
    /// The `ZElKUfaVzValidierungsService` of the first case serves them all. An empty list passes.
    /// @{
    virtual zelk_check_result_t validate(data::SteuerfallListe const& faelle,
                                         PruefErgebnis& ergebnis) const = 0;
    virtual zelk_check_result_t pruefeNutzdatenTickets(data::SteuerfallListe const& faelle,
                                                       PruefErgebnis& ergebnis) const = 0;
    /// @}
};

}  // namespace zelk::service
