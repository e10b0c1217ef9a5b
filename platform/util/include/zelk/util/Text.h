#pragma once

/// @file
/// Functions on ISO-8859-15 texts. None depends on the locale: letters and digits are ASCII's.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include <zelk/util/export.h>

namespace zelk::zelkutil {

inline constexpr std::string_view kWhitespace = " \t\r\n";

[[nodiscard]] ZELKUTIL_EXPORT std::string const& LEERER_STRING();

/// A C text in which null counts as the empty text.
[[nodiscard]] constexpr std::string_view orEmpty(char const* text) {
    return text != nullptr ? text : "";
}

// Characters

[[nodiscard]] constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
[[nodiscard]] constexpr bool isUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
[[nodiscard]] constexpr bool isLower(char c) {
    return c >= 'a' && c <= 'z';
}
[[nodiscard]] constexpr bool isAlnum(char c) {
    return isDigit(c) || isUpper(c) || isLower(c);
}
[[nodiscard]] constexpr bool isControl(char c) {
    auto const byte = static_cast<unsigned char>(c);
    return byte < 0x20 || (byte >= 0x7F && byte < 0xA0);
}
[[nodiscard]] constexpr char lowerCase(char c) {
    return isUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}
[[nodiscard]] constexpr char upperCase(char c) {
    return isLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}

// Tests

/// Whether the text is one or more digits and nothing else.
[[nodiscard]] constexpr bool isNumeric(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return isDigit(c); });
}
[[nodiscard]] constexpr bool beginsWith(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix);
}
[[nodiscard]] constexpr bool endsWith(std::string_view text, std::string_view suffix) {
    return text.ends_with(suffix);
}

/// Compares the lower-cased texts as unsigned bytes.
/// @return -1, 0 or 1.
[[nodiscard]] ZELKUTIL_EXPORT int compareIgnoreCase(std::string_view a, std::string_view b);

/// Whether whitespace stands before or behind a value. Whitespace alone is no value, so false.
[[nodiscard]] ZELKUTIL_EXPORT bool isVorneHintenBlank(std::string_view wert);

/// Whether a number begins with "+".
[[nodiscard]] ZELKUTIL_EXPORT bool isPositivVorz(std::string_view wert);

/// Whether a number begins with a zero that it does not need: 007 and -05 do, 0 and 0,50 do not.
/// The answer is the same for every format letter.
[[nodiscard]] ZELKUTIL_EXPORT bool isFuehrendeNull(std::string_view wert, char formatkennzeichen);

// Numbers

[[nodiscard]] ZELKUTIL_EXPORT std::string int2String(std::int32_t number);
[[nodiscard]] ZELKUTIL_EXPORT std::string long2String(std::int32_t number);
[[nodiscard]] ZELKUTIL_EXPORT std::string int642String(std::int64_t number);

/// Reads as `atoi` does: whitespace, a sign, then digits up to the first other character; no digit
/// reads as 0. A number beyond 32 bits reads as the nearest limit.
[[nodiscard]] ZELKUTIL_EXPORT std::int32_t string2Int(std::string_view text);
[[nodiscard]] ZELKUTIL_EXPORT std::int32_t string2Long(std::string_view text);

/// Reads the leading hexadecimal digits, in either case; 0 when there are none or too many.
[[nodiscard]] ZELKUTIL_EXPORT std::uint64_t konvertiereHexStringInUInt64(std::string_view hex);

/// Writes a number with the alphabet's characters as digits, in the base of the alphabet's length.
/// @throws exception::ZelkException for an alphabet of fewer than two characters.
[[nodiscard]] ZELKUTIL_EXPORT std::string konvertiereUInt64InString(std::uint64_t number,
                                                                    std::string_view alphabet);

// Copies with changes

[[nodiscard]] ZELKUTIL_EXPORT std::string tolower(std::string_view text);
[[nodiscard]] ZELKUTIL_EXPORT std::string toupper(std::string_view text);

/// The part of the text that is left without the characters of the set at its ends.
[[nodiscard]] constexpr std::string_view trimmed(std::string_view text,
                                                 std::string_view set = kWhitespace) {
    auto const first = text.find_first_not_of(set);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(set) - first + 1);
}
/// As `trimmed`, but a copy.
[[nodiscard]] ZELKUTIL_EXPORT std::string trim(std::string_view text,
                                               std::string_view set = kWhitespace);

[[nodiscard]] ZELKUTIL_EXPORT std::string removeRight(std::string_view text, std::size_t count);
[[nodiscard]] ZELKUTIL_EXPORT std::string removeSpecialChars(std::string_view text, char unwanted);

/// Replaces every occurrence of a literal pattern, from the left; replacements are not searched.
[[nodiscard]] ZELKUTIL_EXPORT std::string replacePattern(std::string_view text,
                                                         std::string_view pattern,
                                                         std::string_view replacement);

// Splitting

/// The pieces between the separators, empty ones too: always one more than there are separators.
[[nodiscard]] ZELKUTIL_EXPORT std::vector<std::string> splitString(std::string_view text,
                                                                   std::string_view separator);

/// Cuts off and answers what stands before the first separator, or all; the separator is dropped.
ZELKUTIL_EXPORT std::string extractLeftToken(std::string& text, char separator);

// Layout. A text longer than the width stays whole.

/// Fills on the left.
[[nodiscard]] ZELKUTIL_EXPORT std::string formatLeft(std::string_view text, std::size_t width,
                                                     char fill);
/// Fills on the right.
[[nodiscard]] ZELKUTIL_EXPORT std::string formatRight(std::string_view text, std::size_t width,
                                                      char fill);
/// Fills on the left with zeros.
[[nodiscard]] ZELKUTIL_EXPORT std::string formatNumeric(std::string_view digits, std::size_t width);

/// Writes the text right-aligned, whatever the stream's own flags.
ZELKUTIL_EXPORT void writeFormatted(std::ostream& stream, std::string_view text, std::size_t width,
                                    char fill);

/// Formats as `printf` does and cuts the result to at most `max` characters.
[[nodiscard]] ZELKUTIL_EXPORT std::string getFormattedString(std::size_t max, char const* format,
                                                             ...)
    __attribute__((format(printf, 2, 3)));

}  // namespace zelk::zelkutil
