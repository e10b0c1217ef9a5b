/*
 * Validates a tax case with the rules that a plug-in supplies for one sub-type and period. The
 * constructor looks up the extension and its rules, and `validiereSteuerfall` then runs
 * preconditions, rules and postconditions, going on only while the result is OK. A condition can
 * demand a check under another sub-type, which builds a further service and enters the same path
 * again; marks kept per thread stop such a chain from running in circles. The enrichment feature
 * is set on the plug-in's service itself, so it is put back after use.
 */
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <zelk/common/ZelkRuntime.h>
#include <zelk/plugin/ZElKErweiterungsManager.h>
#include <zelk/service/ZElKServiceFactory.h>
#include <zelk/service/ZElKUfaVzValidierungsService.h>
#include <zelk/util/GUIService.h>
#include <zelk/util/Latin9.h>
#include <zelk/util/ZelkException.h>
#include <zelk/zelkbasis/VorsatzPruefer.h>

#include "services/Validierungsdienste.h"
#include "validation/ValidierungsLogger.h"

namespace zelk::service {
namespace {

using Art = Bedingung::Art;
using FeatureId = ValidierungsService::FeatureId;
using MasterService = ZElKValidierungsServiceErweiterung::MasterService;

constexpr auto const& kLog = kValidierungsLog;
constexpr std::string_view kKlasse = "ZElKUfaVzValidierungsService";
constexpr std::string_view kValidiere = "validiereSteuerfall";

// Without debug logging the text would not be used, so the formatting is saved.
std::string traceName(std::string_view praefix, void const* objekt) {
    if (!logger::isEnabled(logger::Level::Debug)) return {};
    return fmt::format("{}{} (this = {})", praefix, kKlasse, objekt);
}

bool nurDatenAnreicherung() {
    return common::ZelkRuntime::getRuntime()->getRichtlinien().nurDatenAnreicherung();
}

/// Leaves the enrichment feature of a plug-in's service as it found it.
class FeatureWaechter {
public:
    // Must be created before the feature is changed, since it notes the current state here. The
    // destructor restores it on every way out, including an exception from the rules.
    explicit FeatureWaechter(ZElKUfaVzValidierungsService& dienst)
        : dienst_(dienst), vorher_(dienst.isFeatureSet(FeatureId::NurDatenAnreicherung)) {}
    FeatureWaechter(FeatureWaechter const&) = delete;
    FeatureWaechter& operator=(FeatureWaechter const&) = delete;
    ~FeatureWaechter() { dienst_.setFeature(FeatureId::NurDatenAnreicherung, vorher_); }

private:
    ZElKUfaVzValidierungsService& dienst_;
    bool vorher_;
};

/// Marks a validation as under way. The marks belong to the thread and not to a service, because a
/// circle can also run through rules that call the master service.
class LaufendeValidierung {
public:
    // Puts itself at the head of a chain of marks that live on the stack. The destructor takes the
    // head off again, so marks have to end in the reverse order of their creation, as local
    // variables do. Only references are kept: case, sub-type and period must outlive the mark.
    LaufendeValidierung(data::ZElKSteuerFallBase const& fall, Unterfallart const& ufa,
                        Veranlagungszeitraum const& vz)
        : fall_(fall), ufa_(ufa), vz_(vz), aeussere_(std::exchange(innerste, this)) {}
    LaufendeValidierung(LaufendeValidierung const&) = delete;
    LaufendeValidierung& operator=(LaufendeValidierung const&) = delete;
    ~LaufendeValidierung() { innerste = aeussere_; }

    // Searches the whole chain and not just the innermost mark: if A demands B and B demands A,
    // the innermost mark is B when A comes up again. The case is compared by address, sub-type and
    // period by value, so another case object with equal data is no circle.
    [[nodiscard]] static bool gibtEs(data::ZElKSteuerFallBase const& fall, Unterfallart const& ufa,
                                     Veranlagungszeitraum const& vz) {
        for (auto const* lauf = innerste; lauf != nullptr; lauf = lauf->aeussere_) {
            if (&lauf->fall_ == &fall && lauf->ufa_ == ufa && lauf->vz_ == vz) return true;
        }
        return false;
    }

private:
    static inline thread_local LaufendeValidierung const* innerste = nullptr;

