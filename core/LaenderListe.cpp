/*
 * Copies a built-in table of states into a list of entries when the object is constructed, and
 * answers whether an alpha2 code occurs in that list.
 */
#include <algorithm>

#include <zelk/common/LaenderListe.h>
#include <zelk/util/Text.h>

namespace zelk::common {
namespace {

// A lookup for this text is refused before the search, even if an entry should hold it.
constexpr std::string_view kOhneWert = "_NULL_";

struct Staat {
    char const* bezeichnung;
    char const* alpha3;
    char const* ofdLaenderschluessel;
    char const* lohnLaenderkennzeichen;
    char const* alpha2;
    char const* lstb2008;
    char const* lstb2009;
};

constexpr Staat kStaaten[]{
#include "tables/staaten.inc"
};

}  // namespace

LaenderListe::LaenderListenEintrag::LaenderListenEintrag(char const* name, char const* isoAlpha3,
                                                         char const* schluessel,
                                                         char const* kennzeichen,
                                                         char const* isoAlpha2)
    : bezeichnung(zelkutil::orEmpty(name)),
      alpha3(zelkutil::orEmpty(isoAlpha3)),
      ofdLaenderschluessel(zelkutil::orEmpty(schluessel)),
      lohnLaenderkennzeichen(zelkutil::orEmpty(kennzeichen)),
      alpha2(zelkutil::orEmpty(isoAlpha2)) {}

LaenderListe::LaenderListe() {
    liesLaender();
}

void LaenderListe::liesLaender() {
    // The columns lstb2008 and lstb2009 are not taken over. The loop only appends, so a second
    // call would enter each state twice.
    for (auto const& staat : kStaaten) {
        eintraege_.emplace_back(staat.bezeichnung, staat.alpha3, staat.ofdLaenderschluessel,
                                staat.lohnLaenderkennzeichen, staat.alpha2);
    }
}

bool LaenderListe::istAlpha2Bekannt(std::string_view alpha2) const {
    // The search goes through the entries one by one and compares the code exactly as given, with
    // no trimming or folding of case here.
    return alpha2 != kOhneWert &&
           std::ranges::find(eintraege_, alpha2, &LaenderListenEintrag::alpha2) != eintraege_.end();
}

}  // namespace zelk::common
