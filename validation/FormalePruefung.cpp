// The formal check: every value of a declaration against its form, its field and its format.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <zelk/PruefErgebnis.h>
#include <zelk/data/ZElKErklSteuerFall.h>
#include <zelk/konstanten.h>
#include <zelk/service/ZElKServiceFactory.h>
#include <zelk/service/ZElKUfaVzValidierungsService.h>
#include <zelk/util/Latin9.h>
#include <zelk/util/Text.h>
#include <zelk/util/ZelkException.h>
#include <zelk/zelkbasis/FeldFormatValidator.h>

#include "refdata/Meldung.h"
#include "validation/FormatFehlerCodeTabelle.h"
#include "validation/ValidierungsLogger.h"

namespace zelk::service {
namespace {

namespace problem = zelkbasis::problem;
using common::Formular;
using Befund = std::optional<Meldung>;
using Validator = std::unique_ptr<zelkbasis::FeldFormatValidator>;

constexpr auto const& kLog = kValidierungsLog;
constexpr std::string_view kName = "doFormalenCheck";

constexpr std::int32_t kRegel = 1;
constexpr std::size_t kFeldkennungLaenge = 7;
constexpr std::int32_t kStandardLaenge = 999;
constexpr std::int32_t kErstesJahrDerSchreibregeln = 2008;

constexpr char kTagesbereich = 'B';
constexpr char kWirtschaftsjahr = 'W';

/// For a refused value whose problem has no message. The table of messages has no text for it.
constexpr std::int32_t kFormatVerfehlt = 19999;

/// One stored value, with what the plug-in knows of its field.
struct Feldwert {
    FeldSchluessel ort;
    std::string text;
    data::KennzahlMetaInformation meta;
};

Befund pruefeNummern(FeldSchluessel const& ort, Formular const* formular) {
    if (ort.LfNrVordruck == 0 ||
        (formular != nullptr && ort.LfNrVordruck > formular->getMaxLfNrVordruck())) {
        return Meldung::LfNrVordruckNichtUnterstuetzt;
    }
    if (ort.ZeilenIndex == 0) return Meldung::ZeilenIndexZuKlein;
    return std::nullopt;
}

Befund pruefeWiederholung(Feldwert const& wert) {
    if (wert.ort.ZeilenIndex <= wert.meta.maxMZI) return std::nullopt;
    switch (wert.meta.maxMZI) {
    case 1: return Meldung::ZeileNurEinmal;
    case 2: return Meldung::ZeileNurZweimal;
    default: return Meldung::ZeileZuOft;
    }
}

Befund pruefeUsb(FeldSchluessel const& ort, Formular const& formular) {
    if (ort.USB <= formular.getMaxUsb()) return std::nullopt;
    return formular.getMaxUsb() == 0 ? Meldung::UsbNichtZulaessig : Meldung::UsbZuGross;
}

Befund pruefeLaenge(Feldwert const& wert) {
    auto const hoechstens = wert.meta.maxLaenge > 0 ? wert.meta.maxLaenge : kStandardLaenge;
    if (std::ssize(wert.text) > hoechstens) return Meldung::WertZuLang;
    return std::nullopt;
}

Befund pruefeEintragung(Feldwert const& wert) {
    if (wert.meta.eingefKZ == data::KENNZAHL_EINGEFUEGT)
        return Meldung::FeldWirdVomProgrammGefuellt;
    if (wert.text.empty()) return Meldung::WertLeer;
    if (zelkutil::trimmed(wert.text).empty()) return Meldung::WertNurLeerzeichen;
    return std::nullopt;
}

Befund pruefeSchreibweise(Feldwert const& wert) {
    auto const& format = *wert.meta.format;
    if (zelkutil::isVorneHintenBlank(wert.text)) return Meldung::LeerzeichenAmRand;
    if (!format.isNumerisch()) return std::nullopt;
    if (zelkutil::isPositivVorz(wert.text)) return Meldung::PositivesVorzeichen;
    if (!wert.meta.hatFuehrende0 && zelkutil::isFuehrendeNull(wert.text, format.get())) {
        return Meldung::FuehrendeNullen;
    }
    return std::nullopt;
}

/// Two fields may hold a date before 1890, and two a range of days that ends before it begins.
bool istAusgenommen(std::string_view feldkennung, problem::Code code, char formatkennzeichen) {
    if (code == problem::kJahrVor1890 && formatkennzeichen != kWirtschaftsjahr) {
        return feldkennung == "0700103" || feldkennung == "0403105";
    }
    if (code == problem::kEndeVorBeginn && formatkennzeichen == kTagesbereich) {
        return feldkennung == "0900101" || feldkennung == "4001601";
    }
    return false;
}

Befund meldungFuer(problem::Code code, char formatkennzeichen) {
    if (formatkennzeichen == kWirtschaftsjahr) {
        if (code == problem::kJahresbereichZuLang) return Meldung::WirtschaftsjahrZuLang;
        if (code == problem::kEndeVorBeginn) return Meldung::WirtschaftsjahrEndetVorBeginn;
    }
    if (code == problem::kJahrVor1890) return Meldung::DatumVor1890;
    if (code == problem::kEndeVorBeginn) {
        return formatkennzeichen == kTagesbereich ? Meldung::BereichBisVorVon
                                                  : Meldung::ZeitraumBisVorVon;
    }
    return holeFormatFehlerCode(code, formatkennzeichen);
}

bool istUnlesbaresBereichsende(problem::Code code) {
    return code == problem::imBeginn(problem::kDatumsformatFalsch) ||
           code == problem::imEnde(problem::kDatumsformatFalsch);
}

/// One run over the values of a case.
class FormalePruefung {
public:
    FormalePruefung(ZElKUfaVzDatenService const& daten, PruefErgebnis& ergebnis)
        : daten_(daten),
          ergebnis_(ergebnis),
          jahr_(zelkutil::int2String(daten.getVeranlagungszeitraum().jahr)),
          schreibregelnGelten_(daten.getVeranlagungszeitraum().jahr >=
                                   kErstesJahrDerSchreibregeln &&
                               daten.getUnterfallart() != unterfallart::kUStVA &&
                               daten.getUnterfallart() != unterfallart::kLStA) {}

