/*
 * Compares ZelkNumber with exact fractions of unbounded integers on random operands. An Operand
 * carries one value in both forms; an operation is applied to both, and the results must agree.
 * Rounding and text output are rebuilt here from their definitions, without using ZelkNumber's own
 * code. Each test gets a new fixture and with it a generator seeded with 1, so a test's numbers do
 * not depend on the others that run.
 */
#include <random>

#include <boost/multiprecision/cpp_int.hpp>
#include <gtest/gtest.h>

#include <zelk/ZelkNumber.h>
#include <zelk/util/ZelkException.h>

namespace {

namespace mp = boost::multiprecision;
using Integer = mp::number<mp::cpp_int_backend<>, mp::et_off>;
using Exact = mp::number<mp::cpp_rational_backend, mp::et_off>;

constexpr int kRounds = 2000;
constexpr int kAllBits = 63;
/// Operands of this size overflow in no operation.
constexpr int kSafeBits = 31;

struct Operand {
    ZelkNumber ours;
    Exact exact;
};

class ZelkNumberCrossCheck : public testing::Test {
protected:
    /// Every length is equally likely, so that ties and common factors come up as well as extremes.
    std::int64_t magnitude(int maxBits) {
        // Picks a length from 1 to maxBits and keeps that many top bits of the next draw; 3 bits
        // give 0 to 7. With at most 63 bits the shift lies between 1 and 63 and the result fits
        // the signed type.
        auto const bits = 1 + random_() % static_cast<unsigned>(maxBits);
        return static_cast<std::int64_t>(random_() >> (64 - bits));
    }
    std::int64_t integer(int maxBits) { return magnitude(maxBits) * (random_() % 2 == 0 ? 1 : -1); }
    Operand operand(int maxBits) {
        auto const numerator = integer(maxBits);
        // A drawn 0 becomes 1, so operands are defined. The numerator may still be 0, which is why
        // callers check before they divide.
        auto const denominator = std::max<std::int64_t>(magnitude(maxBits), 1);
        return {{numerator, denominator}, Exact(numerator) / denominator};
    }

private:
    std::mt19937_64 random_{1};
};

Exact exactOf(ZelkNumber const& number) {
    EXPECT_TRUE(number.definiert);
    return Exact(number.zaehler.value()) / number.nenner.value();
}

// The function objects are deduced as the variants without a fixed type, so one and the same
// object can add two ZelkNumbers, two exact values or a mixed pair. Callers switch division off
// for a zero divisor, for which the exact side has no value.
void forEachOperation(bool withDivision, auto check) {
    check(std::plus());
    check(std::minus());
    check(std::multiplies());
    if (withDivision) check(std::divides());
}

Integer floorOf(Exact const& value) {
    Integer const truncated = numerator(value) / denominator(value);
    // Integer division cuts toward zero: -5/2 gives -2, which lies above the value and is lowered
    // to -3.
    return truncated > value ? truncated - 1 : truncated;
}

// The modes that treat both signs alike work on the absolute value and put the sign back: -5/2
// becomes 5/2 + 1/2 = 3 and then -3. AUFRUNDEN and ABRUNDEN go up and down on the number line
// instead, so they give -2 and -3.
Integer rounded(Exact const& value, ZelkNumber::RUNDUNG rundung) {
    switch (rundung) {
    case ZelkNumber::KAUFMAENNISCH: return value.sign() * floorOf(abs(value) + Exact(1) / 2);
    case ZelkNumber::AUFRUNDEN: return -floorOf(-value);
    case ZelkNumber::ABRUNDEN: return floorOf(value);
    case ZelkNumber::VON_NULL_WEG: return value.sign() * -floorOf(-abs(value));
    default: return value.sign() * floorOf(abs(value));
    }
}

std::string decimalText(Exact const& value, int places, ZelkNumber::RUNDUNG rundung) {
    auto const count = static_cast<unsigned>(std::abs(places));
    Integer const power = pow(Integer(10), count);
    Integer const units = abs(rounded(places < 0 ? value / power : value * power, rundung));
    // The sign comes from the value before rounding, so -1/1000 with two places is written
    // "-0,00".
    std::string const sign = value < 0 ? "-" : "";
    if (places < 0) return sign + (units == 0 ? "" : units.str()) + std::string(count, '0');
    if (places == 0) return sign + units.str();
    // Adding the power keeps the leading zeros of the decimals. With two places, 105 units leave
    // 5, 100 + 5 is "105", and without its first digit "05" remains.
    return sign + (units / power).str() + ',' + (power + units % power).str().substr(1);
}

TEST_F(ZelkNumberCrossCheck, ArithmeticIsExactAndInLowestTerms) {
    for (int round = 0; round < kRounds; ++round) {
        // With 31 bits each cross product stays below 2^62 and the sum of two below 2^63, so an
        // exception here is an error.
        auto const a = operand(kSafeBits);
        auto const b = operand(kSafeBits);
        auto const n = integer(kSafeBits);
        forEachOperation(b.exact != 0, [&](auto operation) {
            ZelkNumber const ours = operation(a.ours, b.ours);
            Exact const exact = operation(a.exact, b.exact);
            EXPECT_EQ(exactOf(ours), exact) << a.exact << ", " << b.exact;
            // Zero is left out because it keeps the denominator it has.
            EXPECT_TRUE(exact == 0 || ours.nenner.value() == denominator(exact)) << ours.toString();
        });
        forEachOperation(n != 0, [&](auto operation) {
            EXPECT_EQ(exactOf(operation(a.ours, n)), operation(a.exact, n)) << a.exact << ", " << n;
        });
    }
}

TEST_F(ZelkNumberCrossCheck, LargeOperandsGiveTheExactResultOrThrow) {
    int overflows = 0;
    for (int round = 0; round < kRounds; ++round) {
        auto const a = operand(kAllBits);
        auto const b = operand(kAllBits);
        forEachOperation(b.exact != 0, [&](auto operation) {
            try {
                EXPECT_EQ(exactOf(operation(a.ours, b.ours)), operation(a.exact, b.exact));
            } catch (zelk::exception::ZelkException const&) {
                ++overflows;
            }
        });
    }
    // Makes sure that the operands did reach the limits; otherwise the test would pass without one
    // exception.
    EXPECT_GT(overflows, 0);
}

TEST_F(ZelkNumberCrossCheck, OrderIsExactOverTheWholeRange) {
    auto const order = [](auto const& a, auto const& b) {
        return std::tuple(a < b, a == b, b < a);
    };
    for (int round = 0; round < kRounds; ++round) {
        // Values of 3 bits make equal operands frequent, which random values of 63 bits hardly
        // ever are.
        int const bits = round % 2 == 0 ? kAllBits : 3;
        auto const a = operand(bits);
        auto const b = operand(bits);
        auto const n = integer(bits);
        EXPECT_EQ(order(a.ours, b.ours), order(a.exact, b.exact)) << a.exact << ", " << b.exact;
        EXPECT_EQ(std::tuple((a.ours < n), a.ours == n, a.ours > n), order(a.exact, Exact(n)))
            << a.exact << ", " << n;
    }
    // Closer together than any floating-point type resolves.
    EXPECT_LT(ZelkNumber(INT64_MAX - 2, INT64_MAX - 1), ZelkNumber(INT64_MAX - 1, INT64_MAX));
}

TEST_F(ZelkNumberCrossCheck, EveryModeRoundsAsItsDefinitionSays) {
    for (int round = 0; round < kRounds; ++round) {
        auto const a = operand(round % 2 == 0 ? 59 : 10);
        // Gives -7 to 7 places. The odd rounds use small operands, whose quotients often lie
        // exactly halfway between two results.
        int const places = static_cast<int>(integer(3));
        for (auto const rundung :
             {ZelkNumber::KAUFMAENNISCH, ZelkNumber::AUFRUNDEN, ZelkNumber::ABRUNDEN,
              ZelkNumber::VON_NULL_WEG, ZelkNumber::ABSCHNEIDEN}) {
            // Stops at the first difference, as one error could otherwise fill the output with up
            // to 10000 messages.
            ASSERT_EQ(a.ours.toString(places, false, rundung),
                      decimalText(a.exact, places, rundung))
                << a.exact << " to " << places << " places in mode " << rundung;
        }
    }
}

}  // namespace
