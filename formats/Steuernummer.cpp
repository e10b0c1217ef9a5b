#include <string>

#include <zelk/steuernummern.h>
#include <zelk/util/Latin9.h>
#include <zelk/util/Text.h>

#include "formats/Puffer.h"
#include "formats/SteuernummerFormatDefinition.h"

namespace zelk::zelkbasis {
namespace {

using zelkutil::string2Int;

constexpr std::string_view kOffen = "Noch nicht ermittelt.";
constexpr std::string_view kNrwZuKlein =
    "In NRW muss die Kombination aus Unterscheidungsnummer und Prüfziffer immer größer als 0009 "
    "sein."_latin9;
static_assert(kNrwZuKlein.size() < ZELK_STEUERNUMMER_TEXT_GROESSE, "the longest text must fit");

/// The digit sum, repeated until one digit is left.
int quersumme(int zahl) {
    return zahl == 0 ? 0 : 1 + (zahl - 1) % 9;
}

int beitrag(Pruefverfahren verfahren, int ziffer, int faktor, int summand) {
    if (verfahren == Pruefverfahren::Zweier) return quersumme((ziffer + summand) % 10 * faktor);
    if (verfahren == Pruefverfahren::ElferModifiziert) return quersumme(ziffer * faktor);
    return ziffer * faktor;
}

/// @return 10 or more when no check digit makes the number valid.
int berechnePruefziffer(std::string_view nummer, Pruefverfahren verfahren,
                        Gewichte const& faktoren) {
    int summe = 0;
    for (std::size_t i = 0; i < faktoren.size(); ++i) {
        summe += beitrag(verfahren, nummer[i] - '0', faktoren[i], kSummanden[i]);
    }
    if (verfahren == Pruefverfahren::ElferNrw) return summe % 11;

    int const modul = verfahren == Pruefverfahren::Elfer ? 11 : 10;
    return summe == 0 ? modul : (modul - summe % modul) % modul;
}

/// The two buffers of the caller.
struct Auskunft {
    char* pruefziffer;
    char* info;

    [[nodiscard]] int lehneAb(std::initializer_list<std::string_view> grund) const {
        schreibe(pruefziffer, grund);
        schreibe(info, grund);
        return ZELK_STEUERNUMMER_FALSCH;
    }

    [[nodiscard]] int vergleiche(int berechnet, int angegeben) const {
        if (berechnet < 10) {
            itoa(berechnet, pruefziffer, 10);
        } else {
            schreibe(pruefziffer, {"Nicht berechenbar.  Ungueltige Steuernummer fuehrt zu "
                                   "mehrstelliger Pruefziffer."});
        }
        schreibe(info, {"Keine Steuernummerumstellung bei Finanzamt mit dieser BUFA-Nr."});
        return berechnet == angegeben ? ZELK_OK : ZELK_STEUERNUMMER_FALSCH;
    }
};

/// For 13 digits that begin with a known office.
int pruefeNachLandesregeln(std::string_view nummer, Auskunft auskunft) {
    auto const* land = findeDefinition(nummer);
    if (land == nullptr) return auskunft.lehneAb({kOffen});

    std::string const bezirkText(nummer.substr(kBeginnBezirk, land->form.stellen('B')));
    int const bezirk = string2Int(bezirkText);
    if (bezirk == 0 || bezirk == 998 || bezirk == 999) {
        return auskunft.lehneAb({kOffen, " Ungültiger Bezirk "_latin9, bezirkText, "!"});
    }
    if (bezirk < land->kleinsterBezirk) {
        return auskunft.lehneAb({kOffen, "  Ungueltiger Bezirk (Bezirk < 100) !"});
    }
    if (land->verfahren == Pruefverfahren::ElferNrw &&
        nummer.substr(kBeginnBezirk + bezirkText.size()).starts_with("000")) {
        return auskunft.lehneAb({kNrwZuKlein});
    }

    auto const& faktoren = land->faktoren(string2Int(nummer.substr(0, kStellenFinanzamt)), bezirk);
    return auskunft.vergleiche(berechnePruefziffer(nummer, land->verfahren, faktoren),
                               nummer.back() - '0');
}

int pruefe(char const* steuernummer, Auskunft auskunft) {
    auto const nummer = zelkutil::orEmpty(steuernummer);
    if (nummer.size() != kStellenSteuernummer) {
        return auskunft.lehneAb({" Steuernummer ist nicht 13 Stellen lang !"});
    }
    if (!zelkutil::isNumeric(nummer)) {
        return auskunft.lehneAb({kOffen, " Steuernummer enthaelt nicht nur Ziffern !"});
    }
    if (nummer[kStellenFinanzamt] != '0') {
        return auskunft.lehneAb({kOffen, "  5. Stelle der Steuernummer ist nicht 0 !"});
    }
    if (Pruefe_BUFA_Nr(steuernummer) != ZELK_BUFA_BEKANNT) {
        return auskunft.lehneAb({kOffen, " Ungueltige Bundesfinanzamtsnummer!"});
    }
    return pruefeNachLandesregeln(nummer, auskunft);
}

}  // namespace
}  // namespace zelk::zelkbasis

int Pruefe_Steuernummer(char const* steuernummer, char* pruefziffer, char* info) {
    int const ergebnis = zelk::zelkbasis::pruefe(steuernummer, {pruefziffer, info});
    return steuernummer != nullptr ? ergebnis : ZELK_ARGUMENT_NULL;
}

int Pruefe_Steuernummer_no_info(char const* steuernummer) {
    return Pruefe_Steuernummer(steuernummer, nullptr, nullptr);
}
