#pragma once

/// @file
/// What the component lists, the inventory and the reports on it share.

#include <string_view>

#include "platform/util/Log.h"

namespace zelk {

inline constexpr logger::Log kVersionsLog{"zelkbasis.zelk.common.patchVersion"};

inline constexpr std::string_view kBibliotheksEndung = ".dylib";

/// Stands for a version that could not be read.
inline constexpr std::string_view kNichtVorhanden = "nicht vorhanden";

}  // namespace zelk
