#pragma once

/// @file
/// What the states' tax numbers differ in. The layouts, the check and the conversions all read it.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace zelk::zelkbasis {

// The 13-digit form: the office, a "0", the district, the distinguishing number, the check digit.
inline constexpr std::size_t kStellenSteuernummer = 13;
inline constexpr std::size_t kStellenLandesnummer = 2;
inline constexpr std::size_t kStellenFinanzamt = 4;
inline constexpr std::size_t kBeginnBezirk = kStellenFinanzamt + 1;

inline constexpr int kSaarland = 10;
inline constexpr int kBerlin = 11;
inline constexpr int kRheinlandPfalz = 27;

/// A number for each digit but the check digit.
using Gewichte = std::array<int, kStellenSteuernummer - 1>;

enum class Pruefverfahren { Elfer, ElferNrw, ElferModifiziert, Zweier };

/// What `Pruefverfahren::Zweier` adds to the digits before it weighs them.
inline constexpr Gewichte kSummanden{0, 0, 9, 8, 0, 7, 6, 5, 4, 3, 2, 1};

/// A form on a tax notice, such as "0FF BBB UUUUP". F stands for one of the office's last digits, B
/// for a digit of the district, U for one of the distinguishing number and P for the check digit.
struct Bescheidform {
    std::string_view maske;

    [[nodiscard]] static constexpr bool istPlatzhalter(char c) { return c >= 'A' && c <= 'Z'; }

    [[nodiscard]] constexpr std::size_t stellen(char platzhalter) const {
        return static_cast<std::size_t>(std::ranges::count(maske, platzhalter));
    }
};

struct SteuernummerFormatDefinition {
    int landesnummer;
    Bescheidform form;
    Pruefverfahren verfahren;
    Gewichte const* gewichte;  ///< null in Berlin, where they depend on office and district
    int kleinsterBezirk = 1;

    [[nodiscard]] Gewichte const& faktoren(int bufaNummer, int bezirk) const;
};

/// @return null for a number that is neither a state's nor a test prefix.
[[nodiscard]] SteuernummerFormatDefinition const* findeDefinition(int landesnummer);
/// The definition that the first two characters of a text select, or null.
[[nodiscard]] SteuernummerFormatDefinition const* findeDefinition(std::string_view nummer);

}  // namespace zelk::zelkbasis
