#pragma once

/// @file
/// A trial of the plug-in files in a process of its own before the library loads them in this one:
/// damaged code or data in a well-formed file can end the process that loads it, or its end.

#include <string>
#include <vector>

namespace pruefe {

/// A message for each file of the plug-in folder whose loading or unloading ends the process that
/// loads them, in the order in which the library loads them; or one for the folder, when only the
/// library's loading of them all does. Loads no file in this process.
/// @throws std::system_error when no process can be started.
[[nodiscard]] std::vector<std::string> ladeabbrueche();

}  // namespace pruefe
