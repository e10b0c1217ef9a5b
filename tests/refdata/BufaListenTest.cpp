/*
 * Checks the built-in lists of tax offices: their counts for each state, the search by number and
 * the text that the formatter writes into a caller's buffer. The lists are tested with the shipped
 * data, the formatter with the small kListe, whose entries differ in kind and number so that the
 * filters show.
 */
#include <gmock/gmock.h>

#include <zelk/util/Latin9.h>

#include "refdata/BufaListen.h"
#include "tests/support/Sandbox.h"

namespace zelk {
namespace {

using Ergebnis = std::pair<zelk_fehlercode, std::string>;

Ergebnis formatiert(BufaListe liste, std::size_t platz, short version = kStandardVersion,
                    bool mitTestfinanzaemtern = false) {
    // The formatter is given no size, so the blanks up to the closing NUL are its only sign of how
    // much room there is. A room of 0 leaves just the NUL.
    std::vector<char> puffer(platz + 1, ' ');
    puffer.back() = '\0';
    auto const code = formatiereBufaListe(puffer.data(), liste, version, 4, mitTestfinanzaemtern);
    return {code, puffer.data()};
}

TEST(BufaListen, HoldEveryOfficeUnderItsState) {
    std::size_t aemter = 0;
    for (auto const& land : getLaenderEintraege()) {
        auto const liste = getFinanzaemterVonLand(land.nummer);
        EXPECT_EQ(liste.empty(), land.nummer >= 54 && land.nummer <= 56) << land.nummer;
        aemter += liste.size();
    }
    EXPECT_EQ(aemter, 573U);
    EXPECT_EQ(getLaenderEintraege().size(), 22U);
    EXPECT_EQ(getTestFinanzaemter().size(), 146U);
    EXPECT_TRUE(getFinanzaemterVonLand(0).empty());
}

TEST(BufaListen, FindAnOfficeByTheNumberThatATextBeginsWith) {
    for (char const* nummer : {"1010", " 1010", "1010abc"}) {
        EXPECT_EQ(getFinanzamtsname(nummer, true), "Finanzamt Saarlouis") << nummer;
    }
    // 66546 is 65536 + 1010 and 4294968306 is 2^32 + 1010; cut to 16 or 32 bits, both would find
    // Saarlouis. "101000" must not be shortened to a number that exists.
    for (char const* nummer : {"", "0", "28", "101", "-1010", "101000", "66546", "4294968306"}) {
        EXPECT_EQ(getFinanzamtsname(nummer, false), "") << nummer;
    }
    EXPECT_EQ(getFinanzamtsname("4198", false), "Testfinanzamt Thüringen"_latin9);
    for (char const* nummer : {"1096", "5400", "9299"}) EXPECT_TRUE(checkTestFinanzamt(nummer));
    for (char const* nummer : {"2801", "0", "54", "70936"})
        EXPECT_FALSE(checkTestFinanzamt(nummer));
}

constexpr BufaEintrag kListe[]{
    {'L', 28, 'J', "a"}, {'L', 54, 'J', "b"}, {'T', 5699, 'J', "c"}, {'F', 9101, 'N', "d"}};

TEST(BufaListen, FormatterNeedsRoomForTheClosingBar) {
    // The text has 13 characters but needs 14, as a closing bar is written first and then taken
    // away. With 13 the second entry is left out whole and the bar after the first remains.
    EXPECT_EQ(formatiert(kListe, 14), Ergebnis(ZELK_OK, "0028|a|9101|d"));
    EXPECT_EQ(formatiert(kListe, 13), Ergebnis(ZELK_PUFFER_ZU_KLEIN, "0028|a|"));
    EXPECT_EQ(formatiert(kListe, 0), Ergebnis(ZELK_PUFFER_ZU_KLEIN, ""));
    EXPECT_EQ(formatiert({}, 5), Ergebnis(ZELK_OK, ""));
}

TEST(BufaListen, FormatterFiltersByVersionAndTestPrefix) {
    EXPECT_EQ(formatiert(kListe, 14, 54), Ergebnis(ZELK_OK, "0028|a"));
    // The error is the proof here: version 64 tries to add 9101, which no longer fits. Version 54
    // leaves it out and succeeds.
    EXPECT_EQ(formatiert(kListe, 13, 64), Ergebnis(ZELK_PUFFER_ZU_KLEIN, "0028|a|"));
    EXPECT_EQ(formatiert(kListe, 14, 65), Ergebnis(ZELK_OK, "0028|a|9101|d"));

    Ergebnis const alle(ZELK_OK, "0028|a|0054|b|5699|c|9101|d");
    EXPECT_EQ(formatiert(kListe, 99, kStandardVersion, true), alle);
    test::ScopedSetting const einstellung(zelkutil::Einstellung::TestFinanzaemter, "1");
    // The setting has the same effect as the argument, which keeps its default of false in the
    // call below.
    EXPECT_EQ(formatiert(kListe, 99), alle);
}

}  // namespace
}  // namespace zelk
