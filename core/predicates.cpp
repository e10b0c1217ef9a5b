/*
 * Checks the outward form of tax identifiers by consuming a text from the front, run by run, each
 * run being a number of characters that must pass one test. The two identifier checks differ only
 * in the layout that they hand over; neither computes a check digit.
 */
#include <algorithm>
#include <initializer_list>
#include <string_view>

#include <zelk/predicates.h>
#include <zelk/util/Text.h>

namespace {

using zelk::zelkutil::isDigit;

/// So many characters in a row that pass one test.
struct Run {
    std::size_t size;
    bool (*test)(char);
};

bool beginsWithLayout(std::string_view text, std::initializer_list<Run> layout) {
    for (auto const& [size, test] : layout) {
        // The length is tested first, since `substr` would cut a short text silently: "1234" would
        // then pass as eight digits.
        if (text.size() < size || !std::ranges::all_of(text.substr(0, size), test)) return false;
        text.remove_prefix(size);
    }
    return true;
}

bool isKleinbuchstabeA_Z(char c) {
    return zelk::zelkutil::isLower(c);
}

bool isBuchstabe(char c) {
    return isGrossbuchstabeA_Z(c) || isKleinbuchstabeA_Z(c);
}

}  // namespace

bool isGrossbuchstabeA_Z(char c) {
    return zelk::zelkutil::isUpper(c);
}

bool isGrossbuchstabeA_L(char c) {
    return c >= 'A' && c <= 'L';
}

bool isSozialversicherungZulagenNummer(std::string const& text) {
    // Twelve characters, such as "12345678a123"; the letter may be of either case.
    return beginsWithLayout(text, {{8, isDigit}, {1, isBuchstabe}, {3, isDigit}});
}

bool iseTIN(std::string const& text) {
    return beginsWithLayout(text, {{8, isGrossbuchstabeA_Z},
                                   {2, isDigit},
                                   {1, isGrossbuchstabeA_L},
                                   {2, isDigit},
                                   {1, isGrossbuchstabeA_Z}});
}
