#pragma once

/// @file
/// The checks of tax numbers, office numbers and tax identification numbers that a C program can
/// call. This header is C as well as C++. IBAN and BIC have no check for C: they are the C++
/// classes `zelk::zelkbasis::IBANPruefer` and `zelk::zelkbasis::BICPruefer`.
///
/// The functions keep no state, allocate nothing, neither throw nor log, and may be called from any
/// thread. They write NUL-terminated ISO-8859-15 texts. A null buffer is not written, and a null
/// text counts as the empty one where nothing else is said.

#include <zelk/basis/export.h>
#include <zelk/util/fehlercode.h>

/// The least sizes of the callers' buffers, with the NUL.
enum {
    ZELK_STEUERID_TEXT_GROESSE = 51,
    ZELK_STEUERNUMMER_TEXT_GROESSE = 97,
};

/// The results of the check of a tax identification number.
typedef enum zelk_steuerid_ergebnis {
    ZELK_STEUERID_GUELTIG = 0,
    ZELK_STEUERID_NICHT_NUMERISCH = 1,
    ZELK_STEUERID_LAENGE_FALSCH = 2,
    ZELK_STEUERID_PRUEFZIFFER_FALSCH = 3,
    ZELK_STEUERID_ERSTE_ZIFFER_FALSCH = 4,
    ZELK_STEUERID_KEINE_ZIFFER_DOPPELT = 5,
    ZELK_STEUERID_MEHRERE_ZIFFERN_DOPPELT = 6,
    ZELK_STEUERID_ZIFFER_DREIFACH = 7
} zelk_steuerid_ergebnis;

/// The results of the check of an office number.
typedef enum zelk_bufa_ergebnis {
    ZELK_BUFA_UNBEKANNT = -1,
    ZELK_BUFA_BEKANNT = 0,
    ZELK_BUFA_UNBRAUCHBAR = 1  ///< neither 4 nor 13 characters
} zelk_bufa_ergebnis;

#ifdef __cplusplus
extern "C" {
#endif

/// Checks a tax number in its 13-digit form: layout, office, district and check digit. Both buffers
/// hold `ZELK_STEUERNUMMER_TEXT_GROESSE` bytes.
/// @param pruefziffer receives the computed check digit, or the reason why there is none.
/// @param info receives the reason when the check ends before the check digit, else a fixed note.
/// @return `ZELK_OK`, `ZELK_STEUERNUMMER_FALSCH`, or `ZELK_ARGUMENT_NULL` for a null number.
ZELKBASIS_EXPORT int Pruefe_Steuernummer(char const* steuernummer, char* pruefziffer, char* info);

/// Looks an office up among the offices and the test offices.
/// @param bufaNummer the four digits of the office, or a 13-digit tax number.
/// @param version the caller's; one from 54 to 64 sees only the offices marked for it.
/// @return a `zelk_bufa_ergebnis`.
ZELKBASIS_EXPORT int Pruefe_BUFA_Nr_V2(char const* bufaNummer, short version);
/// The same for a caller who sees every office.
ZELKBASIS_EXPORT int Pruefe_BUFA_Nr(char const* bufaNummer);

/// Checks a tax identification number as `zelk::zelkbasis::checkSteuerID` does: eleven digits, the
/// first from 4 to 9, exactly one digit twice among the first ten, and the check digit last.
/// @param testMerker the test marker of the case: "700000001" and "700000004" also admit a first
///        digit 0, and any other text, the empty and the null one too, does not.
/// @param text `ZELK_STEUERID_TEXT_GROESSE` bytes; receives the check digit of a valid number, else
///        the reason.
/// @return a `zelk_steuerid_ergebnis`.
ZELKBASIS_EXPORT short Pruefe_SteuerId_TestMerker(char const* steuerId, char const* testMerker,
                                                  char* text);
/// The same without a test marker, so a first digit 0 is refused.
ZELKBASIS_EXPORT short Pruefe_SteuerId(char const* steuerId, char* text);

#ifdef __cplusplus
}
#endif
