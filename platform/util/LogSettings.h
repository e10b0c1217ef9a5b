#pragma once

/// @file
/// Where the log and the settings meet.

#include <string>
#include <string_view>

#include <zelk/util/Einstellungen.h>
#include <zelk/util/Logger.h>

namespace zelk::zelkutil {

/// The text of a setting, empty when it has none. Never logs.
[[nodiscard]] std::string rawSetting(Einstellung einstellung);

}  // namespace zelk::zelkutil

namespace zelk::logger {

/// Has the log read its file and level anew.
void applySettings();

/// The level in force, as the setting spells it.
[[nodiscard]] std::string_view levelName();

}  // namespace zelk::logger
