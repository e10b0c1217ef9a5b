#pragma once

#include <string>

#include "core/pattern/Tree.h"

namespace zelk::pattern {

/// The tree in the syntax of the backtracking engine, in its default ECMAScript mode and without
/// its letter case ignored: every set of bytes as a bracket or a sign, a reference that ignores
/// the case with the engine's own mode around it alone. Some parts, such as a word boundary or a
/// look-behind of a choice or a repetition, are written with groups of their own.
/// @throws boost::xpressive::regex_error where those would nest groups deeper than `kMostNesting`.
[[nodiscard]] std::string write(Tree const& tree);

}  // namespace zelk::pattern
