#pragma once

/// @file
/// What the checks of BIC and IBAN share.

#include <algorithm>
#include <string_view>

#include <zelk/util/Latin9.h>
#include <zelk/util/Text.h>

#include "core/BasisLogger.h"

namespace zelk::zelkbasis {

[[nodiscard]] constexpr bool nurBuchstaben(std::string_view text) {
    return std::ranges::all_of(text,
                               [](char c) { return zelkutil::isUpper(c) || zelkutil::isLower(c); });
}

[[nodiscard]] constexpr bool nurBuchstabenUndZiffern(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return zelkutil::isAlnum(c); });
}

/// Logs the verdict of a partial check after the beginning of its sentence, and passes it on.
inline bool meldeUrteil(std::string_view satzanfang, bool gueltig) {
    kBasisLog.debug("{} {}gültig."_latin9, satzanfang, gueltig ? "" : "un");
    return gueltig;
}

/// Logs whether a country is known, and passes that on.
inline bool meldeLaenderkennung(bool gefunden) {
    kBasisLog.debug("Länderkennung {}gefunden."_latin9, gefunden ? "" : "nicht ");
    return meldeUrteil("Länderkennung ist"_latin9, gefunden);
}

}  // namespace zelk::zelkbasis
