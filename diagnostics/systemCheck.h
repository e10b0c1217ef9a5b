#pragma once

#include <zelk/util/ZelkSystemInformation.h>
#include <zelk/util/fehlercode.h>

namespace zelk::basis {

/// The report of `makeSystemCheck`, about the given machine.
[[nodiscard]] zelk_fehlercode schreibeBericht(ZelkSystemInformation const& system, bool mitDialog);

}  // namespace zelk::basis
