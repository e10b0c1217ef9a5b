#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include <zelk/basis/export.h>

/// A fixed-width record that begins with "V0005" and is blank outside its fields:
///
///     offset  width  argument
///          5      4  feld5
///         45      2  unterfallart
///         68      8  feld68
///         76      6  feld76
///         82      5  feld82
///         87    169  zdText, for the sub-case "ZD" only; filled up with blanks
///        256      9  feld256, with zeros in front
///
/// A text that is too long is cut. The other fields are filled up with NUL bytes.
class ZELKBASIS_EXPORT QuendaDatensatzV07 {
public:
    static constexpr std::size_t kLaenge = 2717;

    QuendaDatensatzV07(std::string_view unterfallart, std::string_view feld5,
                       std::string_view feld82, std::string_view zdText, std::string_view feld256,
                       std::string_view feld68, std::string_view feld76);

    std::array<char, kLaenge> daten;  ///< without a terminator
};
