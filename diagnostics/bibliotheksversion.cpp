/*
 * Copies the version texts built into this library to buffers of the caller, terminating zero
 * included, and does nothing for a null pointer.
 */
#include <algorithm>

#include <zelk/bibliotheksversion.h>

namespace {

constexpr char kProduktversion[] = ZELK_PRODUKTVERSION;
constexpr char kDateiversion[] = ZELK_DATEIVERSION;

// `sizeof` counts the terminating zero, so the sizes must include it.
static_assert(sizeof kProduktversion == ZELK_PRODUKTVERSION_GROESSE &&
                  sizeof kDateiversion == ZELK_DATEIVERSION_GROESSE,
              "A number of the project's version has too many digits for the callers' buffers.");

}  // namespace

void getZelkSharedLibProductversion(char* out) {
    if (out != nullptr) std::ranges::copy(kProduktversion, out);
}

void getZelkSharedLibFileversion(char* out) {
    if (out != nullptr) std::ranges::copy(kDateiversion, out);
}
