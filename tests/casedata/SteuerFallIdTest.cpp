/*
 * Checks which parts of a tax case's identity decide equality, in both directions.
 */
#include <gtest/gtest.h>

#include <zelk/SteuerFallId.h>

namespace zelk {
namespace {

SteuerFallId id(char const* steuernummer, char const* ufa, int tag) {
    return {SteuerId(SteuerNummer(steuernummer)), Unterfallart(ufa), {tag, "YYYYMMTT"}};
}

TEST(SteuerFallId, IsItsTaxNumberSubCaseAndPeriod) {
    auto const base = id("12a", "LSTB", 20110301);
    auto same = id("12a", "lstb", 20110301);
    // The identification numbers are not compared.
    same.steuerId.identifikationsnummer = "1";
    same.steuerId.identifikationsnummerEhefrau = "2";
    // The first of March 2011, written differently, is the same period.
    same.veranlagungszeitraum = Veranlagungszeitraum::ausText("01/03/11", "TT/MM/YY");
    EXPECT_EQ(base, same);
    EXPECT_EQ(SteuerFallId(), SteuerFallId());

    // In the tax number letter case and a trailing blank count, whereas the sub-case above matched
    // in lower case.
    for (auto const& other : {id("12A", "LSTB", 20110301), id("12a ", "LSTB", 20110301),
                              id("12a", "10", 20110301), id("12a", "LSTB", 20110302)}) {
        EXPECT_NE(base, other);
        EXPECT_NE(other, base);
    }
}

}  // namespace
}  // namespace zelk
