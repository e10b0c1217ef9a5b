#pragma once

/// @file
/// Every text at the library's interface is ISO-8859-15 (Latin-9); sources, log files and terminals
/// are UTF-8. This header converts between them.

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <zelk/util/export.h>

namespace zelk::zelkutil {

[[nodiscard]] ZELKUTIL_EXPORT std::string latin9ToUtf8(std::string_view latin9);

/// @return nothing when the text is no UTF-8 or holds a character that ISO-8859-15 lacks.
[[nodiscard]] ZELKUTIL_EXPORT std::optional<std::string> utf8ToLatin9(std::string_view utf8);

/// A path or another text of the operating system, fit to stand in a message: converted where that
/// is possible, else unchanged.
[[nodiscard]] ZELKUTIL_EXPORT std::string nativeToLatin9(std::string_view native);

namespace detail {

struct Latin9Character {
    unsigned char byte;
    char32_t codePoint;
};

/// Where ISO-8859-15 departs from the first 256 code points of Unicode.
inline constexpr std::array<Latin9Character, 8> kLatin9Departures{{
    {0xA4, U'€'},
    {0xA6, U'Š'},
    {0xA8, U'š'},
    {0xB4, U'Ž'},
    {0xB8, U'ž'},
    {0xBC, U'Œ'},
    {0xBD, U'œ'},
    {0xBE, U'Ÿ'},
}};

constexpr std::optional<char> toLatin9(char32_t codePoint) {
    for (auto const& departure : kLatin9Departures) {
        if (departure.codePoint == codePoint) return static_cast<char>(departure.byte);
        if (departure.byte == codePoint) return std::nullopt;
    }
    if (codePoint > 0xFF) return std::nullopt;
    return static_cast<char>(codePoint);
}

/// Takes the first character off a UTF-8 text that is not empty.
constexpr std::optional<char> takeLatin9(std::string_view& utf8) {
    auto const take = [&utf8] {
        char32_t const byte = static_cast<unsigned char>(utf8.front());
        utf8.remove_prefix(1);
        return byte;
    };
    char32_t const lead = take();
    if (lead < 0x80) return static_cast<char>(lead);
    if (lead < 0xC0 || lead > 0xEF) return std::nullopt;

    bool const twoBytes = lead < 0xE0;
    char32_t codePoint = lead & 0x1FU;
    for (int missing = twoBytes ? 1 : 2; missing > 0; --missing) {
        char32_t const next = utf8.empty() ? 0 : take();
        if ((next & 0xC0U) != 0x80) return std::nullopt;
        codePoint = (codePoint << 6U) | (next & 0x3FU);
    }
    bool const overlong = codePoint < (twoBytes ? 0x80U : 0x800U);
    return overlong ? std::nullopt : toLatin9(codePoint);
}

/// A string literal, converted while it is compiled. One that cannot be converted does not compile.
template <std::size_t Capacity>
struct Latin9Literal {
    consteval Latin9Literal(char const (&utf8)[Capacity]) {
        for (std::string_view rest(utf8, Capacity - 1); !rest.empty();) {
            bytes[size++] = takeLatin9(rest).value();
        }
    }

    char bytes[Capacity]{};
    std::size_t size = 0;
};

template <std::size_t Size>
struct ExactBytes {
    consteval explicit ExactBytes(char const* source) { std::copy_n(source, Size, bytes); }

    char bytes[Size + 1]{};
};

template <Latin9Literal Literal>
inline constexpr ExactBytes<Literal.size> kLatin9Bytes{Literal.bytes};

}  // namespace detail
}  // namespace zelk::zelkutil

/// The ISO-8859-15 form of a literal: `"Ungültige Steuernummer."_latin9`. Like any string literal
/// it is a constant array of `char` that ends with a NUL.
///
/// Clang 14 crashes on one in the braced list of a constant `std::vector<std::string>` or a like
/// container. Make the elements `std::string_view` there, or use a plain array.
template <zelk::zelkutil::detail::Latin9Literal Literal>
constexpr auto const& operator""_latin9() {
    return zelk::zelkutil::detail::kLatin9Bytes<Literal>.bytes;
}
