// Input: the year, a length to which the value's first character is repeated, the shape of a
// pattern of nested groups and alternatives, the value. Each of the formats judges it, and so does
// a text format with that pattern, on a thread with a small stack.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include <zelk/ZelkNumber.h>
#include <zelk/util/Text.h>
#include <zelk/zelkbasis/FeldFormatDatum.h>
#include <zelk/zelkbasis/FeldFormatDatumBereich.h>
#include <zelk/zelkbasis/FeldFormatEnumeration.h>
#include <zelk/zelkbasis/FeldFormatJa.h>
#include <zelk/zelkbasis/FeldFormatString.h>
#include <zelk/zelkbasis/FeldFormatZahl.h>

#include "fuzz/Fuzz.h"
#include "fuzz/felder.h"
#include "tests/support/SmallStack.h"

namespace zelk::fuzz {
namespace {

using namespace zelkbasis;
using namespace std::chrono;
using zelkutil::string2Int;

/// Values reach twice this length; up to it, a value of a shallow pattern is decided in any case.
constexpr std::size_t kLongValue = 8192;
constexpr year kFirstYear{1890};

/// The date that a text spells, by the calendar of the standard library.
std::optional<year_month_day> readDate(std::string_view text, std::string_view layout, int jahr) {
    auto const fits = [](char c, char wanted) {
        return zelkutil::isUpper(wanted) ? zelkutil::isDigit(c) : c == wanted;
    };
    if (!std::ranges::equal(text, layout, fits)) return std::nullopt;

    auto const part = [&](std::string_view letters, int absent) {
        auto const at = layout.find(letters);
        return at == layout.npos ? absent : string2Int(text.substr(at, letters.size()));
    };
    year_month_day const date{year(part("JJJJ", jahr / 100 * 100 + part("JJ", jahr % 100))),
                              month(static_cast<unsigned>(part("MM", 1))),
                              day(static_cast<unsigned>(part("TT", 1)))};
    return date.ok() && date.year() >= kFirstYear ? std::optional(date) : std::nullopt;
}

bool isRange(std::string_view text, std::string_view layout, int jahr) {
    auto const middle = layout.size() / 2;
    if (text.size() != layout.size() || text[middle] != layout[middle]) return false;
    auto const from = readDate(text.substr(0, middle), layout.substr(0, middle), jahr);
    auto const to = readDate(text.substr(middle + 1), layout.substr(0, middle), jahr);
    if (!from || !to || to < from) return false;
    return layout != "JJJJ/JJJJ" || (from->year() >= 1960y && to->year() <= year(jahr + 1) &&
                                     to->year() - from->year() <= years(1));
}

void checkValidNumber(FeldFormatZahl const& format, std::string const& wert) {
    require(wert.find_first_not_of("-,0123456789") == wert.npos, "a number has no other character");
    // A comma without a digit before it passes as an integer, and many digits overflow.
    auto const number = attempt([&] { return ZelkNumber(wert); });
    if (!number || wert.starts_with(',') || wert.starts_with("-,")) return;
    require(number->definiert, "a valid number has a value");
    require(*number != 0 || format.getNullErlaubt(), "a zero is allowed");
    require(!(*number < 0) || format.getVorzeichenModus() != "OhneVorzeichen", "a sign is allowed");
    auto const places = format.getAnzahlNachkommastellenBis();
    std::int64_t const unit = places == 0 ? 1 : places == 2 ? 100 : 10'000;
    require(*number == 0 || ZelkSafeInt(unit) % number->nenner == 0, "the places are allowed");
}

void checkValidEmail(std::string const& wert) {
    auto const parts = zelkutil::splitString(wert, "@");
    require(parts.size() == 2 && !parts[0].empty() && parts[1].find('.') != wert.npos &&
                wert.find("..") == wert.npos && std::ranges::none_of(wert, zelkutil::isControl),
            "an e-mail address has a name and a domain");
}

/// The verdict that a format must reach, where a few lines can tell it another way.
std::optional<bool> expected(FeldFormat const& format, std::string const& wert, int jahr) {
    if (auto const* datum = dynamic_cast<FeldFormatDatum const*>(&format)) {
        return readDate(wert, datum->getFormat(), jahr).has_value();
    }
    if (auto const* bereich = dynamic_cast<FeldFormatDatumBereich const*>(&format)) {
        return isRange(wert, bereich->getFormat(), jahr);
    }
    if (auto const* ja = dynamic_cast<FeldFormatJa const*>(&format)) {
        auto const* jaNein = dynamic_cast<FeldFormatJaNein const*>(ja);
        return wert == ja->getJaWert() || (jaNein != nullptr && wert == jaNein->getNeinWert());
    }
    if (auto const* liste = dynamic_cast<FeldFormatEnumeration const*>(&format)) {
        return liste->getWerte().contains(wert);
    }
    if (auto const* text = dynamic_cast<FeldFormatString const*>(&format);
        text != nullptr && text->getMuster() == "(a|b)*") {
        return wert.find_first_not_of("ab") == wert.npos;
    }
    return std::nullopt;
}

void check(test::FakeFeld const& feld, std::string const& wert, std::string const& jahr) {
    auto const& format = *feld.format.klon;
    auto const valid =
        attempt<std::out_of_range>([&] { return pruefe(format, wert, jahr).empty(); });
    require(valid.has_value() != (wert.empty() && format.isNumerisch()),
            "only the empty number throws");
    if (jahr.size() == 4 && zelkutil::isNumeric(jahr) && jahr >= "1900") {
        auto const verdict = expected(format, wert, string2Int(jahr));
        require(!verdict || verdict == valid, "a validator agrees with a second opinion");
    }
    if (valid != true) return;
    if (format.isNumerisch()) checkValidNumber(dynamic_cast<FeldFormatZahl const&>(format), wert);
    if (feld.name == "email01") checkValidEmail(wert);
}

/// A repetition of one to four letters as alternatives, some in groups of their own, within one to
/// twelve groups.
struct Shape {
    explicit Shape(std::uint32_t number)
        : depth(1 + number % 12), letters(std::string_view("abcd").substr(0, 1 + number / 12 % 4)) {
        auto const grouped = number / 48 % 2 == 1;
        std::string alternatives;
        for (char const letter : letters) {
            if (!alternatives.empty()) alternatives += '|';
            alternatives += grouped ? std::string{'(', letter, ')'} : std::string(1, letter);
        }
        pattern = std::string(depth, '(') + alternatives + std::string(depth, ')') + '*';
    }

    std::size_t depth;
    std::string_view letters;
    std::string pattern;
};

/// A value that does not match is refused. One that matches passes when it is short and its pattern
/// shallow; else the matcher may give up, and refuse it too.
void checkShape(Shape const& shape, std::string const& wert) {
    FeldFormatString const format(1, shape.pattern, 'H');
    auto const valid = pruefe(format, wert, "2012").empty();
    auto const matches = wert.find_first_not_of(shape.letters) == wert.npos;
    require(!valid || matches, "a value that does not match its pattern is refused");
    require(valid || !matches || shape.depth > 2 || wert.size() > kLongValue,
            "a short value that matches a shallow pattern passes");
}

}  // namespace

void run(Input input) {
    auto const jahr = input.text();
    auto const length = static_cast<std::size_t>(input.number()) % (2 * kLongValue);
    Shape const shape(static_cast<std::uint32_t>(input.number()));
    auto wert = input.rest();
    if (!wert.empty()) wert = zelkutil::formatLeft(wert, length, wert.front());
    test::runOnStack([&] {
        for (auto const& feld : felder()) check(feld, wert, jahr);
        checkShape(shape, wert);
    });
}

}  // namespace zelk::fuzz
