#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <ostream>

#include <zelk/util/Text.h>
#include <zelk/util/ZelkException.h>
#include <zelk/util/threeWay.h>

#include "platform/util/Immortal.h"

namespace zelk::zelkutil {
namespace {

std::string_view withoutSign(std::string_view number) {
    if (number.starts_with('+') || number.starts_with('-')) number.remove_prefix(1);
    return number;
}

std::string transformed(std::string_view text, char (*transform)(char)) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), transform);
    return result;
}

std::string filling(std::string_view text, std::size_t width, char fill) {
    std::string result(width - std::min(width, text.size()), fill);
    return result;
}

}  // namespace

std::string const& LEERER_STRING() {
    return immortal<std::string>();
}

int compareIgnoreCase(std::string_view a, std::string_view b) {
    auto const order = std::lexicographical_compare_three_way(
        a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return static_cast<unsigned char>(lowerCase(x)) <=>
                   static_cast<unsigned char>(lowerCase(y));
        });
    return threeWay(order);
}

bool isVorneHintenBlank(std::string_view wert) {
    auto const kern = trimmed(wert);
    return !kern.empty() && kern.size() != wert.size();
}

bool isPositivVorz(std::string_view wert) {
    return wert.starts_with('+');
}

bool isFuehrendeNull(std::string_view wert, char /*formatkennzeichen*/) {
    auto const betrag = withoutSign(wert);
    return betrag.size() > 1 && betrag[0] == '0' && isDigit(betrag[1]);
}

std::string int2String(std::int32_t number) {
    return std::to_string(number);
}

std::string long2String(std::int32_t number) {
    return std::to_string(number);
}

std::string int642String(std::int64_t number) {
    return std::to_string(number);
}

std::int32_t string2Int(std::string_view text) {
    using Limits = std::numeric_limits<std::int32_t>;
    text = trimmed(text, " \t\n\v\f\r");
    std::int64_t const sign = text.starts_with('-') ? -1 : 1;
    std::int64_t number = 0;
    for (char const c : withoutSign(text)) {
        if (!isDigit(c)) break;
        number =
            std::clamp<std::int64_t>(number * 10 + sign * (c - '0'), Limits::min(), Limits::max());
    }
    return static_cast<std::int32_t>(number);
}

std::int32_t string2Long(std::string_view text) {
    return string2Int(text);
}

std::uint64_t konvertiereHexStringInUInt64(std::string_view hex) {
    std::uint64_t number = 0;
    std::from_chars(hex.begin(), hex.end(), number, 16);
    return number;
}

std::string konvertiereUInt64InString(std::uint64_t number, std::string_view alphabet) {
    if (alphabet.size() < 2) throw exception::ZelkException("Das Alphabet ist zu kurz.");
    std::string digits;
    do {
        digits += alphabet[number % alphabet.size()];
        number /= alphabet.size();
    } while (number != 0);
    return {digits.rbegin(), digits.rend()};
}

std::string tolower(std::string_view text) {
    return transformed(text, lowerCase);
}

std::string toupper(std::string_view text) {
    return transformed(text, upperCase);
}

std::string trim(std::string_view text, std::string_view set) {
    return std::string(trimmed(text, set));
}

std::string removeRight(std::string_view text, std::size_t count) {
    text.remove_suffix(std::min(count, text.size()));
    return std::string(text);
}

std::string removeSpecialChars(std::string_view text, char unwanted) {
    std::string result(text);
    std::erase(result, unwanted);
    return result;
}

std::string replacePattern(std::string_view text, std::string_view pattern,
                           std::string_view replacement) {
    std::string result;
    for (auto const& piece : splitString(text, pattern)) result.append(piece).append(replacement);
    result.resize(result.size() - replacement.size());
    return result;
}

std::vector<std::string> splitString(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    while (!separator.empty()) {
        auto const end = text.find(separator);
        if (end == std::string_view::npos) break;
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string extractLeftToken(std::string& text, char separator) {
    auto token = text.substr(0, text.find(separator));
    text.erase(0, token.size() + 1);
    return token;
}

std::string formatLeft(std::string_view text, std::size_t width, char fill) {
    return filling(text, width, fill).append(text);
}

std::string formatRight(std::string_view text, std::size_t width, char fill) {
    return std::string(text) + filling(text, width, fill);
}

std::string formatNumeric(std::string_view digits, std::size_t width) {
    return formatLeft(digits, width, '0');
}

void writeFormatted(std::ostream& stream, std::string_view text, std::size_t width, char fill) {
    auto const field = formatLeft(text, width, fill);
    stream.write(field.data(), std::ssize(field));
}

std::string getFormattedString(std::size_t max, char const* format, ...) {
    std::string text(max, '\0');
    std::va_list arguments;
    va_start(arguments, format);
    int const length = std::vsnprintf(text.data(), max + 1, format, arguments);
    va_end(arguments);
    text.resize(std::min(max, static_cast<std::size_t>(std::max(length, 0))));
    return text;
}

}  // namespace zelk::zelkutil
