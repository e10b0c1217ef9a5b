/*
 * Checks how a period is read from a number or a text with the help of a format, and how periods
 * are ordered. The first test compares all fields derived from a number, the second covers what
 * differs for texts, and the third walks along an ascending row of periods.
 */
#include <gtest/gtest.h>

#include <zelk/Veranlagungszeitraum.h>

namespace {

using Vz = Veranlagungszeitraum;
using Art = Vz::Art;

TEST(Veranlagungszeitraum, ReadsANumberByItsFormat) {
    struct {
        int zahl;
        char const* format;
        std::tuple<Art, int, int, int, int> artJahrMonatTagQuartal;
    } const cases[]{
        {2008, "YYYY", {Art::Jahr, 2008, 0, 0, -1}},
        {0, "YY", {Art::Jahr, 2000, 0, 0, -1}},
        {97, "YY", {Art::Jahr, 2097, 0, 0, -1}},
        {98, "YY", {Art::Jahr, 1998, 0, 0, -1}},
        {200819, "YYYYZZ", {Art::Jahr, 2008, 19, 0, -1}},
        {200803, "YYYYMM", {Art::Monat, 2008, 3, 0, 41}},
        {200812, "YYYYMM", {Art::Monat, 2008, 12, 0, 44}},
        {200843, "YYYYZZ", {Art::Quartal, 2008, 43, 0, 43}},
        {200852, "YYYYZZ", {Art::Quartal51Bis54, 2008, 52, 0, 42}},
        {1042008, "TTMMYYYY", {Art::Tag, 2008, 4, 1, 42}},
        {200815, "YYYYTT", {Art::Tag, 2008, 0, 15, 41}},
        {2008, "YYYYX", {Art::Ungueltig, 200, 0, 0, -1}},
        {200803, "YYYY-MM", {Art::Ungueltig, 200, 0, 0, -1}},
        {2008, "YY", {Art::Ungueltig, 0, 0, 0, -1}},
        {-208, "YYYY", {Art::Ungueltig, 0, 0, 0, -1}},
        {2008, nullptr, {Art::Ungueltig, 0, 0, 0, -1}},
    };
    // A number is filled with zeros on the left to the length of its format: 1042008 with
    // "TTMMYYYY" is read as 01, 04, 2008. For the same reason 2008 with "YYYYX" yields the year
    // 200 from "02008" before the X fails. Two-digit years up to 97 belong to 2000, and 98 to
    // 1998. Months give the quarters 41 to 44, and 52 counts as quarter 42.
    for (auto const& [zahl, format, erwartet] : cases) {
        Vz const vz(zahl, format);
        EXPECT_EQ(std::tuple(vz.art, vz.jahr, vz.monat, vz.tag, vz.quartal), erwartet) << zahl;
        EXPECT_EQ(vz.parseFehler, vz.art == Art::Ungueltig) << zahl;
        EXPECT_EQ(vz.text, std::to_string(zahl));
    }
}

TEST(Veranlagungszeitraum, ReadsATextWithoutPaddingOrOverflow) {
    EXPECT_EQ(Vz::ausText("2008-03", "YYYY-MM"), Vz(200803, "YYYYMM"));
    EXPECT_TRUE(Vz::ausText("208", "YYYY").parseFehler);
    // 4294969304 is 2^32 + 2008, so a year that wrapped in 32 bits would pass as 2008.
    EXPECT_TRUE(Vz::ausText("4294969304", "YYYYYYYYYY").parseFehler);
}

TEST(Veranlagungszeitraum, OrdersByYearQuarterMonthAndDay) {
    EXPECT_EQ(Vz(8, "YY").compare(Vz(2008, "YYYY")), 0);
    // Quarter goes before month: April (quarter 42, month 4) follows 200841, whose month field
    // holds 41 but whose quarter is 41. A bare year has quarter -1 and so precedes its months.
    Vz const ascending[]{
        {},
        {2008, "YYYY"},
        {200803, "YYYYMM"},
        {20080301, "YYYYMMTT"},
        {200841, "YYYYZZ"},
        {200804, "YYYYMM"},
        {2009, "YYYY"},
    };
    for (std::size_t i = 1; i < std::size(ascending); ++i) {
        EXPECT_EQ(ascending[i - 1].compare(ascending[i]), -1) << i;
        EXPECT_EQ(ascending[i].compare(ascending[i - 1]), 1) << i;
    }
}

}  // namespace