    [[nodiscard]] zelk_check_result_t resultat() const { return resultat_; }

    void pruefe(SteuerFallFeldWerteIterator const& stelle) {
        Feldwert wert{{stelle.getUSB(), stelle.getFeldName(), stelle.getLfNrVordruck(),
                       stelle.getZeilenIndex()},
                      stelle.getWert(),
                      {}};
        auto const& name = wert.ort.Feldkennung;
        auto schluessel = stelle.getFeldSchluessel();
        bool const bekannt = daten_.getKennzahlMetaInformationen(schluessel, wert.meta);

        if (!gesehen_.insert(std::move(schluessel)).second) {
            kLog.report(kName, "Formale Pruefung: Feldkennung {} ist doppelt vorhanden", name);
            melde(wert, Meldung::FeldMehrfach);
        }
        bool const unterstuetzt = bekannt && istUnterstuetzt(wert);
        if (!unterstuetzt) {
            kLog.report(kName,
                        "Formale Pruefung: Feldkennung {} wird im Vz und Ufa nicht unterstuetzt",
                        name);
            melde(wert, Meldung::FeldNichtUnterstuetzt);
        }

        Formular formular;
        bool const hatFormular = daten_.getFormularZuFeldkennung(name, formular);
        auto const nummern = pruefeNummern(wert.ort, hatFormular ? &formular : nullptr);
        if (nummern) melde(wert, *nummern);
        if (!unterstuetzt || !hatFormular) return;

        if (auto const befund = wichtigsterBefund(wert, formular, nummern)) {
            melde(wert, *befund);
        } else {
            pruefeFormat(wert);
        }
    }

private:
    [[nodiscard]] bool istUnterstuetzt(Feldwert const& wert) const {
        return daten_.existertFeldkennung(wert.ort.Feldkennung) &&
               wert.ort.Feldkennung.size() == kFeldkennungLaenge &&
               wert.meta.eingefKZ != data::KENNZAHL_NICHT_UNTERSTUETZT && wert.meta.format;
    }

    /// Of these findings a value gets only one, the first that applies.
    [[nodiscard]] Befund wichtigsterBefund(Feldwert const& wert, Formular const& formular,
                                           Befund nummern) const {
        Befund befund = schreibregelnGelten_ ? pruefeSchreibweise(wert) : std::nullopt;
        if (!befund) befund = pruefeLaenge(wert);
        if (!befund) befund = pruefeUsb(wert.ort, formular);
        if (!befund) befund = pruefeWiederholung(wert);
        if (!befund) befund = nummern;
        if (!befund) befund = pruefeEintragung(wert);
        return befund;
    }

