#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/pattern/Tree.h"

namespace zelk::pattern {

/// The tree in the syntax of the backtracking engine, and where the engine marks its groups.
struct Written {
    /// An atomic group or a look-around around a group. Once it has matched, the engine forgets
    /// what the groups inside took, so that a way that fails after it leaves them set; the writer
    /// puts an empty group after it, the witness, which the engine does unset.
    struct Guard {
        /// Where a group inside may lie: where it ends by the witness, as in an atomic group or a
        /// look-behind, anywhere, as in a look-ahead, or nowhere, as in a look-around that must
        /// not match.
        enum class Reach : std::uint8_t { Before, Anywhere, Nowhere };

        Reach reach;
        std::uint32_t witness = 0;
    };

    /// A group of the tree: the engine's number for it, and the constructs around it.
    struct Group {
        std::uint32_t number = 0;
        std::vector<Guard> guards;
    };

    std::string text;
    /// The tree's groups, group 1 first.
    std::vector<Group> groups;
};

/// The tree in the engine's default ECMAScript mode and without its letter case ignored: every set
/// of bytes as a bracket or a sign, a reference that ignores the case with the engine's own mode
/// around it alone. Some parts, such as a word boundary or a look-behind of a choice or a
/// repetition, are written with groups of their own.
/// @throws boost::xpressive::regex_error where those would nest groups deeper than `kMostNesting`.
[[nodiscard]] Written write(Tree const& tree);

}  // namespace zelk::pattern
