#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/pattern/Tree.h"

// The walk does not take, and leaves to the engine:
// - references, which need what a group matched before;
// - anchors and look-arounds, which need the place in the text and what stands around it;
// - atomic groups, which keep the engine from some matches that the language has;
// - a count above `kMostCount`, and more than `kMostPositions` atoms once counted repetitions are
//   spelt out.
// Whether a quantifier is lazy does not change whether a whole text matches, so the walk takes
// lazy ones as the others.

namespace zelk::pattern {

/// The walk spells out each turn of a counted repetition, so a larger count leaves the pattern to
/// the engine.
constexpr std::uint32_t kMostCount = 1000;
/// A state of the walk is a set of positions, so its size is their number.
constexpr std::size_t kMostPositions = 256;
/// Counts the placements of the tree's nodes while the walk is built, each spelt-out repetition
/// once more, so that a nested count builds no walk quadratic in its pattern.
constexpr std::size_t kMostSteps = 1 << 16;
/// Beyond these a walk goes through sets of positions, since its table would grow too large.
constexpr std::size_t kMostStates = 4096;
constexpr std::size_t kMostCells = 1 << 18;

/// Whether the walk can take the tree, as the list at the top of this file says.
[[nodiscard]] bool walkable(Node const& node);

/// A whole-text match as a walk through a table, one step for each byte, in constant stack and
/// without allocating. Each atom of the tree, counted repetitions spelt out, is a position; a state
/// is the set of positions that may match the next byte, and whether the text may end there.
/// Bytes that no atom tells apart share a column. With too many states, the walk steps through the
/// sets of positions themselves instead.
class Walk {
public:
    /// Bit i stands for position i; the last bit says that the text may end here.
    using Positions = std::bitset<kMostPositions + 1>;

    /// Thrown where the tree has too many positions for a walk.
    struct TooLarge {};

    /// @param tree is walkable.
    /// @throws TooLarge
    explicit Walk(Node const& tree);

    [[nodiscard]] bool matches(std::string_view text) const;

private:
    struct Fragment {
        Positions first;
        Positions last;
        bool nullable = true;
    };

    /// Places the tree's atoms, each turn of a repetition anew.
    struct Placer;

    void join(Fragment& front, Fragment const& back);
    void classify();
    [[nodiscard]] Positions step(Positions const& state, std::size_t column) const;
    void tabulate();

    std::vector<ByteSet> atoms_;
    std::vector<Positions> follow_;
    std::size_t placed_ = 0;
    Positions start_;
    Positions last_;

    std::array<std::uint8_t, kBytes> classOf_{};
    std::size_t classes_ = 1;
    std::vector<Positions> matching_;

    std::uint16_t startState_ = 0;
    std::vector<std::uint16_t> next_;
    std::vector<bool> ends_;
};

}  // namespace zelk::pattern
