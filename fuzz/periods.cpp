// Input: a format, a period text.

#include <algorithm>

#include <zelk/Veranlagungszeitraum.h>

#include "fuzz/Fuzz.h"

namespace zelk::fuzz {
namespace {

using Art = Veranlagungszeitraum::Art;

/// Writes the numbers of a period into a format, each from its last digit to its first.
std::string print(Veranlagungszeitraum vz, std::string format) {
    // A format with fewer than four Y has no room for the century, so it is taken off first: 1998
    // leaves 98 and 2011 leaves 11. The period is a copy, so the caller's stays whole.
    if (std::ranges::count(format, 'Y') < 4) vz.jahr -= vz.jahr < 2000 ? 1900 : 2000;
    for (auto c = format.rbegin(); c != format.rend(); ++c) {
        if (!zelkutil::isUpper(*c)) continue;
        // The reference lets each letter use up one digit of its number. With "YYYYMM", 2011 and
        // month 3, the walk from the back writes 3, 0, 1, 1, 0, 2. Any capital other than Y and T
        // draws on the month.
        auto& number = *c == 'Y' ? vz.jahr : *c == 'T' ? vz.tag : vz.monat;
        *c = static_cast<char>('0' + number % 10);
        number /= 10;
    }
    return format;
}

}  // namespace

void run(Input input) {
    auto const format = input.text();
    auto const text = input.rest();
    auto const vz = Veranlagungszeitraum::ausText(text, format);
    Veranlagungszeitraum const fromNumber(zelkutil::string2Int(text), format.c_str());
    require(vz.text == text, "a period keeps its text");
    require(vz.parseFehler == (vz.art == Art::Ungueltig), "a failure shows in both members");
    require(vz.compare(fromNumber) == -fromNumber.compare(vz), "the order is antisymmetric");
    // The checks above hold for failed periods too; those below need real numbers.
    if (vz.parseFehler) return;

    require(vz.jahr >= 1000, "a year has its century");
    require((vz.art == Art::Jahr) == (vz.quartal == Veranlagungszeitraum::kOhneQuartal),
            "all but a whole year lies in a quarter");
    require(Veranlagungszeitraum::ausText(print(vz, format), format) == vz,
            "a printed period parses back");
    // Nine digits reach at most 999999999, which fits a 32-bit int; ten could pass 2147483647.
    if (zelkutil::isNumeric(text) && text.size() < 10) {
        require(!fromNumber.parseFehler && fromNumber == vz, "a number reads as its text does");
    }
}

}  // namespace zelk::fuzz
