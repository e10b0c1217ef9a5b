#pragma once

/// @file
/// The lists of office numbers (BUFA numbers): one for each `Landesnummer`, one of the states and
/// one of the test offices. They are constant, so any thread may read them.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <zelk/finanzamtslisten.h>
#include <zelk/util/fehlercode.h>

namespace zelk {

struct BufaEintrag {
    char liste;            ///< 'F' an office, 'L' a state, 'T' a test office
    std::uint16_t nummer;  ///< of a state, its `Landesnummer`
    char kennzeichen;      ///< 'J' or 'N'
    std::string_view name;

    [[nodiscard]] constexpr bool istSichtbar(bool nurJ) const {
        return !nurJ || kennzeichen == 'J';
    }
};

using BufaListe = std::span<BufaEintrag const>;

/// The version that stands for a caller who states none.
inline constexpr short kStandardVersion = 10;

/// Whether a caller of this version sees only the rows marked 'J'.
[[nodiscard]] constexpr bool siehtNurJ(short version) {
    return version >= 54 && version <= 64;
}

[[nodiscard]] constexpr int landesnummerVon(int bufaNummer) {
    return bufaNummer / 100;
}

/// Whether it is one of the prefixes that Nordrhein-Westfalen keeps for test offices.
[[nodiscard]] constexpr bool istTestpraefix(int landesnummer) {
    return landesnummer >= 54 && landesnummer <= 56;
}

[[nodiscard]] BufaListe getTestFinanzaemter();
[[nodiscard]] BufaListe getLaenderEintraege();
/// Without the test offices; empty for a number that has no list.
[[nodiscard]] BufaListe getFinanzaemterVonLand(int landesnummer);

/// @return the row of an office or test office, or null.
[[nodiscard]] BufaEintrag const* findeBufaEintrag(int nummer, bool nurJ);

/// @return the name of the office or test office whose number the text begins with, or "".
[[nodiscard]] std::string getFinanzamtsname(std::string const& nummer, bool nurJ);

/// Writes "number|name|number|name" over the text in the buffer, whose length is the room. The
/// test prefixes of Nordrhein-Westfalen are left out unless the argument or the setting asks for
/// them.
/// @return `ZELK_PUFFER_ZU_KLEIN` unless there is room for one character more than the list. The
///         rows that fit are then in the buffer, each with its closing "|".
zelk_fehlercode formatiereBufaListe(char* puffer, BufaListe liste, short version, int breite,
                                    bool mitTestfinanzaemtern);

}  // namespace zelk
