// Input: decimal places, two number texts.

#include <cstdlib>
#include <limits>

#include <zelk/ZelkNumber.h>

#include "fuzz/Fuzz.h"

namespace zelk::fuzz {
namespace {

/// A printed number is as long as its places ask for, so more of them only cost time.
constexpr int kMaxPlaces = 40;

// Empty when the constructor throws, which is different from a number that parses but is not
// `definiert`.
std::optional<ZelkNumber> parse(std::string const& text) {
    return attempt([&] { return ZelkNumber(text); });
}

void checkFraction(ZelkNumber const& number) {
    require(number.nenner > 0, "a defined number has a positive denominator");
    // 6/4 has to be stored as 3/2. The sign belongs to the numerator, as the denominator is
    // positive.
    require(ZelkNumber::ggT(number.zaehler, number.nenner) <= 1, "a number is reduced");
    // The digits of the least integer overflow before its sign applies.
    if (number.zaehler == std::numeric_limits<std::int64_t>::min()) return;
    // An empty optional equals no number, so a refused text fails here as well.
    require(parse(number.toString()) == number, "a printed fraction parses back");
}

/// Ten to the power of minus `places`.
ZelkNumber lastPlace(int places) {
    ZelkNumber unit(1, 1);
    // Two places give 1/100, minus two give 100. From 19 places on, the power of ten no longer
    // fits 64 bits, which ends the check through untilOverflow.
    for (int i = 0; i < std::abs(places); ++i) unit = places < 0 ? unit * 10 : unit / 10;
    return unit;
}

void checkRounding(ZelkNumber const& number, int places) {
    auto const rounded = [&](ZelkNumber::RUNDUNG rundung) {
        return ZelkNumber(number.toString(places, places % 2 == 0, rundung));
    };
    auto const below = rounded(ZelkNumber::ABRUNDEN);
    auto const above = rounded(ZelkNumber::AUFRUNDEN);
    auto const unit = lastPlace(places);
    bool const exact = below == number && above == number;
    require(below.definiert && above.definiert, "a rounded number parses back");
    // 1.25 at one place lies between 1.2 and 1.3, which are 0.1 apart. A number that needs no
    // rounding equals both neighbours.
    require(exact || (below < number && number < above && above - below == unit),
            "rounding down and up gives the two neighbours");

    // Below zero the sides swap: for -1.25, `inner` is -1.2 and `outer` is -1.3.
    auto const& inner = number < 0 ? above : below;
    auto const& outer = number < 0 ? below : above;
    require(rounded(ZelkNumber::ABSCHNEIDEN) == inner, "cutting goes toward zero");
    require(rounded(ZelkNumber::VON_NULL_WEG) == outer, "rounding away goes away from zero");
    // The strict < sends a tie outward, so 1.25 becomes 1.3 and -1.25 becomes -1.3.
    require(rounded(ZelkNumber::KAUFMAENNISCH) ==
                ((number - inner).abs() < (outer - number).abs() ? inner : outer),
            "commercial rounding takes the nearer neighbour, and of two the outer");
}

void checkArithmetic(ZelkNumber const& a, ZelkNumber const& b) {
    require((a < b) + (a == b) + (a > b) == 1, "two numbers have exactly one order");
    require((a < b) == (a - b < 0), "the order is the sign of the difference");
    checkFraction(a + b);
    require(a + b - b == a, "subtracting undoes adding");
    checkFraction(a * b);
    // Division by zero has to return an undefined number.
    require(b == 0 ? !(a / b).definiert : a * b / b == a, "dividing undoes multiplying");
}

/// Any step may leave the 64-bit range.
void untilOverflow(auto const& check) {
    // The comma gives the void check a value for `attempt` to return.
    attempt([&] { return check(), true; });
}

}  // namespace

void run(Input input) {
    // The remainder keeps the sign, so a negative number asks for rounding before the decimal
    // point.
    int const places = input.number() % kMaxPlaces;
    auto const a = parse(input.text());
    auto const b = parse(input.rest());
    if (!a || !b) return;

    // Comes before the return below, because undefined terms are part of this rule; the later
    // checks need defined numbers.
    untilOverflow([&] {
        require((*a + *b).definiert == (a->definiert && b->definiert),
                "a sum is defined when both its terms are");
    });
    if (!a->definiert || !b->definiert) return;
    checkFraction(*a);
    // Wrapped apart from the arithmetic, so that an overflow in rounding does not skip the check
    // after it.
    untilOverflow([&] { checkRounding(*a, places); });
    untilOverflow([&] { checkArithmetic(*a, *b); });
}

}  // namespace zelk::fuzz
