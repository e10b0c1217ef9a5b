#pragma once

#include <string>

#include <zelk/basis/export.h>
#include <zelk/pruefungen.h>

namespace zelk::zelkbasis {

/// Checks a tax identification number: eleven digits, the first from 4 to 9, exactly one digit
/// twice among the first ten, and the check digit last. Allocates nothing; any thread may call it.
/// @param testMerker "700000001" and "700000004" also admit a first digit 0.
/// @param pruefziffer unless null, receives the computed check digit when all other rules hold.
/// @return a `zelk_steuerid_ergebnis`.
ZELKBASIS_EXPORT int checkSteuerID(std::string const& steuerId, std::string const& testMerker,
                                   int* pruefziffer);
/// The same without a test marker.
ZELKBASIS_EXPORT int checkSteuerID(std::string const& steuerId, int* pruefziffer);

/// The form in which a tax identification number is shown: as it was given.
[[nodiscard]] ZELKBASIS_EXPORT std::string formatSteuerId(std::string const& steuerId);

}  // namespace zelk::zelkbasis
