#pragma once

/// @file
/// The built-in lists of tax offices and federal states. Any thread may call these functions.

#include <string>

#include <zelk/basis/export.h>
#include <zelk/util/fehlercode.h>

/// Whether the number that the text begins with is that of a test or training office.
[[nodiscard]] ZELKBASIS_EXPORT bool checkTestFinanzamt(std::string const& nummer);

/// Writes a list as "number|name|number|name".
/// @param version the caller's; one from 54 to 64 sees only the rows marked for it.
/// @param art "L" for the states, "T" for the test offices, or a `Landesnummer` for its offices.
/// @param puffer holds a text whose length shows its room, which must exceed the list by one.
/// @return `ZELK_OK`; `ZELK_PUFFER_ZU_KLEIN` with the rows that fit; or, with nothing written,
///         `ZELK_ARGUMENT_NULL`, `ZELK_LISTENART_UNGUELTIG` or `ZELK_LISTE_UNBEKANNT`.
ZELKBASIS_EXPORT int utiFinanzamtNo_V2(short version, char const* art, char* puffer);
/// The same for a caller who sees every row.
ZELKBASIS_EXPORT int utiFinanzamtNo(char const* art, char* puffer);
