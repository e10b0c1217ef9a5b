/*
 * Calculates with fractions of 64-bit integers and a flag that tells whether the value is defined.
 * Arithmetic between two fractions ends in assign, which moves the sign to the numerator, marks a
 * zero denominator as undefined and has kuerzen reduce the result. An undefined operand makes the
 * result undefined, so that state carries through a chain of operations. Comparisons multiply
 * crosswise in 128 bits and need no reduced fractions.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>

#include <zelk/ZelkNumber.h>

namespace {

/// Holds the product of any two 64-bit integers.
__extension__ using Int128 = __int128;

constexpr std::int64_t kDoubleDenominator = 10'000;
// 2^63 is the first double above the range of a signed 64-bit integer.
constexpr double kInt64Limit = 0x1p63;

/// Unsigned, because the least integer has no positive counterpart.
std::uint64_t magnitude(ZelkSafeInt number) {
    auto const bits = static_cast<std::uint64_t>(number.value());
    return number < 0 ? -bits : bits;
}

/// Stein's algorithm, for arguments other than 0. It gains only a bit or two a round, so one
/// remainder first brings a large amount down to the size of its small denominator.
std::uint64_t binaryGcd(std::uint64_t a, std::uint64_t b) {
    // b must not be 0. If it divides a, the loop below is skipped and b comes back unchanged.
    a %= b;
    // Twos shared by both numbers are set aside and restored at the end; the others cannot be part
    // of the result. For 12 and 18 one shared two is kept, b becomes 9, the loop ends with 3, and
    // 3 << 1 gives 6.
    int const commonTwos = std::countr_zero(a | b);
    b >>= std::countr_zero(b);
    while (a != 0) {
        a >>= std::countr_zero(a);
        auto const smaller = std::min(a, b);
        // Both numbers are odd here, so the difference is even and the next round can shift again.
        a = std::max(a, b) - smaller;
        b = smaller;
    }
    return b << commonTwos;
}

}  // namespace

// Initialised at compile time, so constructors of static objects elsewhere can already use it.
constinit ZelkNumber const ZelkNumber::undefined{NoValue{}};

ZelkNumber const& ZelkNumber::getUndefined() {
    return undefined;
}

ZelkNumber::ZelkNumber(ZelkSafeInt numerator, ZelkSafeInt denominator) {
    assign(numerator, denominator, true);
}

ZelkNumber::ZelkNumber(ZelkNumber const& other)
    : zaehler(other.zaehler),
      nenner(other.nenner),
      gekuerzt(other.gekuerzt),
      definiert(other.definiert) {
    kuerzen(false);
}

ZelkNumber& ZelkNumber::operator=(ZelkNumber const& other) {
    zaehler = other.zaehler;
    nenner = other.nenner;
    gekuerzt = other.gekuerzt;
    definiert = other.definiert;
    kuerzen(false);
    return *this;
}

ZelkNumber::ZelkNumber(double value) : ZelkNumber(NoValue{}) {
    // Keeps four decimal places. Adding half a unit with the value's sign makes the truncating
    // cast round to nearest: 0.33333 gives 3333.8 and so 3333/10000, and -1.25 gives -12500.5 and
    // so -5/4.
    double const shifted = value * kDoubleDenominator + std::copysign(0.5, value);
    // NaN fails this comparison as well, so it stays undefined like an infinite or too large
    // value.
    if (std::abs(shifted) < kInt64Limit) {
        assign(static_cast<std::int64_t>(shifted), kDoubleDenominator, true);
    }
}

ZelkNumber& ZelkNumber::assign(ZelkSafeInt numerator, ZelkSafeInt denominator, bool defined) {
    // The comparisons rely on a denominator that is not negative: 3/-6 becomes -3/6 here and then
    // -1/2.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    zaehler = numerator;
    nenner = denominator;
    definiert = defined && denominator != 0;
    // Reduction is forced because gekuerzt may still be set from the values just replaced.
    kuerzen(true);
    return *this;
}

void ZelkNumber::kuerzen(bool force) const {
    if (gekuerzt && !force) return;
    // For a numerator or denominator of 0, ggT returns 0 and nothing is divided, so 0/5 keeps its
    // 5.
    if (auto const divisor = nenner == 1 ? nenner : ggT(zaehler, nenner); divisor > 1) {
        zaehler /= divisor;
        nenner /= divisor;
    }
    gekuerzt = true;
}

ZelkSafeInt ZelkNumber::ggT(ZelkSafeInt a, ZelkSafeInt b) {
    if (a == 0 || b == 0) return 0;
    ZelkSafeInt const divisor = static_cast<std::int64_t>(binaryGcd(magnitude(a), magnitude(b)));
    // Only 2^63 comes out negative, and negating that reports the overflow.
    return divisor < 0 ? -divisor : divisor;
}

ZelkSafeInt ZelkNumber::kgV(ZelkSafeInt a, ZelkSafeInt b) {
    if (a == 0 || b == 0) return 0;
    // Dividing before multiplying keeps the intermediate value small: for 4 and 6 it is 4 / 2 * 6
    // = 12.
    auto const multiple = a / ggT(a, b) * b;
    return multiple < 0 ? -multiple : multiple;
}

ZelkNumber& ZelkNumber::addOrSubtract(ZelkNumber const& other, auto operation) {
    bool const defined = definiert && other.definiert;
    if (nenner == other.nenner) return assign(operation(zaehler, other.zaehler), nenner, defined);

    auto const divisor = ggT(nenner, other.nenner);
    // The divisor is 0 only when one of the denominators is, so there is no value to compute.
    if (divisor == 0) return assign(zaehler, 0, false);
    // Each fraction is extended to the least common denominator. For 1/4 + 1/6 the divisor is 2
    // and the factors are 3 and 2, which gives (3 + 2) / 12.
    auto const ownFactor = other.nenner / divisor;
    auto const otherFactor = nenner / divisor;
    return assign(operation(zaehler * ownFactor, other.zaehler * otherFactor), nenner * ownFactor,
                  defined);
}

ZelkNumber& ZelkNumber::operator+=(ZelkNumber const& other) {
    return addOrSubtract(other, std::plus());
}

ZelkNumber& ZelkNumber::operator-=(ZelkNumber const& other) {
    return addOrSubtract(other, std::minus());
}

ZelkNumber& ZelkNumber::operator*=(ZelkNumber const& other) {
    return assign(zaehler * other.zaehler, nenner * other.nenner, definiert && other.definiert);
}

ZelkNumber& ZelkNumber::operator/=(ZelkNumber const& other) {
    // Dividing by a fraction worth 0 puts 0 into the denominator, which assign marks as undefined.
    // A negative divisor makes the denominator negative, and assign turns the signs round.
    return assign(zaehler * other.nenner, nenner * other.zaehler, definiert && other.definiert);
}

ZelkNumber ZelkNumber::operator+(ZelkNumber const& other) const {
    return ZelkNumber(*this) += other;
}

ZelkNumber ZelkNumber::operator-(ZelkNumber const& other) const {
    return ZelkNumber(*this) -= other;
}

ZelkNumber ZelkNumber::operator*(ZelkNumber const& other) const {
    return ZelkNumber(*this) *= other;
}

ZelkNumber ZelkNumber::operator/(ZelkNumber const& other) const {
    return ZelkNumber(*this) /= other;
}

ZelkNumber ZelkNumber::operator+(ZelkSafeInt integer) const {
    ZelkNumber sum = *this;
    // Only the numerator changes, as in 1/4 + 2 = (1 + 4 * 2) / 4 = 9/4; whether the sum is
    // defined comes with the copy.
    sum.zaehler += nenner * integer;
    return sum;
}

ZelkNumber ZelkNumber::operator-(ZelkSafeInt integer) const {
    ZelkNumber difference = *this;
    difference.zaehler -= nenner * integer;
    return difference;
}

ZelkNumber ZelkNumber::operator*(ZelkSafeInt integer) const {
    return *this * ZelkNumber(integer, 1);
}

ZelkNumber ZelkNumber::operator/(ZelkSafeInt integer) const {
    return *this / ZelkNumber(integer, 1);
}

bool ZelkNumber::operator==(ZelkNumber const& other) const noexcept {
    // A defined number never equals an undefined one. Values count and not their form, so 0/5
    // equals 0/1.
    return definiert == other.definiert && !(*this < other) && !(other < *this);
}

bool ZelkNumber::operator<(ZelkNumber const& other) const noexcept {
    // Without a denominator there is no order, so the answer is false both ways round.
    if (nenner == 0 || other.nenner == 0) return false;
    // As neither denominator is negative, multiplying crosswise keeps the direction: 1/3 < 1/2
    // because 1 * 2 < 1 * 3.
    return Int128{zaehler.value()} * other.nenner.value() <
           Int128{other.zaehler.value()} * nenner.value();
}

bool ZelkNumber::operator>(ZelkNumber const& other) const noexcept {
    return other < *this;
}

bool ZelkNumber::operator==(ZelkSafeInt integer) const noexcept {
    return *this == ZelkNumber(integer, 1);
}

bool ZelkNumber::operator<(ZelkSafeInt integer) const noexcept {
    return *this < ZelkNumber(integer, 1);
}

bool ZelkNumber::operator>(ZelkSafeInt integer) const noexcept {
    return *this > ZelkNumber(integer, 1);
}

ZelkNumber& ZelkNumber::abs() {
    // Changes the object itself. The numerator alone carries the sign, so the denominator needs no
    // look.
    if (zaehler < 0) zaehler = -zaehler;
    return *this;
}
