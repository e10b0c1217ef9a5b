/*
 * Turns number texts into fractions and fractions back into text. The constructor feeds the
 * characters before a percent sign to a Scanner and hands the signed result to assign, with a flag
 * for bad characters. Writing starts from zaehler and nenner, where a nenner of 0 means no value.
 * The rounded form works on the magnitude alone and puts the sign in front at the end, so the
 * rounding helpers expect a numerator that is not negative.
 */
#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include <zelk/ZelkNumber.h>
#include <zelk/util/Text.h>

namespace {

using zelk::zelkutil::int642String;

constexpr char const* kNoValue = "-";
// Above this count withZeros returns bare zeros before it forms a power of ten.
constexpr std::size_t kMaxRoundedZeros = 31;

/// Takes the characters of a number text one by one. It goes on behind a bad one.
struct Scanner {
    enum class State { Start, Integer, Fraction, Denominator };

    // Digits build one numerator across the comma, and each digit behind the comma multiplies the
    // denominator by ten: "12,5" becomes 125/10. Behind a slash they build the denominator
    // instead.
    void takeDigit(int digit) {
        if (state == State::Denominator) {
            denominator = denominator * 10 + digit;
            return;
        }
        numerator = numerator * 10 + digit;
        if (state == State::Fraction) denominator *= 10;
        if (state == State::Start) state = State::Integer;
    }

    /// @return whether the character may stand here.
    bool takeOther(char c) {
        if (state == State::Start) {
            // A minus sticks, so a plus or a space after it does not make the number positive
            // again.
            negative = negative || c == '-';
            return c == ' ' || c == '+' || c == '-';
        }
        // Behind a comma or a slash only digits may follow; even a space is refused there.
        if (state != State::Integer) return false;
        if (c == ',') {
            state = State::Fraction;
        } else if (c == '/') {
            state = State::Denominator;
            // The initial 1 must go, or "3/4" would read as 3/14.
            denominator = 0;
        }
        // A changed state means that a comma or slash was just taken. Spaces and points between
        // integer digits are skipped, so "1.234" reads as 1234.
        return state != State::Integer || c == ' ' || c == '.';
    }

    State state = State::Start;
    ZelkSafeInt numerator = 0;
    ZelkSafeInt denominator = 1;
    bool negative = false;
};

/// The part of a magnitude below the last place written, against one unit of that place.
enum class Dropped { Nothing, BelowHalf, HalfOrMore };

// Expects rest from 0 up to below unit. Comparing with unit - rest avoids doubling rest, which
// could grow past unit. Exactly half, such as 5 of 10, counts as HalfOrMore.
Dropped droppedPart(ZelkSafeInt rest, ZelkSafeInt unit) {
    if (rest == 0) return Dropped::Nothing;
    return rest < unit - rest ? Dropped::BelowHalf : Dropped::HalfOrMore;
}

// Decides on the magnitude, so the directed modes need the sign: AUFRUNDEN turns 2,1 into 3 but
// leaves -2,1 at -2, and ABRUNDEN does the reverse. Modes not listed round half away from zero.
struct Rounding {
    [[nodiscard]] bool raisesMagnitude(Dropped dropped) const {
        if (dropped == Dropped::Nothing) return false;
        switch (mode) {
        case ZelkNumber::AUFRUNDEN: return !negative;
        case ZelkNumber::ABRUNDEN: return negative;
        case ZelkNumber::VON_NULL_WEG: return true;
        case ZelkNumber::ABSCHNEIDEN: return false;
        default: return dropped == Dropped::HalfOrMore;
        }
    }

    ZelkNumber::RUNDUNG mode;
    bool negative;
};

/// Adds one unit of the last place.
/// @return whether the carry ran through all the digits.
bool increment(std::string& digits) {
    auto const raised =
        std::find_if(digits.rbegin(), digits.rend(), [](char c) { return c != '9'; });
    std::fill(digits.rbegin(), raised, '0');
    // Empty digits also end here, so that rounding to no decimals carries straight into the
    // integer.
    if (raised == digits.rend()) return true;
    ++*raised;
    return false;
}

// Long division, one digit per place: 1/8 with two places gives the digits 12 and a rest of 4
// against 8, which rounds half up to "0,13".
std::string withDecimals(ZelkNumber const& magnitude, std::size_t places, Rounding rounding) {
    auto const denominator = magnitude.nenner;
    auto integer = magnitude.zaehler / denominator;
    auto rest = magnitude.zaehler % denominator;
    std::string decimals(places, '0');
    for (char& digit : decimals) {
        rest *= 10;
        digit = static_cast<char>('0' + (rest / denominator).value());
        rest = rest % denominator;
    }
    // increment changes the decimals and runs only if the rounding raises. With two places
    // 1999/1000 has the decimals 99, which turn to 00 and carry, giving "2,00".
    if (rounding.raisesMagnitude(droppedPart(rest, denominator)) && increment(decimals)) ++integer;
    return int642String(integer.value()) + (places > 0 ? "," : "") + decimals;
}

std::string withZeros(ZelkNumber const& magnitude, std::size_t count, Rounding rounding) {
    std::string zeros(count, '0');
    if (count > kMaxRoundedZeros) return zeros;

    ZelkSafeInt unit = 1;
    for (std::size_t i = 0; i < count; ++i) unit *= 10;
    auto const integer = magnitude.zaehler / magnitude.nenner;
    // A fraction below the integer can never reach half of a unit of ten or more, but it must
    // still count as something dropped: with VON_NULL_WEG and two zeros, 100,5 becomes 200.
    auto const decimals =
        magnitude.zaehler % magnitude.nenner == 0 ? Dropped::Nothing : Dropped::BelowHalf;
    auto units = integer / unit;
    // std::max relies on the order of the enumerators in Dropped, from nothing to the largest
    // part.
    if (rounding.raisesMagnitude(std::max(droppedPart(integer % unit, unit), decimals))) ++units;
    return units == 0 ? zeros : int642String(units.value()) + zeros;
}

}  // namespace

ZelkNumber::ZelkNumber(std::string_view text) {
    auto const percent = text.find('%');
    Scanner scanner;
    bool wellFormed = true;
    for (char const c : text.substr(0, percent)) {
        if (zelk::zelkutil::isDigit(c)) {
            scanner.takeDigit(c - '0');
        } else if (!scanner.takeOther(c)) {
            wellFormed = false;
        }
    }
    // Scaling the denominator keeps the value exact: "12,5%" becomes 125/1000. Text behind the
    // first percent sign is not read.
    if (percent != std::string_view::npos) scanner.denominator *= 100;
    assign(scanner.negative ? -scanner.numerator : scanner.numerator, scanner.denominator,
           wellFormed);
}

std::string ZelkNumber::toString() const {
    if (nenner == 0) return kNoValue;
    auto const numerator = int642String(zaehler.value());
    return nenner == 1 ? numerator : numerator + '/' + int642String(nenner.value());
}

std::string ZelkNumber::toString(int places, bool plusSign, RUNDUNG rundung) const {
    if (nenner == 0) return kNoValue;
    Rounding const rounding{rundung, zaehler < 0};
    auto const magnitude = ZelkNumber(*this).abs();
    // Widened first, because the magnitude of the lowest int does not fit into an int.
    auto const count = static_cast<std::size_t>(std::abs(std::int64_t{places}));
    auto const digits = (places < 0 ? withZeros : withDecimals)(magnitude, count, rounding);
    if (rounding.negative) return '-' + digits;
    return plusSign ? '+' + digits : digits;
}