    data::ZElKSteuerFallBase const& fall_;
    Unterfallart const& ufa_;
    Veranlagungszeitraum const& vz_;
    LaufendeValidierung const* aeussere_;
};

// The cast needs a condition of kind `UfaPruefung`, which both callers test first; another type
// would make it throw. A condition without a period of its own is checked for the period of the
// calling service.
zelk_check_result_t pruefeUnterAndererUfa(Bedingung const& bedingung,
                                          Veranlagungszeitraum const& eigenerVz,
                                          data::ZElKSteuerFallBase& fall, PruefErgebnis& ergebnis) {
    auto const& ziel = dynamic_cast<UfaPruefungBedingung const&>(bedingung);
    auto const& ufa = ziel.getUnterfallart();
    auto const vz = ziel.getVeranlagungszeitraum().value_or(eigenerVz);
    // Has to precede the new service, whose validation would otherwise demand the same check again
    // without end.
    if (LaufendeValidierung::gibtEs(fall, ufa, vz)) {
        kLog.error("{}: Eine Bedingung führt zur laufenden Prüfung für Ufa {} und Vz {} "
                   "zurück"_latin9,
                   kKlasse, ufa.text, vz.text);
        return ZELK_CHECK_KEIN_SERVICE;
    }
    // A `ZelkException` from building the service or from its validation becomes a result code
    // here; other exceptions pass through.
    try {
        return ZElKUfaVzValidierungsService(ufa, vz).validiereSteuerfall(fall, ergebnis);
    } catch (exception::ZelkException const&) {
        return ZELK_CHECK_KEIN_SERVICE;
    }
}

// Such a condition is only logged and leaves the result as it is.
void logNichtImplementiert(std::string_view bedingungen, Art art) {
    kLog.info("Es ist keine Prüfung für {} vom Typ {} implementiert. Die Bedingung kann nicht "
              "geprueft werden."_latin9,
              bedingungen, static_cast<std::int32_t>(art));
}

}  // namespace

// The caller owns the returned service. If the pair is not supported, the service just built is
// destroyed and the result is null.
ZElKUfaVzValidierungsService* erzeugeUfaVzValidierungsService(Unterfallart const& ufa,
                                                              Veranlagungszeitraum const& vz) {
    auto dienst = std::make_unique<ZElKUfaVzValidierungsService>(ufa, vz);
    return dienst->istCheckUnterstuetzt() ? dienst.release() : nullptr;
}

// A missing manager, extension or rule service is logged but does not make the constructor fail.
// Without rules `validiereSteuerfall` answers `ZELK_CHECK_KEIN_SERVICE`.
ZElKUfaVzValidierungsService::ZElKUfaVzValidierungsService(Unterfallart ufa,
                                                           Veranlagungszeitraum vz)
    : ufa_(std::move(ufa)),
      vz_(std::move(vz)),
      anzeige_(dynamic_cast<GUIService*>(
          UtilServiceFactory::getService(UtilServiceFactory::kGUIService))) {
    auto const trace = kLog.constructor(traceName("", this));
    serviceFreigeben();

    manager_ = ZElKErweiterungsManager::getInstanz();
    if (manager_ != nullptr)
        erweiterung_ = manager_->findeValidierungsServiceErweiterung(ufa_, vz_);
    regeln_ = leihe(erweiterung_);
    // Can be read only once `regeln_` is there, and must be read before anything here changes the
    // feature, for `serviceFreigeben` restores this state.
    anreicherungVorgefunden_ = isFeatureSet(FeatureId::NurDatenAnreicherung);

    auto const logFehlt = [this](std::string_view was) {
        kLog.error("{}:  {} für Ufa {} und Vz {} nicht gefunden"_latin9, kKlasse, was, ufa_.text,
                   vz_.text);
    };
    if (manager_ == nullptr) kLog.error("{}: ZElKErweiterungsManager nicht gefunden", kKlasse);
    if (erweiterung_ == nullptr) logFehlt("Serviceerweiterung");
    if (!regeln_) logFehlt("ValidierungsService");
}

ZElKUfaVzValidierungsService::~ZElKUfaVzValidierungsService() {
    auto const trace = kLog.destructor(traceName("~", this));
    serviceFreigeben();
}

// The feature has to be restored first, because `setFeature` reaches nothing once `regeln_` is
// released. For the same reason a second call has no effect.
void ZElKUfaVzValidierungsService::serviceFreigeben() {
    auto const trace = kLog.method("serviceFreigeben");
    setFeature(FeatureId::NurDatenAnreicherung, anreicherungVorgefunden_);
    regeln_.reset();
}

// Both kinds of plug-in are required, rules as well as field information. The manager is asked, so
// the answer does not depend on `regeln_`.
bool ZElKUfaVzValidierungsService::istCheckUnterstuetzt() const {
    auto const bietet = [this](tag_erweiterung_typ typ) {
        return manager_ != nullptr && manager_->istUnterfallartUndJahrUnterstuetzt(typ, ufa_, vz_);
    };
    return bietet(tag_erweiterung_typ::Validierung) && bietet(tag_erweiterung_typ::FeldInfo);
}

zelk_check_result_t ZElKUfaVzValidierungsService::validiereSteuerfall(
    data::ZElKSteuerFallBase& fall, PruefErgebnis& ergebnis) {
    kLog.enter(kValidiere);
    if (!regeln_) return ZELK_CHECK_KEIN_SERVICE;

    // Covers all three stages, since conditions as well as the rules themselves can lead back to
    // this validation.
    LaufendeValidierung const lauf(fall, ufa_, vz_);
    auto resultat = pruefeVorbedingungen(fall, ergebnis);
    if (resultat == ZELK_CHECK_OK) resultat = pruefeRegeln(fall, ergebnis);
    if (resultat == ZELK_CHECK_OK) resultat = pruefeNachbedingungen(fall, ergebnis);
    kLog.leave(kValidiere);
    return resultat;
}

// Relies on `pruefeVorbedingungen` having run before: that returns an error for a missing
// extension, so `erweiterung_` is not null here.
zelk_check_result_t ZElKUfaVzValidierungsService::pruefeRegeln(data::ZElKSteuerFallBase& fall,
                                                               PruefErgebnis& ergebnis) {
    bool const nurAnreichern = nurDatenAnreicherung();
    auto const& benoetigt = erweiterung_->getMasterServices();
    // Master services are obtained only if the extension lists them; the rules get a null pointer
    // for the others.
    auto* const daten =
        benoetigt.contains(MasterService::Daten) ? getMasterDatenService() : nullptr;
    auto* const validierung =
        benoetigt.contains(MasterService::Validierung) ? getMasterValidierungsService() : nullptr;

    FeatureWaechter const waechter(*this);
    if (nurAnreichern) {
        kLog.report(kValidiere,
                    R"(Richtlinie "NurDatenAnreicherung" gesetzt. Deaktiviere Plausipruefungen!)");
        setFeature(FeatureId::NurDatenAnreicherung, true);
    }
    return regeln_->validiereSteuerfall(fall, ufa_, vz_, ergebnis, daten, validierung);
}

// Under the enrichment policy the formal check and the header check are left out, while checks
// under another sub-type still run.
zelk_check_result_t ZElKUfaVzValidierungsService::pruefeVorbedingungen(
    data::ZElKSteuerFallBase& fall, PruefErgebnis& ergebnis) const {
    if (erweiterung_ == nullptr) return ZELK_CHECK_KEIN_SERVICE;
    bool const nurAnreichern = nurDatenAnreicherung();

    auto resultat = ZELK_CHECK_OK;
    // After the first failure further checks are skipped and its result is kept. The loop below
    // still goes on, so that conditions without an implementation are logged in any case.
    auto const pruefe = [&resultat](std::string_view name, auto const& pruefung) {
        if (resultat != ZELK_CHECK_OK) return;
        resultat = pruefung();
        if (resultat == ZELK_CHECK_OK) return;
        kLog.report("pruefeVorbedingungen",
                    "{} fehlgeschlagen! Weitere Verarbeitung wird abgebrochen.", name);
    };
    auto const formal = [&] { return doFormalenCheck(fall, ergebnis); };
    auto const vorsatz = [&] {
        // `pruefeVorsatz` answers true for findings, hence the translation into a result code.
        bool const fehler = zelkbasis::VorsatzPruefer().pruefeVorsatz(fall, ufa_, vz_, ergebnis);
        return fehler ? ZELK_CHECK_FEHLER : ZELK_CHECK_OK;
    };

    for (auto const& bedingung : erweiterung_->getVorbedingungen()) {
        auto const art = bedingung->getArt();
        if (art == Art::UfaPruefung) {
            pruefe("Ufa-Pruefung",
                   [&] { return pruefeUnterAndererUfa(*bedingung, vz_, fall, ergebnis); });
        } else if (art == Art::FormalePruefung) {
            if (!nurAnreichern) pruefe("Formale Pruefung", formal);
        } else if (art == Art::VorsatzPruefung) {
            if (!nurAnreichern) pruefe("Vorsatzpruefung", vorsatz);
        } else {
            logNichtImplementiert("Vorbedingungen", art);
        }
    }
    return resultat;
}

// Knows no header check: a postcondition of that kind is logged as not implemented. As above, the
// first failure is kept and stops further checks, but not the loop.
zelk_check_result_t ZElKUfaVzValidierungsService::pruefeNachbedingungen(
    data::ZElKSteuerFallBase& fall, PruefErgebnis& ergebnis) const {
    if (erweiterung_ == nullptr) return ZELK_CHECK_KEIN_SERVICE;

    auto resultat = ZELK_CHECK_OK;
    for (auto const& bedingung : erweiterung_->getNachbedingungen()) {
        auto const art = bedingung->getArt();
        if (art == Art::UfaPruefung) {
            if (resultat != ZELK_CHECK_OK) continue;
            resultat = pruefeUnterAndererUfa(*bedingung, vz_, fall, ergebnis);
            if (resultat == ZELK_CHECK_OK) continue;
            kLog.report("pruefeNachbedingungen",
                        "Ufa-Pruefung fehlgeschlagen! Die weitere Verarbeitung wird abgebrochen.");
        } else if (art == Art::FormalePruefung) {
            if (resultat == ZELK_CHECK_OK) resultat = doFormalenCheck(fall, ergebnis);
        } else {
            logNichtImplementiert("Nachbedingungen", art);
        }
    }
    return resultat;
}

bool ZElKUfaVzValidierungsService::isFeatureSet(FeatureId const& feature) const {
    return regeln_ && regeln_->isFeatureSet(feature);
}

bool ZElKUfaVzValidierungsService::setFeature(FeatureId const& feature, bool an) {
    return regeln_ && regeln_->setFeature(feature, an);
}

// The base class gives the answer, but without rules no feature counts as supported.
bool ZElKUfaVzValidierungsService::isFeatureSupported(FeatureId const& feature) const {
    return regeln_ && ValidierungsService::isFeatureSupported(feature);
}

}  // namespace zelk::service
