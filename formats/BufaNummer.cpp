/*
 * Tells whether a tax office is known and writes lists of states or offices into the caller's
 * buffer. The functions without a version call their V2 counterparts with kStandardVersion, and
 * the version bears on which entries count.
 */
#include <zelk/finanzamtslisten.h>
#include <zelk/pruefungen.h>
#include <zelk/util/Text.h>

#include "formats/SteuernummerFormatDefinition.h"
#include "refdata/BufaListen.h"

using namespace zelk;
using namespace zelk::zelkbasis;

int Pruefe_BUFA_Nr_V2(char const* bufaNummer, short version) {
    auto const text = zelkutil::orEmpty(bufaNummer);
    // Takes an office number or a whole tax number; of the latter, just the office at its start is
    // looked up and the rest is not examined.
    if (text.size() != kStellenFinanzamt && text.size() != kStellenSteuernummer) {
        return ZELK_BUFA_UNBRAUCHBAR;
    }
    // Four characters that are not all digits read as less than 1000, which is no office.
    int const nummer = zelkutil::string2Int(text.substr(0, kStellenFinanzamt));
    bool const bekannt = findeBufaEintrag(nummer, siehtNurJ(version)) != nullptr;
    return bekannt ? ZELK_BUFA_BEKANNT : ZELK_BUFA_UNBEKANNT;
}

int Pruefe_BUFA_Nr(char const* bufaNummer) {
    return Pruefe_BUFA_Nr_V2(bufaNummer, kStandardVersion);
}

// The text art selects the list: "L" the states, "T" the test offices, and a state number the
// offices of that state.
int utiFinanzamtNo_V2(short version, char const* art, char* puffer) {
    if (art == nullptr || puffer == nullptr) return ZELK_ARGUMENT_NULL;

    std::string_view const wahl = art;
    if (wahl == "L") {
        return formatiereBufaListe(puffer, getLaenderEintraege(), version, kStellenLandesnummer,
                                   /*mitTestfinanzaemtern=*/false);
    }
    if (wahl == "T") {
        return formatiereBufaListe(puffer, getTestFinanzaemter(), version, kStellenFinanzamt,
                                   /*mitTestfinanzaemtern=*/true);
    }
    int const landesnummer = zelkutil::string2Int(wahl);
    // Text that is no number reads as 0 and so counts as an unknown kind of list, whereas a number
    // without offices is an unknown list.
    if (landesnummer == 0) return ZELK_LISTENART_UNGUELTIG;
    auto const liste = getFinanzaemterVonLand(landesnummer);
    if (liste.empty()) return ZELK_LISTE_UNBEKANNT;
    return formatiereBufaListe(puffer, liste, version, kStellenFinanzamt,
                               /*mitTestfinanzaemtern=*/false);
}

int utiFinanzamtNo(char const* art, char* puffer) {
    return utiFinanzamtNo_V2(kStandardVersion, art, puffer);
}
