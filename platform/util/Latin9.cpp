/*
 * Converts between Latin-9 and UTF-8, one character at a time, with the table of departures
 * deciding where a byte differs from its code point.
 */
#include <zelk/util/Latin9.h>

namespace zelk::zelkutil {
namespace {

char32_t toCodePoint(char latin9) {
    auto const byte = static_cast<unsigned char>(latin9);
    for (auto const& departure : detail::kLatin9Departures) {
        if (departure.byte == byte) return departure.codePoint;
    }
    // Outside the departures, a Latin-9 byte equals its code point.
    return byte;
}

void appendUtf8(std::string& utf8, char32_t codePoint) {
    auto const append = [&utf8](char32_t byte) { utf8 += static_cast<char>(byte); };
    if (codePoint < 0x80) return append(codePoint);
    // Two bytes carry 11 bits: 0xE4 becomes C3 A4. Larger ones take three: 0x20AC becomes E2 82
    // AC.
    if (codePoint < 0x800) {
        append(0xC0U | (codePoint >> 6U));
    } else {
        append(0xE0U | (codePoint >> 12U));
        append(0x80U | ((codePoint >> 6U) & 0x3FU));
    }
    append(0x80U | (codePoint & 0x3FU));
}

}  // namespace

std::string latin9ToUtf8(std::string_view latin9) {
    std::string utf8;
    utf8.reserve(latin9.size());
    for (char const c : latin9) appendUtf8(utf8, toCodePoint(c));
    return utf8;
}

std::optional<std::string> utf8ToLatin9(std::string_view utf8) {
    std::string latin9;
    latin9.reserve(utf8.size());
    while (!utf8.empty()) {
        auto const c = detail::takeLatin9(utf8);
        // One character that cannot be converted discards the whole result, never just a part.
        if (!c) return std::nullopt;
        latin9 += *c;
    }
    return latin9;
}

std::string nativeToLatin9(std::string_view native) {
    // Text that fails to convert is kept byte for byte.
    return utf8ToLatin9(native).value_or(std::string(native));
}

}  // namespace zelk::zelkutil
