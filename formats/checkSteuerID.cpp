#include <algorithm>
#include <array>

#include <zelk/steuernummern.h>
#include <zelk/util/Latin9.h>
#include <zelk/util/Text.h>
#include <zelk/zelkbasis/checkSteuerID.h>

#include "formats/Puffer.h"

namespace zelk::zelkbasis {
namespace {

constexpr std::size_t kLaenge = 11;

/// By result code.
constexpr std::string_view kMeldungen[]{
    "",
    "SteuerId nicht im numerischen Format.",
    "Ungueltige Laenge der SteuerId.",
    "Pruefziffer nicht korrekt.",
    "Erste Ziffer der SteuerId muss grösser als 3 sein."_latin9,
    "Keine Ziffer doppelt vorhanden.",
    "Mehr als eine Ziffer doppelt vorhanden.",
    "Eine Ziffer mehr als 2mal vorhanden.",
};
static_assert(std::ranges::max(kMeldungen, {}, &std::string_view::size).size() <
              ZELK_STEUERID_TEXT_GROESSE);

bool ersteZifferErlaubt(char ziffer, std::string_view testMerker) {
    if (ziffer == '0') return testMerker == "700000001" || testMerker == "700000004";
    return ziffer > '3';
}

/// The first offence from the left decides.
zelk_steuerid_ergebnis pruefeWiederholungen(std::string_view ziffern) {
    std::array<int, 10> vorkommen{};
    bool eineDoppelt = false;
    for (char const ziffer : ziffern) {
        int const anzahl = ++vorkommen[static_cast<std::size_t>(ziffer - '0')];
        if (anzahl == 3) return ZELK_STEUERID_ZIFFER_DREIFACH;
        if (anzahl == 2 && eineDoppelt) return ZELK_STEUERID_MEHRERE_ZIFFERN_DOPPELT;
        if (anzahl == 2) eineDoppelt = true;
    }
    return eineDoppelt ? ZELK_STEUERID_GUELTIG : ZELK_STEUERID_KEINE_ZIFFER_DOPPELT;
}

/// ISO/IEC 7064 MOD 11,10.
int berechnePruefzifferSteuerId(std::string_view ziffern) {
    int produkt = 10;
    for (char const ziffer : ziffern) {
        int const summe = (ziffer - '0' + produkt) % 10;
        produkt = 2 * (summe == 0 ? 10 : summe) % 11;
    }
    return (11 - produkt) % 10;
}

zelk_steuerid_ergebnis pruefe(std::string_view id, std::string_view testMerker, int* pruefziffer) {
    if (id.size() != kLaenge) return ZELK_STEUERID_LAENGE_FALSCH;
    if (!zelkutil::isNumeric(id)) return ZELK_STEUERID_NICHT_NUMERISCH;
    if (!ersteZifferErlaubt(id.front(), testMerker)) return ZELK_STEUERID_ERSTE_ZIFFER_FALSCH;

    auto const stamm = id.substr(0, kLaenge - 1);
    if (auto const fehler = pruefeWiederholungen(stamm)) return fehler;

    int const berechnet = berechnePruefzifferSteuerId(stamm);
    if (pruefziffer != nullptr) *pruefziffer = berechnet;
    return id.back() - '0' == berechnet ? ZELK_STEUERID_GUELTIG : ZELK_STEUERID_PRUEFZIFFER_FALSCH;
}

}  // namespace

int checkSteuerID(std::string const& steuerId, std::string const& testMerker, int* pruefziffer) {
    return pruefe(steuerId, testMerker, pruefziffer);
}

int checkSteuerID(std::string const& steuerId, int* pruefziffer) {
    return pruefe(steuerId, "", pruefziffer);
}

std::string formatSteuerId(std::string const& steuerId) {
    return steuerId;
}

}  // namespace zelk::zelkbasis

using namespace zelk::zelkbasis;
using zelk::zelkutil::orEmpty;

short Pruefe_SteuerId_TestMerker(char const* steuerId, char const* testMerker, char* text) {
    int pruefziffer = 0;
    auto const ergebnis = pruefe(orEmpty(steuerId), orEmpty(testMerker), &pruefziffer);
    if (ergebnis == ZELK_STEUERID_GUELTIG) {
        itoa(pruefziffer, text, 10);
    } else {
        schreibe(text, {kMeldungen[ergebnis]});
    }
    return static_cast<short>(ergebnis);
}

short Pruefe_SteuerId(char const* steuerId, char* text) {
    return Pruefe_SteuerId_TestMerker(steuerId, "", text);
}

int FormatIdentifikationsMerkmal(char const* merkmal, char* ergebnis) {
    std::string anzeige(orEmpty(merkmal));
    if (anzeige.size() != kLaenge) return ZELK_ALLGEMEINER_FEHLER;
    for (std::size_t const stelle : {8U, 5U, 2U}) anzeige.insert(stelle, 1, '/');
    schreibe(ergebnis, {anzeige});
    return ZELK_OK;
}
