/*
 * Tests two rules for printing forms: which running number is shown for a copy of a form, and
 * whether a line shows its field number. Both depend on sub-case, form, period, running number and
 * sometimes the field code, bundled here as an Occurrence. The tables pair two occurrences on
 * either side of a limit, so a shifted limit fails on one side and the streamed occurrence names
 * the row.
 */
#include <gtest/gtest.h>

#include <zelk/print/KennzahlHelper.h>

namespace zelk::print {
namespace {

struct Occurrence {
    std::int32_t ufa;
    char const* vordruck;
    std::string zeitraum;  ///< a year of four digits, or a year and a month
    std::uint32_t lfNr;
    // Empty means that no particular field is asked about. The record built in showsFieldNumber
    // then gets the code 999.
    char const* feld = "";
};

std::ostream& operator<<(std::ostream& out, Occurrence const& o) {
    return out << o.ufa << ' ' << o.vordruck << ' ' << o.zeitraum << ' ' << o.lfNr << ' ' << o.feld;
}

Veranlagungszeitraum periodOf(Occurrence const& o) {
    // The format is as long as the text: "2002" is read as YYYY and "200403" as YYYYMM. The twelve
    // digits "214748364712" give ten places for the year, 2147483647, and the month 12, which
    // tests the largest 32-bit year. A text of fewer than two characters would make replace throw.
    std::string format(o.zeitraum.size(), 'Y');
    if (format.size() != 4) format.replace(format.size() - 2, 2, "MM");
    return Veranlagungszeitraum::ausText(o.zeitraum, format);
}

std::uint32_t printedNumber(Occurrence const& o) {
    return KennzahlHelper::getKorrigierteLfNrVordruck(Unterfallart(o.ufa), periodOf(o), o.feld,
                                                      o.lfNr, o.vordruck);
}

/// Of a record for line 3 whose field code is the occurrence's `feld`.
bool showsFieldNumber(Occurrence const& o, std::uint32_t zeile, char const* sachbereich = "025") {
    data::KennzahlMetaInformation meta;
    meta.setZeilenindex(3);
    meta.setSachbereich(sachbereich);
    meta.setUntersachbereich("1");
    meta.setKennzahl(*o.feld != '\0' ? o.feld : "999");
    KennzahlHelper::korrigiereKennzahlenZuordnung(Unterfallart(o.ufa), periodOf(o), "F", o.lfNr,
                                                  zeile, o.vordruck, meta);
    // The three parts of the number have to be filled or emptied together and agree with
    // hatKennzahl, so a half-cleared record fails here, whatever the calling test expects.
    for (auto const& part : {meta.sachbereich, meta.untersachbereich, meta.kennzahl}) {
        EXPECT_NE(part.empty(), meta.hatKennzahl) << o;
    }
    return meta.hatKennzahl;
}

/// Each pair lies on the two sides of one bound.
using Bound = std::pair<Occurrence, Occurrence>;

TEST(KennzahlHelper, RunningNumbersBecomeOneWithinTheirBounds) {
    // The left side is printed as 1 and the right side keeps its own number: copy 99 of ESt1A_U in
    // 2002 becomes 1, while copy 100 stays 100. No row uses the number 1 itself, so the two
    // outcomes cannot be confused. The pair WB and wb shows that the form's name is compared with
    // regard to case.
    Bound const oneAndKept[]{
        {{10, "ESt1A_U", "2002", 99}, {10, "ESt1A_U", "2002", 100}},
        {{10, "ESt1A_U", "2002", 0}, {10, "ESt1A_U", "2001", 0}},
        {{10, "FW", "1998", 99'999}, {10, "FW", "1998", 100'000}},
        {{10, "FW", "1998", 2}, {30, "FW", "1998", 2}},
        {{10, "Kinder", "2001", 12}, {10, "Kinder", "2001", 13}},
        {{10, "Kinder", "2000", 12}, {10, "Kinder", "2000", 12, "0500701"}},
        {{10, "Kinder", "2005", 14, "0506007"}, {10, "Kinder", "2006", 14, "0506007"}},
        {{10, "Kinder", "2006", 14, "0505104"}, {10, "Kinder", "2005", 14, "0505104"}},
        {{10, "Kinder", "2002", 14}, {10, "Kinder", "2002", 15}},
        {{10, "Kinder", "200403", 2}, {10, "Kinder", "200503", 2}},
        {{10, "WB", "2002", 9}, {10, "WB", "2002", 10}},
        {{10, "WB", "2002", 9}, {10, "wb", "2002", 9}},
        {{10, "AUS_EM_V", "2002", 100}, {10, "AUS_EM_V", "2002", 100, "0601901"}},
        {{10, "AUS_EM_V", "2003", 10, "0600701"}, {10, "AUS_EM_V", "2003", 9, "0600701"}},
        {{10, "AUS_EM_V", "2003", 9, "0600501"}, {10, "AUS_EM_V", "2004", 9, "0600501"}},
        {{10, "AUS_EM_V", "2004", 9, "0600701"}, {10, "AUS_EM_V", "2004", 101}},
        {{10, "AUS_EF_V", "2007", 21, "0611911"}, {10, "AUS_EF_V", "2007", 20, "0611911"}},
        {{10, "AUS_EF_V", "2006", 20, "0611911"}, {10, "AUS_EF_V", "2006", 20, "0611901"}},
        {{10, "N_GRE_EF", "1990", 9}, {10, "N_GRE_EF", "1990", 10}},
        {{10, "N_GRE_EM", "1990", 9}, {10, "N_GRE_EM", "1990", 10}},
        {{10, "N_GRE_EM", "214748364712", 9}, {10, "N_GRE_EM", "214748364712", 10}},
        {{10, "V", "2005", 7, "0700605"}, {10, "V", "2006", 7, "0700605"}},
        {{10, "V", "2006", 7, "0700606"}, {10, "V", "2007", 7, "0700606"}},
        {{30, "V", "2011", 8, "0703519"}, {30, "V", "2011", 7, "0703519"}},
        {{10, "V", "1990", 100'007}, {10, "V", "1990", 100'008}},
        {{30, "L", "2000", 5}, {30, "L", "1999", 5}},
        {{10, "Forstwirt", "2002", 9}, {10, "Forstwirt", "2002", 10}},
        {{30, "ORG", "2004", 99'999}, {30, "ORG", "2004", 0}},
        {{33, "Zinsschr", "2004", 2}, {10, "Zinsschr", "2004", 2}},
        {{21, "GewSt1D_B", "1999", 0}, {21, "GewSt1D_B", "1998", 0}},
        {{10, "V", "2004", 2}, {77, "V", "2004", 2}},
        {{10, "L", "2004", 2}, {12, "L", "2004", 2}},
    };
    for (auto const& [one, kept] : oneAndKept) {
        EXPECT_EQ(printedNumber(one), 1U) << one;
        EXPECT_EQ(printedNumber(kept), kept.lfNr) << kept;
    }
}

TEST(KennzahlHelper, FurtherCopiesOfSomeFormsShowNoFieldNumber) {
    Bound const blankAndShown[]{
        {{10, "AUS_EM_V", "2003", 10}, {10, "AUS_EM_V", "2003", 9}},
        {{10, "AUS_EF_V", "2004", 21}, {10, "AUS_EF_V", "2004", 20}},
        {{10, "AUS_EF_V", "2003", 500}, {10, "AUS_EF_V", "2002", 500}},
        {{10, "FW", "1998", 2}, {10, "FW", "1998", 1}},
        {{10, "FW", "2005", 5}, {30, "FW", "2005", 5}},
        {{10, "V", "2000", 2, "050"}, {10, "V", "2000", 2, "060"}},
        {{30, "V", "1998", 2, "021"}, {30, "V", "1997", 2, "021"}},
        {{10, "V", "2001", 2}, {10, "V", "2001", 1}},
        {{30, "V", "2006", 8}, {30, "V", "2006", 7}},
        {{10, "V", "2005", 7}, {20, "V", "2005", 7}},
    };
    for (auto const& [blank, shown] : blankAndShown) {
        EXPECT_FALSE(showsFieldNumber(blank, 1)) << blank;
        EXPECT_TRUE(showsFieldNumber(shown, 1)) << shown;
        EXPECT_TRUE(showsFieldNumber(blank, 3)) << blank;
    }
    // The same occurrence is blank above with the default sachbereich 025, so with 026 the
    // kennzahl 050 alone does not hide the number.
    EXPECT_TRUE(showsFieldNumber({10, "V", "2000", 2, "050"}, 1, "026"));
}

TEST(KennzahlHelper, OnlyTheFirstLineAndTheRecordsOwnShowTheFieldNumber) {
    for (std::uint32_t const zeile : {0U, 1U, 2U, 3U}) {
        for (auto const ufa : {10, 20, 21, 50, 77, 31}) {
            EXPECT_EQ(showsFieldNumber({ufa, "N", "2010", 1}, zeile), zeile == 1 || zeile == 3)
                << ufa << ' ' << zeile;
        }
        // Sub-case 58 is the exception and shows the number on all four lines.
        EXPECT_TRUE(showsFieldNumber({58, "N", "2010", 1}, zeile));
    }
}

}  // namespace
}  // namespace zelk::print
