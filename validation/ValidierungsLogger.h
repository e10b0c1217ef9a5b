#pragma once

#include "platform/util/Log.h"

namespace zelk::service {

/// The log of `ZElKUfaVzValidierungsService`, whose operations fill several files.
inline constexpr logger::Log kValidierungsLog{"zelk.service.ZElKUfaVzValidierungsService"};

}  // namespace zelk::service
