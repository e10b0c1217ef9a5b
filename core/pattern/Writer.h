#pragma once

#include <string>

#include "core/pattern/Tree.h"

namespace zelk::pattern {

/// The tree in the syntax of the backtracking engine, in its default ECMAScript mode and without
/// its letter case ignored: every set of bytes as a bracket or a sign, a reference that ignores
/// the case with the engine's own mode around it alone. Groups nest no deeper than in the tree, but
/// for one more in a look-behind of a choice or a repetition.
[[nodiscard]] std::string write(Tree const& tree);

}  // namespace zelk::pattern