    void pruefeFormat(Feldwert const& wert) try {
        Validator const validator(wert.meta.format->getValidator());
        auto const probleme = validator->pruefeFormat(wert.text, jahr_);
        meldeProbleme(wert, probleme, validator->get());
    } catch (exception::ZelkException const& fehler) {
        kLog.report("ZElKUfaVzValidierungsService", "zelkException aufgetreten: {}", fehler.what());
        resultat_ = ZELK_CHECK_FEHLER;
    }

    void meldeProbleme(Feldwert const& wert, zelkbasis::ValidierungsErgebnis const& probleme,
                       char formatkennzeichen) {
        bool gemeldet = false;
        std::vector<problem::Code> ohneMeldung;
        for (auto const code : probleme) {
            if (istAusgenommen(wert.ort.Feldkennung, code, formatkennzeichen)) continue;
            if (auto const meldung = meldungFuer(code, formatkennzeichen)) {
                melde(wert, *meldung);
                gemeldet = true;
                continue;
            }
            kLog.report("ZElKMasterValidierungsService",
                        "Dem Validierungsfehler {} ist für das Formatkennzeichen {:d} kein "
                        "Fehlercode zugeordnet."_latin9,
                        code, formatkennzeichen);
            if (code != problem::kEmailFalsch || !bestehtKleingeschrieben(wert)) {
                ohneMeldung.push_back(code);
            }
        }
        if (!gemeldet && !ohneMeldung.empty()) meldeErsatz(wert, ohneMeldung, formatkennzeichen);
    }

    /// The pattern of an e-mail address knows no capitals, but an address may have them.
    [[nodiscard]] bool bestehtKleingeschrieben(Feldwert const& wert) const {
        Validator const validator(wert.meta.format->getValidator());
        return validator->pruefeFormat(zelkutil::tolower(wert.text), jahr_).empty();
    }

    /// A value that its validator refuses must not pass for want of a message.
    void meldeErsatz(Feldwert const& wert, std::vector<problem::Code> const& probleme,
                     char formatkennzeichen) {
        auto const aufbau = holeFormatFehlerCode(problem::kDatumsformatFalsch, formatkennzeichen);
        if (aufbau && std::ranges::any_of(probleme, istUnlesbaresBereichsende)) {
            melde(wert, *aufbau);
        } else {
            melde(wert, PruefErgebnisId(kFormatVerfehlt),
                  "Der Wert entspricht nicht dem für dieses Feld vorgesehenen Format."_latin9);
        }
    }

    void melde(Feldwert const& wert, Meldung meldung) { melde(wert, idVon(meldung), ""); }

    void melde(Feldwert const& wert, PruefErgebnisId const& meldung, std::string const& text) {
        auto const& ort = wert.ort;
        ergebnis_.addFehler(RegelId(kRegel), meldung, ort.USB, ort.Feldkennung, ort.LfNrVordruck,
                            ort.ZeilenIndex, text);
        resultat_ = ZELK_CHECK_FEHLER;
    }

    ZElKUfaVzDatenService const& daten_;
    PruefErgebnis& ergebnis_;
    std::string jahr_;
    bool schreibregelnGelten_;
    std::unordered_set<FeldSchluessel, FeldSchluessel> gesehen_;
    zelk_check_result_t resultat_ = ZELK_CHECK_OK;
};

}  // namespace

zelk_check_result_t ZElKUfaVzValidierungsService::doFormalenCheck(data::ZElKSteuerFallBase& fall,
                                                                  PruefErgebnis& ergebnis) const {
    kLog.enter(kName);
    if (dynamic_cast<data::ZElKErklSteuerFall const*>(&fall) == nullptr) {
        kLog.error("{}: Steuerfall ist kein Erklaerungssteuerfall", kName);
        return ZELK_CHECK_FEHLER;
    }
    auto const& transferId = fall.getID().getStringValue();
    kLog.report(kName, "Formale Pruefung gestartet, {}", transferId);

    auto& stelle = *fall.getFeldWerteIterator();
    std::unique_ptr<ZElKUfaVzDatenService const> const daten(getUfaVzDatenService(ufa_, vz_));
    if (!daten) {
        kLog.report(kName, "DatenService fuer Vz={} und Ufa={} konnte nicht gefunden werden.",
                    vz_.text, ufa_.text);
        return ZELK_CHECK_KEIN_SERVICE;
    }

    FormalePruefung pruefung(*daten, ergebnis);
    for (; stelle.istGueltig(); stelle.next()) pruefung.pruefe(stelle);

    kLog.leave(kName);
    kLog.reportWithCode(pruefung.resultat(), kName, "Formale Pruefung beendet, {}", transferId);
    return pruefung.resultat();
}

}  // namespace zelk::service
