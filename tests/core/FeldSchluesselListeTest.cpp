/*
 * Checks how a list of field keys is read from text, printed and united with another. Malformed
 * input is read as far as possible and does not raise an error.
 */
#include <sstream>

#include <gtest/gtest.h>

#include <zelk/FeldSchluesselListe.h>

namespace {

using Keys = std::vector<FeldSchluessel>;
using Liste = FeldSchluesselListe;

TEST(FeldSchluesselListe, ReadsWhatItCan) {
    // Blanks inside a number are skipped, so "3 4" is 34, but another sign ends it, so "3x4" is 3.
    // Numbers wrap at 32 bits: 42949672961 is 10 * 2^32 + 1 and gives 1.
    std::pair<std::string, Keys> const cases[]{
        {";A;;B,C;", {{0, "A", 0, 0}, {0, "B", 0, 0}, {0, "C", 0, 0}}},
        {" A @ 2 / 3 4 . 5 ", {{2, "A", 34, 5}}},
        {"A/3x4.", {{0, "A", 3, 0}}},
        {"A.1/2", {{0, "A.1", 2, 0}}},
        {"A/2@1", {{1, "A/2", 0, 0}}},
        {"A.3@1", {{1, "A", 0, 3}}},
        {"A/42949672961", {{0, "A", 1, 0}}},
        {"   ", {{0, "   ", 0, 0}}},
        {std::string(120, 'x') + ".2", {{0, std::string(99, 'x'), 0, 2}}},
        {std::string("A\0;B", 4), {{0, "A", 0, 0}}},
        {" @5", {}},
        {"", {}},
    };
    for (auto const& [text, keys] : cases) {
        Liste const liste(text);
        EXPECT_EQ(Keys(liste.begin(), liste.end()), keys) << text;
    }
}

TEST(FeldSchluesselListe, AppendsAndPrintsWithoutSubAreas) {
    Liste liste(FeldSchluessel(2, "A", 3, 1));
    EXPECT_EQ(liste.parseFeldSchluesselListe(nullptr), 0);
    EXPECT_EQ(liste.parseFeldSchluesselListe("B@7"), 0);
    EXPECT_EQ((std::ostringstream() << liste).str(), "A/3.1;B");
}

TEST(FeldSchluesselListe, UnionSkipsOnlyWhatTheFirstListHolds) {
    // B is dropped because its sub-area 4294967295 equals 0; repeats within either list stay.
    EXPECT_EQ(Liste(Liste("A;A;B"), Liste("B@4294967295;C;C")).toString(), "A;A;B;C;C");
}

}  // namespace
