#pragma once

/// @file
/// The versions of this library, each as four zero-padded numbers: "01, 02, 03, 004". This header
/// is C as well as C++. The functions may be called from any thread; a null buffer is not written.

#include <zelk/basis/export.h>

/// The least sizes of the callers' buffers, with the NUL.
enum {
    ZELK_PRODUKTVERSION_GROESSE = 16,
    ZELK_DATEIVERSION_GROESSE = 15,
};

#ifdef __cplusplus
extern "C" {
#endif

/// @param out `ZELK_PRODUKTVERSION_GROESSE` bytes.
ZELKBASIS_EXPORT void getZelkSharedLibProductversion(char* out);
/// @param out `ZELK_DATEIVERSION_GROESSE` bytes.
ZELKBASIS_EXPORT void getZelkSharedLibFileversion(char* out);

#ifdef __cplusplus
}
#endif
