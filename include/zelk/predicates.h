#pragma once

/// @file
/// Tests on characters and on the layout of identifiers, for the plug-ins. Letters are ASCII's. A
/// layout is tested on the beginning of the text, so further characters may follow.

#include <string>

#include <zelk/basis/export.h>

[[nodiscard]] ZELKBASIS_EXPORT bool isGrossbuchstabeA_Z(char c);
[[nodiscard]] ZELKBASIS_EXPORT bool isGrossbuchstabeA_L(char c);

/// A social-insurance or allowance number: eight digits, a letter of either case, three digits.
[[nodiscard]] ZELKBASIS_EXPORT bool isSozialversicherungZulagenNummer(std::string const& text);

/// An electronic taxpayer identification number: eight capitals, two digits, a capital from A to L,
/// two digits, a capital.
[[nodiscard]] ZELKBASIS_EXPORT bool iseTIN(std::string const& text);
