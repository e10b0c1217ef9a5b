/*
 * Checks how names of forms are matched to known spellings, how the resulting ids compare and
 * hash, and how two predicates test the layout of an identifier. The id tests work on the text,
 * the number and the validity flag together, since the number alone does not identify a form.
 */
#include <gtest/gtest.h>

#include <zelk/VordruckId.h>
#include <zelk/predicates.h>

namespace {

TEST(VordruckId, TakesTheKnownSpellingOrKeepsTheName) {
    // Case is ignored, and a hyphen or the byte E4 matches an underscore. Number 0 occurs with
    // known and unknown names, so gueltig decides. The split literal keeps the 8 out of the hex
    // escape.
    std::pair<char const*, std::tuple<std::string, int, bool>> const cases[]{
        {"est1a", {"ESt1A", 10, true}},
        {"34a-EF", {"34a_EF", 0, true}},
        {"KSt1F27\xE4"
         "8",
         {"KSt1F27_8", 59, true}},
        {"KSt1F2728", {"KSt1F2728", 60, true}},
        {"ZINSSCHR", {"Zinsschr", 99, true}},
        {"ESt1", {"ESt1", 0, false}},
        {"ESt1AB", {"ESt1AB", 0, false}},
        {nullptr, {"", 0, false}},
    };
    // One id serves all rows, so each call has to replace all three members left by the row
    // before.
    VordruckId id;
    for (auto const& [name, expected] : cases) {
        id.setStringWert(name);
        EXPECT_EQ(std::tuple(id.text, id.nummer, id.gueltig), expected);
    }
}

TEST(VordruckId, AllUnknownFormsAreOneKey) {
    EXPECT_EQ(VordruckId("x"), VordruckId("y"));
    EXPECT_NE(VordruckId("x"), VordruckId("34a_EF"));
    EXPECT_NE(VordruckId("N"), VordruckId("R"));
    EXPECT_EQ(VordruckId()(VordruckId(std::string("n"))), 70U);
}

TEST(Predicates, TestEveryPlaceOfALayoutAndNothingBehindIt) {
    std::pair<bool (*)(std::string const&), std::string> const cases[]{
        {isSozialversicherungZulagenNummer, "12345678A123"},
        {isSozialversicherungZulagenNummer, "12345678z123"},
        {iseTIN, "ABCDEFGZ70L01Z"},
    };
    for (auto const& [fits, text] : cases) {
        EXPECT_TRUE(fits(text)) << text;
        // What follows the layout does not matter, but each shorter prefix fails, as does a
        // non-ASCII byte at any single place.
        EXPECT_TRUE(fits(text + '?')) << text;
        for (std::size_t i = 0; i < text.size(); ++i) {
            EXPECT_FALSE(fits(text.substr(0, i))) << text << i;
            EXPECT_FALSE(fits(std::string(text).replace(i, 1, "\xC4"))) << text << i;
        }
    }
    EXPECT_FALSE(iseTIN("ABCDEFGZ70M01Z"));
    EXPECT_FALSE(iseTIN("aBCDEFGZ70L01Z"));
}

}  // namespace
