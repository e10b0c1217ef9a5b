#pragma once

/// @file
/// A trial of the plug-in files, each loaded in a process of its own before the library loads them
/// all in this one: damaged code or data in a well-formed file can end the process that loads it.

#include <string>
#include <vector>

namespace pruefe {

/// A message for each file of the plug-in folder whose loading ends the process that loads it, in
/// the order in which the library loads them. Loads no file in this process.
/// @throws std::system_error when no process can be started.
[[nodiscard]] std::vector<std::string> ladeabbrueche();

}  // namespace pruefe
