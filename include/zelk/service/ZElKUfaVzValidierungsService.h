#pragma once

#include <zelk/Unterfallart.h>
#include <zelk/Veranlagungszeitraum.h>
#include <zelk/basis/export.h>
#include <zelk/plugin/Erweiterungen.h>
#include <zelk/plugin/ValidierungsService.h>
#include <zelk/plugin/fwd.h>
#include <zelk/service/Geliehen.h>

class GUIService;
class ZElKErweiterungsManager;

namespace zelk::service {

/// Validates tax cases with the plug-in of one sub-case and tax period, whatever their own are.
///
/// Findings go into the check result, which the caller has bound to a case. An operation that needs
/// the plug-in answers `ZELK_CHECK_KEIN_SERVICE` without it; the plug-in's exceptions pass
/// unchanged.
///
/// An object serves one thread at a time. Any number of them may live side by side.
class ZELKBASIS_EXPORT ZElKUfaVzValidierungsService {
public:
    /// Borrows the plug-in's service. What is missing is only logged.
    ZElKUfaVzValidierungsService(Unterfallart ufa, Veranlagungszeitraum vz);
    ZElKUfaVzValidierungsService(ZElKUfaVzValidierungsService const&) = delete;
    ZElKUfaVzValidierungsService& operator=(ZElKUfaVzValidierungsService const&) = delete;
    virtual ~ZElKUfaVzValidierungsService();

    /// Runs the plug-in's preconditions, its rules and its postconditions, up to the first that
    /// does not pass. For a caller that only enriches data, the formal and header preconditions are
    /// left out and the rules run with `FeatureId::NurDatenAnreicherung`.
    virtual zelk_check_result_t validiereSteuerfall(data::ZElKSteuerFallBase& fall,
                                                    PruefErgebnis& ergebnis);

    /// Validates every case of a list that passes `checkSammeldatenKonsistenz`, and shows the
    /// progress in the `GUIService`. Binds the check result to each case in turn, and leaves it
    /// with the last.
    /// @return the result of the last case that did not pass, if any.
    virtual zelk_check_result_t validiereSteuerfaelle(data::SteuerfallListe const& faelle,
                                                      PruefErgebnis& ergebnis);

    /// Reports each case whose Nutzdaten ticket is malformed, binding the check result to it. Which
    /// characters are letters, digits and blanks is up to the global locale at the first check.
    virtual zelk_check_result_t pruefeNutzdatenTickets(data::SteuerfallListe const& faelle,
                                                       PruefErgebnis& ergebnis);

    /// Whether both the rules and the fields of the sub-case and period are installed.
    [[nodiscard]] virtual bool istCheckUnterstuetzt() const;

    /// Holds every value of a declaration against its form, its field and its format. Any other
    /// kind of case fails without a finding.
    virtual zelk_check_result_t doFormalenCheck(data::ZElKSteuerFallBase& fall,
                                                PruefErgebnis& ergebnis) const;

    /// @name The plug-in's conditions, up to the first that does not pass
    /// A `UfaPruefungBedingung` gives `ZELK_CHECK_KEIN_SERVICE` when it leads back to a validation
    /// that is under way, and when its validation throws an `exception::ZelkException`.
    /// @{
    virtual zelk_check_result_t pruefeVorbedingungen(data::ZElKSteuerFallBase& fall,
                                                     PruefErgebnis& ergebnis) const;
    virtual zelk_check_result_t pruefeNachbedingungen(data::ZElKSteuerFallBase& fall,
                                                      PruefErgebnis& ergebnis) const;
    /// @}

    /// The cases of a delivery share their header version, federal state and year, and each has a
    /// ticket of its own. Reports the first breach; without one, the plug-in checks the list.
    virtual zelk_check_result_t checkSammeldatenKonsistenz(data::SteuerfallListe const& faelle,
                                                           PruefErgebnis& ergebnis);

    /// Hands the plug-in's service back early, with its features as they were found.
    void serviceFreigeben();

    /// @name The features of the plug-in's service; all false without one
    /// @{
    [[nodiscard]] bool isFeatureSet(ValidierungsService::FeatureId const& feature) const;
    bool setFeature(ValidierungsService::FeatureId const& feature, bool an);
    [[nodiscard]] bool isFeatureSupported(ValidierungsService::FeatureId const& feature) const;
    /// @}

private:
    zelk_check_result_t pruefeRegeln(data::ZElKSteuerFallBase& fall, PruefErgebnis& ergebnis);

    Unterfallart ufa_;
    Veranlagungszeitraum vz_;
    GUIService* anzeige_;
    ZElKErweiterungsManager const* manager_ = nullptr;
    ZElKValidierungsServiceErweiterung* erweiterung_ = nullptr;
    Geliehen<ValidierungsService> regeln_;
    bool anreicherungVorgefunden_ = false;
};

}  // namespace zelk::service
