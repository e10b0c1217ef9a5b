/*
 * Pins down ZelkNumber case by case: reading texts and doubles, reducing, undefined values,
 * overflow, comparison and output. Most tests compare the numerator and denominator as held, since
 * different fractions can print alike. An undefined number still carries a fraction, and the
 * tables state what it is. Zero keeps its denominator, which explains expectations such as
 * "0/100".
 */
#include <functional>
#include <limits>
#include <type_traits>

#include <gtest/gtest.h>

#include <zelk/ZelkNumber.h>
#include <zelk/util/ZelkException.h>

namespace {

using N = ZelkNumber;
using zelk::exception::ZelkException;

constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
// Has no positive counterpart in 64 bits, so negating it or taking its absolute value overflows.
constexpr auto kMin = std::numeric_limits<std::int64_t>::min();

/// The fraction as it is held, with a "?" behind an undefined one.
std::string held(N const& number) {
    return std::to_string(number.zaehler.value()) + '/' + std::to_string(number.nenner.value()) +
           (number.definiert ? "" : "?");
}

// The pairs hold copies, and copying reduces a number. To look at an unreduced one, call held on
// the object itself, as the copy test does for its source.
void expectHeld(std::initializer_list<std::pair<N, char const*>> cases) {
    int row = 0;
    for (auto const& [number, expected] : cases) {
        EXPECT_EQ(held(number), expected) << "row " << row;
        EXPECT_TRUE(number.gekuerzt) << "row " << row;
        ++row;
    }
}

template <typename T>
constexpr bool kIsOperand =
    std::is_invocable_v<std::plus<>, N, T> || std::is_invocable_v<std::minus<>, N, T> ||
    std::is_invocable_v<std::multiplies<>, N, T> || std::is_invocable_v<std::divides<>, N, T> ||
    std::is_invocable_v<std::less<>, N, T> || std::is_invocable_v<std::greater<>, N, T> ||
    std::is_invocable_v<std::equal_to<>, N, T> || std::is_constructible_v<N, T, int>;

// A double converts when it is asked for, as in N(19.99), but no operator and no place as a
// numerator accepts one silently.
static_assert(kIsOperand<int> && !kIsOperand<double> && !kIsOperand<float>);

TEST(ZelkNumber, ReadsGermanTexts) {
    std::pair<char const*, char const*> const cases[]{
        {"", "0/1"},          {"-", "0/1"},      {"12,50", "25/2"},  {"1.234,5", "2469/2"},
        {"1 000 ", "1000/1"}, {" - 7", "-7/1"},  {"+--5", "-5/1"},   {"-0,5", "-1/2"},
        {"10,0%", "1/10"},    {"%", "0/100"},    {"5%x", "1/20"},    {"0,00", "0/100"},
        {"6/8", "3/4"},       {"1/2%", "1/200"}, {"1/0", "1/0?"},    {"1/", "1/0?"},
        {"abc", "0/1?"},      {"1e5", "15/1?"},  {",5", "5/1?"},     {".5", "5/1?"},
        {"5-", "5/1?"},       {"5,5 ", "11/2?"}, {"12,5 %", "1/8?"}, {"1,5/2", "38/25?"},
        {"2/-4", "1/2?"},     {"1\xB2", "1/1?"},
    };
    // Points group thousands and the comma starts the decimals: "1.234,5" is 12345/10, reduced to
    // 2469/2. A percent sign multiplies the denominator by 100 and ends the reading, so the x in
    // "5%x" does no harm. A single minus among the signs makes the number negative. After a wrong
    // character the digits are still collected but the number is undefined: "1,5/2" becomes
    // 152/100, that is 38/25.
    for (auto const& [text, expected] : cases) EXPECT_EQ(held(N(text)), expected) << text;
}

TEST(ZelkNumber, ReducesEverythingButZero) {
    // The sign moves to the numerator. The fourth row divides -2^63 by 2^62, so the divisor has to
    // be found for a numerator whose absolute value does not fit.
    expectHeld({{N(6, -4), "-3/2"},
                {N(0, 5), "0/5"},
                {N(3, 0), "3/0?"},
                {N(kMin, kMin / -2), "-2/1"},
                {N::getUndefined(), "0/0?"}});

    // Adding 1 to 0/100 gives 100/100. kuerzen(false) leaves that as it is, and kuerzen(true)
    // reduces it although the object is const.
    N const one = N(0, 100) + 1;
    one.kuerzen(false);
    EXPECT_EQ(one.toString(), "100/100");
    one.kuerzen(true);
    EXPECT_EQ(one.toString(), "1");
}

// A copy may run on several threads at once, so it must leave its source alone.
TEST(ZelkNumber, ReducesACopyAndTheTargetOfAnAssignmentButNotTheSource) {
    N unreduced(1, 2);
    // Sets the fields one by one because the constructor would reduce 4/8 at once.
    unreduced.zaehler = 4;
    unreduced.nenner = 8;
    unreduced.gekuerzt = false;

    N const copy(unreduced);
    N assigned(7, 1);
    assigned = unreduced;
    expectHeld({{copy, "1/2"}, {assigned, "1/2"}});
    EXPECT_EQ(held(unreduced), "4/8");
    EXPECT_FALSE(unreduced.gekuerzt);

    unreduced.definiert = false;
    assigned = unreduced;
    EXPECT_EQ(held(assigned), "1/2?");
}

TEST(ZelkNumber, RoundsADoubleToFourPlacesOrHasNoValue) {
    using Limits = std::numeric_limits<double>;
    // The double is scaled by 10000 and rounded: -1.23456 becomes -12346/10000, reduced to
    // -6173/5000. 9e14 scaled is 9e18 and still fits in 64 bits, whereas 1e15 would need 1e19 and
    // so has no value, like infinity and NaN.
    expectHeld({{N(19.99), "1999/100"},
                {N(-1.23456), "-6173/5000"},
                {N(0.00005), "1/10000"},
                {N(0.00004999), "0/10000"},
                {N(9e14), "900000000000000/1"},
                {N(1e15), "0/0?"},
                {N(-1e15), "0/0?"},
                {N(Limits::infinity()), "0/0?"},
                {N(Limits::quiet_NaN()), "0/0?"}});
}

TEST(ZelkNumber, HandsOnWhatIsUndefined) {
    N const half(1, 2);
    // Held as 1/1 and undefined. The operations go on calculating with that fraction and pass the
    // mark along, so half + bad is 3/2 but undefined.
    N const bad("1x");
    expectHeld({{half + bad, "3/2?"},
                {bad - bad, "0/1?"},
                {half * bad, "1/2?"},
                {half / bad, "1/2?"},
                {bad + 1, "2/1?"},
                {bad * 2, "2/1?"},
                {half + N::undefined, "1/0?"},
                {half / N(0, 5), "5/0?"},
                {half / 0, "1/0?"},
                {N("-1x").abs(), "1/1?"}});
}

TEST(ZelkNumber, MayBeItsOwnOperand) {
    auto const withItself = [](N& (N::*operation)(N const&)) {
        N number(-3, 2);
        // Target and argument are the same object, so an operator that stored its new numerator
        // before it had read the argument would calculate with a wrong value.
        return (number.*operation)(number);
    };
    expectHeld({{withItself(&N::operator+=), "-3/1"},
                {withItself(&N::operator-=), "0/2"},
                {withItself(&N::operator*=), "9/4"},
                {withItself(&N::operator/=), "1/1"}});
}

TEST(ZelkNumber, ThrowsInsteadOfWrappingAndStaysAsItWas) {
    // The largest value still fits. The cases below each need more than 2^63 - 1: a denominator of
    // at least 10^19 for the many decimals, 2^63 for the negated minimum and for its common
    // divisor with itself.
    EXPECT_EQ(N("9223372036854775807"), kMax);
    EXPECT_THROW(N("9223372036854775808"), ZelkException);
    EXPECT_THROW(N("0,0000000000000000001"), ZelkException);
    EXPECT_THROW(N(kMin, -1), ZelkException);
    EXPECT_THROW(N(kMin, 1).abs(), ZelkException);
    EXPECT_THROW((void)(N(kMax, 1) + 1), ZelkException);
    EXPECT_THROW((void)N::ggT(kMin, kMin), ZelkException);
    EXPECT_THROW((void)N(7, 1).toString(-19, false, N::KAUFMAENNISCH), ZelkException);

    N number(3, kMax);
    // 15/(2 * kMax) cannot be reduced, and its denominator does not fit. The exception has to come
    // before a field is changed, as the last line of the test shows.
    EXPECT_THROW(number *= N(5, 2), ZelkException);
    EXPECT_THROW(number += N(1, 2), ZelkException);
    EXPECT_EQ(held(number), held(N(3, kMax)));
}

TEST(ZelkNumber, ComparesUndefinedNumbers) {
    EXPECT_EQ(N(0, 100), N(0, 1));
    EXPECT_NE(N("1x"), N(1, 1));
    EXPECT_NE(N("1x"), 1);
    EXPECT_NE(N("1x"), N("2x"));
    // The order looks at the fraction even when it is undefined, while equality also looks at the
    // mark: 1/1 undefined is less than 2 but not equal to 1.
    EXPECT_LT(N("1x"), N(2, 1));
    EXPECT_EQ(N::undefined, N::undefined);
    for (N const& other : {N(1, 2), N(-1, 2), N(-5, 0)}) {
        // With a zero denominator a number has no place in the order: it is neither below nor
        // above another.
        EXPECT_FALSE(N(3, 0) < other || N(3, 0) > other) << held(other);
    }
}

TEST(ZelkNumber, DivisorAndMultipleIgnoreSignsAndAreZeroForZero) {
    EXPECT_EQ(N::ggT(12, -18), 6);
    EXPECT_EQ(N::ggT(0, 7), 0);
    EXPECT_EQ(N::kgV(-4, 6), 12);
    EXPECT_EQ(N::kgV(5, 0), 0);
}

TEST(ZelkNumber, WritesTexts) {
    struct {
        N number;
        int places;
        bool plusSign;
        N::RUNDUNG rundung;
        char const* text;
    } const cases[]{
        {{1, 3}, 2, true, N::KAUFMAENNISCH, "+0,33"},
        {{-1, 3}, 4, true, N::ABRUNDEN, "-0,3334"},
        {{0, 1}, 2, true, N::AUFRUNDEN, "+0,00"},
        {{-5, 2}, 0, false, N::RUNDUNG{17}, "-3"},
        {{9999, 1000}, 2, false, N::KAUFMAENNISCH, "10,00"},
        {{-1, 1000}, 2, false, N::KAUFMAENNISCH, "-0,00"},
        {{1250, 1}, -2, false, N::KAUFMAENNISCH, "1300"},
        {{2401, 2}, -2, false, N::AUFRUNDEN, "1300"},
        {{34, 1}, -2, false, N::KAUFMAENNISCH, "00"},
        {{-7, 1}, -32, false, N::VON_NULL_WEG, "-00000000000000000000000000000000"},
        {{1, 0}, 2, true, N::KAUFMAENNISCH, "-"},
    };
    // The sign is that of the unrounded number, and zero counts as positive. Rounding can carry
    // into a new digit: 9,999 becomes 10,00. Negative places round to hundreds and beyond, where a
    // result of zero leaves just the zeros: 34 gives "00". An unknown mode does not cut off, as
    // -2,5 becomes -3.
    for (auto const& [number, places, plusSign, rundung, text] : cases) {
        EXPECT_EQ(number.toString(places, plusSign, rundung), text) << held(number);
    }
    EXPECT_EQ(N(-5, 2).toString(), "-5/2");
    // Undefined but held as 0/1, so it prints as a number. The dash stands for a zero denominator.
    EXPECT_EQ(N("abc").toString(), "0");
    EXPECT_EQ(N::undefined.toString(), "-");
}

}  // namespace
