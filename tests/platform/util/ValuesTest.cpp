/*
 * Checks the value types: checked 64-bit arithmetic, calendar dates, random ids and version
 * numbers. The arithmetic tests pair a start value with an operation and expect the same error
 * code for overflow, division by zero and impossible shifts.
 */
#include <functional>

#include <gmock/gmock.h>

#include <zelk/util/Date.h>
#include <zelk/util/Random.h>
#include <zelk/util/ZElKVersion.h>
#include <zelk/util/ZelkException.h>
#include <zelk/util/ZelkSafeInt.h>

namespace zelk {
namespace {

using exception::ZelkException;
using testing::MatchesRegex;

constexpr ZelkSafeInt kMax = INT64_MAX;
constexpr ZelkSafeInt kMin = INT64_MIN;

TEST(ZelkSafeInt, ThrowsInsteadOfWrappingAndKeepsItsValue) {
    // The smallest value has no positive counterpart, so negating it or dividing it by -1
    // overflows. Shifting 1 by 63 would turn it negative, and 64 is beyond the width.
    std::pair<ZelkSafeInt, std::function<void(ZelkSafeInt&)>> const cases[]{
        {kMax, [](auto& x) { ++x; }},     {kMin, [](auto& x) { x -= 1; }},
        {kMin, [](auto& x) { x = -x; }},  {kMin, [](auto& x) { x *= -1; }},
        {kMin, [](auto& x) { x /= -1; }}, {1, [](auto& x) { x /= 0; }},
        {1, [](auto& x) { x = x % 0; }},  {1, [](auto& x) { x <<= 63; }},
        {-1, [](auto& x) { x <<= 64; }},
    };
    for (auto const& [start, operation] : cases) {
        ZelkSafeInt x = start;
        // Throws needs a callable without arguments. std::ref makes the operation work on x
        // itself; with a copy, the check that x kept its value would prove nothing.
        EXPECT_THAT(std::bind(operation, std::ref(x)),
                    testing::Throws<ZelkException>(
                        testing::Property(&ZelkException::getErrorcode, 610001001)));
        EXPECT_EQ(x, start);
    }
}

TEST(ZelkSafeInt, ReachesTheLimits) {
    EXPECT_EQ(-kMax - 1, kMin);
    // The plain int64_t expression is undefined, because the matching quotient does not fit; here
    // the result is simply 0.
    EXPECT_EQ(kMin % -1, 0);
    EXPECT_EQ(ZelkSafeInt(-7) / 2, -3);
    EXPECT_EQ(ZelkSafeInt(-1) <<= 63, kMin);
    // Shifting right by more than the width is allowed and leaves just the sign, unlike the left
    // shift, which throws.
    EXPECT_EQ(ZelkSafeInt(-7) >>= 100, -1);
    EXPECT_EQ(testing::PrintToString(kMin), "-9223372036854775808");
}

TEST(ZelkDate, KnowsTheCalendar) {
    ZelkDate const date(2012, 2, 29);
    EXPECT_EQ(std::tuple(date.getYear(), date.getMonth(), date.getDay()), std::tuple(2012, 2, 29));
    EXPECT_EQ(ZelkDate(2011, 1, 1).getDayOfTheYear(), 1);
    EXPECT_EQ(ZelkDate(2012, 12, 31).getDayOfTheYear(), 366);
    EXPECT_THROW(ZelkDate(2011, 2, 29), ZelkException);
    // 257 would pass as January if the month were cut to one byte before the check.
    EXPECT_THROW(ZelkDate(2011, 257, 1), ZelkException);
    EXPECT_GT(SimpleDate(), ZelkDate(2020, 1, 1));
}

TEST(Random, IdsAndTexts) {
    auto const id = common::UUID::create();
    EXPECT_THAT(
        id.getStringValue(),
        MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    EXPECT_NE(id, common::UUID::create());
    EXPECT_THAT(RandomGenerator::getGenerator().generate(3), MatchesRegex("[0-9]{3}"));
}

TEST(ZElKVersion, ReadsWhatItCan) {
    // Commas separate as dots do, a fifth number is ignored and unreadable parts count as 0. The
    // first part stops at 65535, while the fourth may be larger.
    std::pair<char const*, char const*> const cases[]{
        {"1.2.3.70000", "1.2.3.70000"}, {"01, 02, 3, 4, 5", "1.2.3.4"}, {"", "0.0.0.0"},
        {"7.x.-1", "7.0.0.0"},          {"65536.1", "65535.1.0.0"},
    };
    for (auto const& [text, version] : cases) EXPECT_EQ(ZElKVersion(text).toString(), version);
}

}  // namespace
}  // namespace zelk
