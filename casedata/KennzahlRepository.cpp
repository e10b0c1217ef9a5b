#include "casedata/KennzahlRepository.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include <zelk/konstanten.h>

namespace zelk::data::anmst {
namespace {

using Paar = KennzahlRepository::Paar;
using Tabelle = KennzahlRepository::Tabelle;

struct Zeile {
    std::uint16_t kennzahl = 0;
    std::string_view marke{};
    std::uint16_t erstesJahr = 0;
    std::uint16_t letztesJahr = 0;
    bool flag1 = false;
    bool flag2 = false;
    std::string_view typ{};
    std::string_view wertText{};
    std::uint16_t anzahl = 0;
    std::uint16_t zahl1 = 0;
    std::uint16_t zahl2 = 0;
    bool aktiv = false;
    std::uint16_t zahl3 = 0;
};

}  // namespace

struct KennzahlRepository::Tabelle {
    std::span<Zeile const> zeilen;  ///< a code number that has no row here is blank and inactive
    std::span<Paar const> paare;
};

namespace {

// Both tables are incomplete. They hold the values that are known, and every other one is blank.

constexpr std::array kZeilenUStVA{
    Zeile{.kennzahl = 0, .marke = "R"},
    Zeile{9, "", 1997, 2099, true, true, "C", "-1", 0, 5, 95, true, 12},
    Zeile{.kennzahl = 10, .typ = "N"},
    Zeile{36, "", 1997, 2099, true, true, "N", "9999999999999", 2, 3, 13, false, 0},
    // Not its true span, but the one year in which it is known to be valid.
    Zeile{.kennzahl = 83, .erstesJahr = 2008, .letztesJahr = 2008, .aktiv = true},
};

constexpr std::array<Paar, 8> kPaareUStVA{
    {{35, 36}, {52, 53}, {57, 58}, {73, 74}, {76, 80}, {84, 85}, {94, 96}, {95, 98}}};

// The years of these rows are not known, so no year from 1 on counts them as valid. Most rows of
// the full table begin in 1984, which says nothing of any one row, nor of its end.
constexpr std::array kZeilenSonstige{
    Zeile{.kennzahl = 9, .aktiv = true},
    Zeile{.kennzahl = 49, .aktiv = true},
    Zeile{.kennzahl = 83, .aktiv = true},
    Zeile{.kennzahl = 86, .aktiv = true},
};

constexpr Tabelle kUStVA{kZeilenUStVA, kPaareUStVA};
constexpr Tabelle kSonstige{kZeilenSonstige, {}};

KennzahlMetaData::Art artVon(Zeile const& zeile) {
    using Art = KennzahlMetaData::Art;
    if (zeile.typ != "N") return Art::Sonstige;
    return zeile.anzahl == 0 ? Art::Zahl : Art::ZahlMitAnzahl;
}

}  // namespace

KennzahlRepository::KennzahlRepository(Unterfallart const& ufa)
    : tabelle_(ufa == unterfallart::kUStVA ? &kUStVA : &kSonstige) {}

int KennzahlRepository::getMetaData(int kennzahl, KennzahlMetaData& metaData) const {
    if (kennzahl < 0 || std::cmp_greater_equal(kennzahl, kAnzahlKennzahlen)) return -1;

    auto const found = std::ranges::find(tabelle_->zeilen, kennzahl, &Zeile::kennzahl);
    Zeile const zeile = found != tabelle_->zeilen.end() ? *found : Zeile{};
    metaData = {
        .kennzahl = kennzahl,
        .erstesJahr = zeile.erstesJahr,
        .letztesJahr = zeile.letztesJahr,
        .aktiv = zeile.aktiv,
        .markiert = !zeile.marke.empty(),
        .art = artVon(zeile),
        .anzahl = zeile.anzahl,
        .wertText = std::string(zeile.wertText),
        .flag1 = zeile.flag1,
        .flag2 = zeile.flag2,
        .zahl1 = zeile.zahl1,
        .zahl2 = zeile.zahl2,
        .zahl3 = zeile.zahl3,
    };
    return 0;
}

auto KennzahlRepository::getGueltigeKennzahlen(int jahr) const -> std::bitset<kAnzahlKennzahlen> {
    std::bitset<kAnzahlKennzahlen> gueltig;
    for (auto const& zeile : tabelle_->zeilen) {
        gueltig[zeile.kennzahl] =
            zeile.aktiv && zeile.erstesJahr <= jahr && jahr <= zeile.letztesJahr;
    }
    return gueltig;
}

std::vector<Paar> KennzahlRepository::getKennzahlPaare() const {
    return {tabelle_->paare.begin(), tabelle_->paare.end()};
}

}  // namespace zelk::data::anmst
