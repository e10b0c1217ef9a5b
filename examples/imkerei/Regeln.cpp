// The plausibility rules. They run after the formal check, so every value has its format.

#include <zelk/zelk.h>

#include "imkerei.h"

namespace imkerei {
namespace {

using namespace zelk;
using service::zelk_check_result_t;

struct Regel {
    std::int32_t code;
    char const* text;
};

constexpr Regel kNameFehlt{99001, "Der Name der Imkerei fehlt."};
constexpr Regel kSummeFehlt{99002, "Zu den Verkäufen fehlt die Summe."_latin9};
constexpr Regel kSummeFalsch{99003, "Die Summe stimmt nicht mit den Verkäufen überein."_latin9};
constexpr Regel kIbanFehlt{99004, "Für eine Erstattung wird die IBAN benötigt."_latin9};
constexpr Regel kStandOhneNummer{99005, "Jeder Bienenstand braucht einen Untersachbereich."};
constexpr Regel kStandUnvollstaendig{99006, "Standort und Völker gehören zusammen."_latin9};
constexpr Regel kZuVieleVoelker{99007, "Eine Liebhaberei hat höchstens 30 Völker."_latin9};
constexpr Regel kFremderFall{99008, "Die Lieferung enthält eine andere Unterfallart."_latin9};

constexpr std::int64_t kMaxVoelkerDerLiebhaberei = 30;

/// Reports errors and remembers that it did: a full check result drops them without a word.
class Urteil {
public:
    explicit Urteil(PruefErgebnis& ergebnis) : ergebnis_(ergebnis) {}

    void beanstande(Regel const& regel, char const* feldkennung, std::uint32_t usb = 0) {
        ergebnis_.addFehler(RegelId("Imkerei"), PruefErgebnisId(regel.code), usb, feldkennung, 1, 1,
                            regel.text);
        code_ = service::ZELK_CHECK_FEHLER;
    }

    [[nodiscard]] zelk_check_result_t code() const { return code_; }

private:
    PruefErgebnis& ergebnis_;
    zelk_check_result_t code_ = service::ZELK_CHECK_OK;
};

void pruefeBetrieb(SteuerFallFeldWerte const& fall, Urteil& urteil) {
    FeldSchluesselListe const verkaeufe(kVerkauf);

    if (!fall.existiertFeld(kName, 1, 1)) urteil.beanstande(kNameFehlt, kName);
    if (!checkSummeNichtAngegeben(fall, kSumme, verkaeufe, 1, 1, kAlle)) {
        urteil.beanstande(kSummeFehlt, kSumme);
    }
    if (checkSummeNichtKorrektBerechnet(fall, kSumme, verkaeufe, 1, 1, kAlle)) {
        urteil.beanstande(kSummeFalsch, kSumme);
    }
    if (checkAandNotB(fall, {0, kErstattung, 1, 1}, {0, kIban, 1, 1})) {
        urteil.beanstande(kIbanFehlt, kErstattung);
    }
}

/// Asks only the apiaries that are given: a sum over every sub-area would ask for sub-area 0 as
/// well, and the library logs each value that it asks for in vain as an error.
ZelkNumber summeDerStaende(SteuerFallFeldWerte const& fall, FeldSchluesselListe const& feld) {
    ZelkNumber gesamt(0, 1);
    for (std::uint32_t usb = 1; usb <= getMaxUSB(fall, feld); ++usb) {
        if (fall.existiertFeld(usb, kVoelker, 1, 1)) gesamt += summe(fall, feld, USB(usb), 1, 1);
    }
    return gesamt;
}

void pruefeStaende(SteuerFallFeldWerte const& fall, Urteil& urteil) {
    FeldSchluesselListe const voelker(kVoelker);
    FeldSchluesselListe const stand(FeldSchluesselListe(kStandort), voelker);

    // The formal check holds a sub-area against its maximum, but does not insist on one.
    for (auto const* feld : {kStandort, kVoelker}) {
        auto const erster = fall.getNaechstePosition(feld, {});
        if (erster && erster->usb == 0) urteil.beanstande(kStandOhneNummer, feld);
    }
    for (std::uint32_t usb = 1; usb <= getMaxUSB(fall, stand); ++usb) {
        if (getAnzahl(fall, stand, USB(usb), 1, 1) != 1) continue;
        auto const* angegeben = fall.existiertFeld(usb, kStandort, 1, 1) ? kStandort : kVoelker;
        urteil.beanstande(kStandUnvollstaendig, angegeben, usb);
    }
    if (bool gefunden = false; fall.getWert(gefunden, kBetriebsform, 1, 1) == kLiebhaberei &&
                               summeDerStaende(fall, voelker) > kMaxVoelkerDerLiebhaberei) {
        urteil.beanstande(kZuVieleVoelker, kBetriebsform);
    }
}

class Regeln final : public service::ValidierungsService {
public:
    zelk_check_result_t validiereSteuerfall(data::ZElKSteuerFallBase& fall, Unterfallart const&,
                                            Veranlagungszeitraum const&, PruefErgebnis& ergebnis,
                                            service::ZElKMasterDatenService*,
                                            service::ZElKMasterValidierungsService*) override {
        Urteil urteil(ergebnis);
        if (!isFeatureSet(FeatureId::NurDatenAnreicherung)) {
            pruefeBetrieb(fall, urteil);
            pruefeStaende(fall, urteil);
        }
        return urteil.code();
    }

    /// The library gives a whole delivery to the plug-in of its first case, and compares the years
    /// but not the sub-cases.
    zelk_check_result_t checkSammeldatenKonsistenz(data::SteuerfallListe const& faelle,
                                                   Unterfallart const& ufa,
                                                   Veranlagungszeitraum const&,
                                                   PruefErgebnis& ergebnis) override {
        Urteil urteil(ergebnis);
        for (auto const* fall : faelle) {
            if (fall->getUnterfallart() == ufa) continue;
            ergebnis.setSteuerfall(fall);
            urteil.beanstande(kFremderFall, PruefErgebnis::kKeinFeld);
        }
        return urteil.code();
    }
};

}  // namespace

std::unique_ptr<service::ValidierungsService> neueRegeln() {
    return std::make_unique<Regeln>();
}

}  // namespace imkerei
