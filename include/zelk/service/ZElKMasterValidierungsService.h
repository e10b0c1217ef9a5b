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
/// Only `ZELK_CHECK_OK` means valid: without a plug-in the check result stays empty, too.
///
/// Make the check result for the case, or bind it with `setSteuerfall`, before validating. One that
/// is bound to no case keeps no finding. The formal check drops what it finds in a value's format:
/// the validation answers `ZELK_CHECK_FEHLER`, and only the log tells, with the line
/// "zelkException aufgetreten: Prüfergebnis: Steuerfall nicht gesetzt!". Any other finding throws,
/// as listed below: one of the formal check about a field itself, of the header check, of the
/// comparison of a list's cases, or of a plug-in's rules.
///
/// The formal check knows only declarations. When a plug-in runs it for an Anmeldung, the
/// validation answers `ZELK_CHECK_FEHLER` without a finding, and only the log tells, with the error
/// "doFormalenCheck: Steuerfall ist kein Erklaerungssteuerfall".
///
/// What a validation answers:
/// - `ZELK_CHECK_OK`: no check found an error.
/// - `ZELK_CHECK_FEHLER`: errors were reported. A full check result (`ZELK_FEHLER_MAX`) may hold
///   fewer of them, or none.
/// - `ZELK_CHECK_KEIN_SERVICE`: no plug-in serves the sub-case and period, and the check result
///   stays empty.
/// - Any other code is a plug-in's own, such as 2, handed on as the plug-in's rules answered it.
///   The library gives it no meaning beyond this: the case is not valid.
///
/// What a validation throws, each time after it has released what it made:
/// - whatever a plug-in's services throw, such as `std::runtime_error` from its rules or from a
///   pattern of its formats that does not compile;
/// - `exception::ZelkIllegalStateException` (610001017) when a finding is to be added and the check
///   result is bound to no case, but for the formal check's findings about a value's format;
/// - `std::bad_cast` from the header check of a case that is no declaration, when a plug-in runs
///   that check before the formal check;
/// - `std::bad_alloc`.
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
