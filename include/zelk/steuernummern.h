#pragma once

/// @file
/// Tax numbers between the form on a tax notice and the 13-digit form, and their kin.
///
/// The functions keep no state, neither throw nor log, and may be called from any thread. A null
/// buffer is not written, and a null text counts as the empty one where nothing else is said.

#include <cstddef>

#include <zelk/basis/export.h>
#include <zelk/pruefungen.h>

namespace zelk {

/// The size of a buffer for a tax number in either form, with the NUL.
inline constexpr std::size_t kSteuernummerGroesse = 14;
/// The size of the buffer of `FormatIdentifikationsMerkmal`, with the NUL.
inline constexpr std::size_t kIdentifikationsMerkmalGroesse = 15;
/// The least room for the message of `Intern_MakeQuendaStnr`, without the NUL.
inline constexpr std::size_t kSteuernummerMeldungPlatz = 300;

}  // namespace zelk

/// Turns a tax number as a tax notice prints it into the 13-digit form, and checks that.
///
/// Blank, "-", "/", "\" and "_" all serve as separators. One of `landesnummer` and `bufaNummer` is
/// enough, but the short forms of Bayern and Berlin need `bufaNummer`.
/// @param ergebnis `zelk::kSteuernummerGroesse` bytes; receives the valid number. A failure empties
///        it when a number could be formed, and else leaves it alone.
/// @param meldung holds a text of at least `zelk::kSteuernummerMeldungPlatz` characters, which
///        shows its room; receives the reason of a failure, or is emptied.
/// @return `ZELK_OK`, `ZELK_ALLGEMEINER_FEHLER`, or `ZELK_PUFFER_ZU_KLEIN` with nothing written.
ZELKBASIS_EXPORT int Intern_MakeQuendaStnr(char const* bescheidform, char const* landesnummer,
                                           char const* bufaNummer, char* ergebnis, char* meldung);

/// Writes a 13-digit tax number, unchecked, as its state prints it on a tax notice.
/// @param ergebnis `zelk::kSteuernummerGroesse` bytes; empty for an unknown state or a text that is
///        too short. Saarland's numbers also have a form without the check digit.
ZELKBASIS_EXPORT void Format_StNr(char const* steuernummer, char* ergebnis);

/// `Pruefe_Steuernummer` without its texts.
[[nodiscard]] ZELKBASIS_EXPORT int Pruefe_Steuernummer_no_info(char const* steuernummer);

/// Whether a state refuses cases without a tax number. None does while the setting `dumpOpen`
/// matches the installation's override code.
/// @param landOderBufaNummer a `Landesnummer` or an office number.
/// @param steuerart the tax type in decimal; one that is unknown or null is refused.
/// @return 1 when it refuses them, else 0.
[[nodiscard]] ZELKBASIS_EXPORT int NeuaufnahmenGesperrt(int landOderBufaNummer, int unbenutzt,
                                                        char const* steuerart);

/// Writes eleven characters, unchecked, as "NN/NNN/NNN/NNN".
/// @param ergebnis `zelk::kIdentifikationsMerkmalGroesse` bytes.
/// @return `ZELK_OK`, or `ZELK_ALLGEMEINER_FEHLER` with nothing written for another length.
ZELKBASIS_EXPORT int FormatIdentifikationsMerkmal(char const* merkmal, char* ergebnis);

/// Writes the value in decimal, whatever the third argument is.
/// @return the buffer.
ZELKBASIS_EXPORT char* itoa(int wert, char* puffer, int unbenutzt);
