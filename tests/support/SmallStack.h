#pragma once

#include <cstddef>
#include <functional>

namespace zelk::test {

/// The stack that the library promises to need at most on a thread of the host's.
inline constexpr std::size_t kSmallStack = 256 * 1024;

/// Runs the action to its end on a new thread with a stack of the given size. What the action
/// throws ends the process.
void runOnStack(std::function<void()> const& action, std::size_t stackSize = kSmallStack);

}  // namespace zelk::test
