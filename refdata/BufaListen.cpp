#include "refdata/BufaListen.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <fmt/core.h>

#include <zelk/util/Einstellungen.h>
#include <zelk/util/Text.h>

namespace zelk {
namespace {

constexpr BufaEintrag kEintraege[]{
#include "tables/bufalisten.inc"
};

constexpr bool istLand(BufaEintrag const& eintrag) {
    return eintrag.liste == 'L';
}

constexpr auto rang(BufaEintrag const& eintrag) {
    return std::pair(eintrag.liste, istLand(eintrag) ? 0 : eintrag.nummer);
}

constexpr bool hatPassendeNummer(BufaEintrag const& eintrag) {
    return istLand(eintrag) ? eintrag.nummer < 100 : eintrag.nummer >= 1000;
}

static_assert(std::ranges::is_sorted(kEintraege, {}, rang),
              "The lists must stand in the order F, L, T, and their offices by ascending number.");
static_assert(std::ranges::all_of(kEintraege, hatPassendeNummer),
              "A state must have two digits and an office four.");

/// The rows of a sorted list whose key has this value.
constexpr BufaListe abschnitt(BufaListe liste, auto wert, auto schluessel) {
    return {std::ranges::lower_bound(liste, wert, {}, schluessel),
            std::ranges::upper_bound(liste, wert, {}, schluessel)};
}

constexpr BufaListe kFinanzaemter = abschnitt(kEintraege, 'F', &BufaEintrag::liste);
constexpr BufaListe kLaender = abschnitt(kEintraege, 'L', &BufaEintrag::liste);
constexpr BufaListe kTestFinanzaemter = abschnitt(kEintraege, 'T', &BufaEintrag::liste);

BufaEintrag const* finde(BufaListe liste, int nummer) {
    auto const eintrag = std::ranges::lower_bound(liste, nummer, {}, &BufaEintrag::nummer);
    return eintrag != liste.end() && eintrag->nummer == nummer ? &*eintrag : nullptr;
}

bool hatTestpraefix(BufaEintrag const& eintrag) {
    return istTestpraefix(istLand(eintrag) ? eintrag.nummer : landesnummerVon(eintrag.nummer));
}

}  // namespace

BufaListe getTestFinanzaemter() {
    return kTestFinanzaemter;
}

BufaListe getLaenderEintraege() {
    return kLaender;
}

BufaListe getFinanzaemterVonLand(int landesnummer) {
    return abschnitt(kFinanzaemter, landesnummer,
                     [](BufaEintrag const& eintrag) { return landesnummerVon(eintrag.nummer); });
}

BufaEintrag const* findeBufaEintrag(int nummer, bool nurJ) {
    auto const* eintrag = finde(kFinanzaemter, nummer);
    if (eintrag == nullptr) eintrag = finde(kTestFinanzaemter, nummer);
    return eintrag != nullptr && eintrag->istSichtbar(nurJ) ? eintrag : nullptr;
}

std::string getFinanzamtsname(std::string const& nummer, bool nurJ) {
    auto const* eintrag = findeBufaEintrag(zelkutil::string2Int(nummer), nurJ);
    return std::string(eintrag != nullptr ? eintrag->name : "");
}

zelk_fehlercode formatiereBufaListe(char* puffer, BufaListe liste, short version, int breite,
                                    bool mitTestfinanzaemtern) {
    std::size_t const platz = std::strlen(puffer);
    bool const mitTestpraefixen = mitTestfinanzaemtern || zelkutil::Einstellungen().testTestfa();

    std::size_t laenge = 0;
    puffer[0] = '\0';
    for (auto const& eintrag : liste) {
        if (!mitTestpraefixen && hatTestpraefix(eintrag)) continue;
        auto const zeile = fmt::format("{:0{}}|{}|", eintrag.nummer, breite, eintrag.name);
        if (laenge + zeile.size() > platz) return ZELK_PUFFER_ZU_KLEIN;
        if (!eintrag.istSichtbar(siehtNurJ(version))) continue;
        laenge += zeile.copy(puffer + laenge, zeile.size());
        puffer[laenge] = '\0';
    }
    if (laenge > 0) puffer[laenge - 1] = '\0';
    return ZELK_OK;
}

}  // namespace zelk

bool checkTestFinanzamt(std::string const& nummer) {
    return zelk::finde(zelk::kTestFinanzaemter, zelk::zelkutil::string2Int(nummer)) != nullptr;
}
