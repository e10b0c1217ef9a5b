/*
 * Collects problem codes in the order they are added, duplicates included, and lets a validator
 * read its format's mark.
 */
#include <zelk/zelkbasis/FeldFormatValidator.h>

#include "core/BasisLogger.h"

namespace zelk::zelkbasis {

void ValidierungsErgebnis::add(problem::Code const& code) {
    kBasisLog.debug("ValidierungsErgebnis, Fehler mit int-Wert: {} aufgenommen", code);
    codes_.push_back(code);
}

FeldFormatValidator::~FeldFormatValidator() = default;

char FeldFormatValidator::get() const {
    return format_->get();
}

}  // namespace zelk::zelkbasis
