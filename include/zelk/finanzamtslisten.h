#pragma once

/// @file
/// The built-in lists of tax offices and federal states. Any thread may call these functions.

#include <string>

#include <zelk/basis/export.h>

/// Whether the number that the text begins with is that of a test or training office.
[[nodiscard]] ZELKBASIS_EXPORT bool checkTestFinanzamt(std::string const& nummer);
