#pragma once

#include <optional>

#include <zelk/zelkbasis/formatprobleme.h>

#include "refdata/Meldung.h"

namespace zelk::service {

/// The message for a problem that the validator of a format with this letter has found.
[[nodiscard]] std::optional<Meldung> holeFormatFehlerCode(zelkbasis::problem::Code code,
                                                          char formatkennzeichen);

}  // namespace zelk::service
