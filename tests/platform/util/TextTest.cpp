/*
 * Checks the conversion between UTF-8 and Latin-9 and the helpers for numbers, letter case,
 * splitting and layout. The helpers are tested on Latin-9 text, in which a character is one byte,
 * so expectations with umlauts use _latin9 literals.
 */
#include <climits>

#include <gmock/gmock.h>

#include <zelk/util/Latin9.h>
#include <zelk/util/Text.h>

namespace zelk::zelkutil {
namespace {

using testing::ElementsAre;

TEST(Latin9, LiteralIsConvertedWhileCompiling) {
    // The e is written as \x65 because a hex escape takes in all hex digits that follow: "\xDFe"
    // would be read as one number.
    static_assert(std::string_view("Größe: 5 €"_latin9) == "Gr\xF6\xDF\x65: 5 \xA4");
    static_assert(sizeof("äöü"_latin9) == 4);
}

TEST(Latin9, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
    EXPECT_EQ(utf8ToLatin9(latin9ToUtf8(all)), all);
    EXPECT_EQ(latin9ToUtf8("\xA4\xBD\xFC"), "€œü");
}

TEST(Latin9, RefusesWhatItCannotHold) {
    // Latin-9 has € and œ in the places where Latin-1 has ¤ and ½, so those two cannot be held.
    // The byte sequences are broken UTF-8; the last two are overlong forms of "A" and "ü".
    for (char const* text :
         {"¤", "½", "ł", "😀", "\xFC", "\xC3", "\xC3(", "\xC1\x81", "\xE0\x83\xBC"}) {
        EXPECT_EQ(utf8ToLatin9(text), std::nullopt) << text;
    }
}

TEST(Text, NumbersAreReadAsAtoiDoesButSaturate) {
    // 4294967306 is 2^32 + 10 and would become 10 if it wrapped. "+058x1" is read as decimal
    // despite its zero and stops at the x.
    std::pair<char const*, int> const cases[]{
        {"", 0},
        {"abc", 0},
        {" \t+058x1", 58},
        {"-12", -12},
        {"- 12", 0},
        {"+-1", 0},
        {"2147483647", INT_MAX},
        {"4294967306", INT_MAX},
        {"-99999999999999999999999", INT_MIN},
    };
    for (auto const& [text, number] : cases) EXPECT_EQ(string2Int(text), number) << text;
}

TEST(Text, ValueTests) {
    EXPECT_TRUE(isNumeric("007"));
    for (char const* text : {"", "-1", "1 ", "\xB2"}) EXPECT_FALSE(isNumeric(text)) << text;

    for (char const* text : {" a", "a\t"}) EXPECT_TRUE(isVorneHintenBlank(text)) << text;
    for (char const* text : {"", "   ", "a b"}) EXPECT_FALSE(isVorneHintenBlank(text)) << text;

    // The sign is skipped, and a single zero before the comma is allowed: "00,5" has a leading
    // zero, "0,50" has none.
    for (char const* text : {"007", "-05", "00,5"}) EXPECT_TRUE(isFuehrendeNull(text, 'N')) << text;
    for (char const* text : {"", "0", "0,50", "-0,5", "100"}) {
        EXPECT_FALSE(isFuehrendeNull(text, 'N')) << text;
    }
}

TEST(Text, LetterCaseIsAscii) {
    // "@" and "[" are the direct neighbours of A to Z, so a range that is off by one would change
    // them.
    EXPECT_EQ(tolower("AZÄ[@"_latin9), "azÄ[@"_latin9);
    EXPECT_EQ(toupper("azä{`"_latin9), "AZä{`"_latin9);
    EXPECT_EQ(compareIgnoreCase("ZMDO", "zmdo"), 0);
    EXPECT_EQ(compareIgnoreCase("ab", "ABC"), -1);
    // "ä" is the byte 0xE4, which sorts after "Z" only if bytes are compared as unsigned.
    EXPECT_EQ(compareIgnoreCase("ä"_latin9, "Z"), 1);
}

TEST(Text, SplittingKeepsEmptyPieces) {
    EXPECT_THAT(splitString(";a;;b;", ";"), ElementsAre("", "a", "", "b", ""));
    EXPECT_THAT(splitString("ab", ""), ElementsAre("ab"));
    // Inserted text is not searched again; otherwise replacing "a" by "aa" would not end.
    EXPECT_EQ(replacePattern("aaXa", "a", "aa"), "aaaaXaa");

    std::string rest = "a||b";
    EXPECT_EQ(extractLeftToken(rest, '|'), "a");
    EXPECT_EQ(extractLeftToken(rest, '|'), "");
    EXPECT_EQ(extractLeftToken(rest, '|'), "b");
    EXPECT_EQ(rest, "");
}

TEST(Text, Layout) {
    EXPECT_EQ(formatNumeric("8", 3), "008");
    EXPECT_EQ(formatNumeric("2008", 2), "2008");
    EXPECT_EQ(formatRight("ab", 4, '.'), "ab..");
    EXPECT_EQ(removeRight("ab", 3), "");
    EXPECT_EQ(getFormattedString(6, "%d Zeichen", 35), "35 Zei");
    // The second argument supplies the digits and its length the base: 255 with "01" gives eight
    // ones. Zero still gives one digit, the first.
    EXPECT_EQ(konvertiereUInt64InString(konvertiereHexStringInUInt64("fF"), "01"), "11111111");
    EXPECT_EQ(konvertiereUInt64InString(0, "ab"), "a");
}

}  // namespace
}  // namespace zelk::zelkutil
