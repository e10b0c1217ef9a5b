#pragma once

#include "platform/util/Log.h"

namespace zelk {

/// The log of the code that has no category of its own.
inline constexpr logger::Log kBasisLog{"zelk.zelkbasis"};

/// The logger behind `kBasisLog`, or null.
[[nodiscard]] inline logger::Logger* getBasisLogger() {
    return kBasisLog.logger();
}

}  // namespace zelk
