#pragma once

/// @file
/// Made-up tables of the full size, in UTF-8, with texts as long as their columns allow.

#include <array>
#include <cstddef>
#include <string>

namespace zelk::test {

inline constexpr int kMeldungen = 13'936;
inline constexpr int kAemter = 632;

/// Both leave gaps between the rows.
constexpr int meldungsCode(int zeile) {
    return zeile == kMeldungen - 1 ? 8'990'999 : 2 + 68 * zeile;
}
constexpr int bufaNr(int zeile) {
    return 1010 + 13 * zeile;
}

constexpr bool istFormal(int zeile) {
    return zeile % 3 == 0;
}

/// With the escapes, or with what they stand for.
inline std::string meldungsText(int zeile, std::string const& quote, std::string const& br) {
    return quote + std::to_string(10'000 + zeile) + quote + br + "§ 15.500 € &quot; ?\?/\\" +
           std::string(zeile % 100 == 0 ? 582 : 20, 'x');
}

inline constexpr std::array<std::size_t, 30> kFeldlaengen{
    100, 30, 30, 5,  24, 20, 20, 5,   5,  10, 8,  15, 30,  22, 11,
    4,   8,  15, 30, 22, 11, 4,  100, 50, 70, 60, 70, 180, 4,  62};

/// No two fields of the directory are alike.
inline std::string amtsFeld(int zeile, std::size_t spalte) {
    auto text = std::to_string(100 + zeile) + static_cast<char>('A' + spalte);
    for (auto laenge = text.size(); laenge < kFeldlaengen[spalte]; ++laenge) text += "ß";
    return text;
}

}  // namespace zelk::test
