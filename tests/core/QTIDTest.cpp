/*
 * Checks how an identifier is built from a UUID, a two-character code and a day of the year,
 * closed by a check character. Fixed input goes to the static functions first, then malformed
 * input whose exact error text must come back, and last whole objects. An object's text must equal
 * what encodeQTID gives for the object's own UUID, which ties the objects to the encoding tested
 * before.
 */
#include <sstream>

#include <gtest/gtest.h>

#include <zelk/common/QTID.h>
#include <zelk/common/hash.h>
#include <zelk/exception/InvalidFormatException.h>
#include <zelk/util/Date.h>
#include <zelk/util/Latin9.h>

#include "tests/support/LogCapture.h"

namespace zelk::common {
namespace {

std::string const kNil = UUID().getStringValue();

TEST(QTID, EncodesDayAndUuidInBase35) {
    char pruefziffer = 0;
    // The day is padded to three decimal digits and the UUID fills 26 places. The check character
    // weighs e, h and the day's 1 as 14 × 4 + 17 × 9 + 1 × 4 = 213, which leaves 3 modulo 35.
    EXPECT_EQ(QTID::encodeQTID(kNil, "eh", 1, &pruefziffer), "eh001" + std::string(26, '0') + '3');
    EXPECT_EQ(pruefziffer, '3');
    // The case of the UUID's hex digits must not change the result, and the check character's
    // pointer may be null.
    for (char const* uuid :
         {"f81d4fae-7dec-11d0-a765-00a0c91e6bf6", "F81D4FAE-7DEC-11D0-A765-00A0C91E6BF6"}) {
        EXPECT_EQ(QTID::encodeQTID(uuid, "eh", 366, nullptr), "eh3667k07bdhqp5w943b0mvaqo7k5tee");
    }
}

// Weights 4 and 9 alternate from the first character, so "abc" is 10 × 4 + 11 × 9 + 12 × 4 = 187,
// which leaves 12, a `c`. The long text's sum of 4,420,000,000 would leave 10, an `a`, if it did
// not wrap.
TEST(QTID, WeighsTheCharactersOfTheCheckCharacterInUnsigned32Bits) {
    struct {
        std::string text;
        char pruefziffer;
    } const cases[]{
        {"", '0'},
        {"abc", 'c'},
        // ten million pairs weigh 34 × (4 + 9) each, beyond 2^32, which is 11 modulo 35
        {std::string(20'000'000, 'z'), 'z'},
    };
    for (auto const& [text, pruefziffer] : cases) {
        EXPECT_EQ(QTID::b35pruefziffer(text), pruefziffer) << text.size();
    }
}

// The second UUID has 36 characters but only three hyphens, so it passes the first length check
// and fails the next. A `z` is a base 35 digit but no hex digit, while `l` is not in the base 35
// alphabet. In Latin-9 `ä` is one byte, so "äh" has the right length and fails on the character
// itself.
TEST(QTID, NamesWhatIsMalformed) {
    struct {
        std::string uuid;
        char const* anwendungskennung;
        int tagesdatum;
        std::string message;
    } const cases[]{
        {kNil.substr(1), "eh", 1,
         "Die Stringrepräsentation der generierten UUID hat 35 Zeichen (Soll: 36)"_latin9},
        {"00000000-0000-0000-00000000000000000", "eh", 1,
         "Die Stringrepräsentation der generierten UUID hat nach Entfernen der Bindestriche ('-') "
         "33 Zeichen (Soll: 32)"_latin9},
        {"zzzzzzzz-zzzz-zzzz-zzzz-zzzzzzzzzzzz", "eh", 1,
         "Die Stringrepräsentation der generierten UUID enthält ein ungültiges Zeichen: z"_latin9},
        {"00000000-0000-0000-0000-00000000000g", "eh", 1,
         "Die Stringrepräsentation der generierten UUID enthält ein ungültiges Zeichen: g"_latin9},
        {kNil, "eh", 1000, "Das Tagesdatum der QTID ist 1000 (Soll: 1 bis 366)"},
        {kNil, "eh", 0, "Das Tagesdatum der QTID ist 0 (Soll: 1 bis 366)"},
        {kNil, "ehx", 1, "Die Anwendungskennung der QTID hat 3 Zeichen (Soll: 2)"},
        {kNil, "el", 1, "Die aktuelle QTID enthält ein ungültiges Zeichen: l"_latin9},
        {kNil, "äh"_latin9, 1, "Die aktuelle QTID enthält ein ungültiges Zeichen: ä"_latin9},
    };
    for (auto const& [uuid, anwendungskennung, tagesdatum, message] : cases) {
        try {
            ADD_FAILURE() << QTID::encodeQTID(uuid, anwendungskennung, tagesdatum, nullptr);
        } catch (exception::InvalidFormatException const& error) {
            EXPECT_EQ(error.getErrorcode(), ZELK_FORMAT_UNGUELTIG);
            EXPECT_EQ(error.getMessage(), message);
        }
    }
}

TEST(QTID, ANewIdIsTodaysAndLogged) {
    // The capture has to exist before the identifier, whose constructor writes the two lines.
    test::LogCapture const log;
    QTID const id;
    auto const lines = log.lines("zelk.zelkbasis.qtid");
    auto const uuid = id.getUUID().getStringValue();
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_TRUE(lines[0].ends_with(uuid)) << lines[0];
    EXPECT_TRUE(lines[1].ends_with(id.getStringValue())) << lines[1];

    EXPECT_EQ(id.getTagesdatum(), SimpleDate().getDayOfTheYear());
    EXPECT_EQ(id.getStringValue(), QTID::encodeQTID(uuid, "eh", QTID::kHeute, nullptr));
    EXPECT_EQ(id.getPruefziffer(), id.getStringValue().back());
    EXPECT_EQ((std::ostringstream() << id).str(), id.getStringValue());
    EXPECT_NE(id, QTID());
}

TEST(QTID, OrdersByUuidAndHashesItsText) {
    QTID const low(UUID({1}));
    QTID high(UUID({2}));
    EXPECT_LT(low, high);
    EXPECT_EQ(high.compare(low), 1);
    // The call operator hashes its argument, not the object it is called on.
    EXPECT_EQ(high(low), hash(low.getStringValue()));
    high = low;
    EXPECT_EQ(high, low);
}

}  // namespace
}  // namespace zelk::common
