#pragma once

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// A pattern is read once, by `parse`, into the tree of this file, with its modes and the locale
/// folded in; `keepFormerMeaning` refuses what the engine would read otherwise, `write` gives the
/// tree to the backtracking engine, and `Walk` decides from it in one pass what the engine would,
/// wherever the tree lets it.
namespace zelk::pattern {

constexpr std::size_t kBytes = 256;

/// A set of bytes, each at the index of its value.
using ByteSet = std::bitset<kBytes>;

/// One part of a pattern. Signs, classes, brackets and the dot are all sets of bytes, with the
/// letter case and the locale of their place already applied; a group that marks nothing is no
/// node of its own, but its sequence or choice.
struct Node {
    /// Larger than any count that the parser reads.
    static constexpr std::uint32_t kUnbounded = UINT32_MAX;

    enum class Kind : std::uint8_t {
        /// Matches the empty text.
        Empty,
        /// Matches one byte of `bytes`.
        Bytes,
        /// Matches its children one after the other.
        Sequence,
        /// Matches one of its children, the first that lets the rest match.
        Choice,
        /// Matches its child `least` to `most` times, as many as it can, or as few if `lazy`.
        Repeat,
        /// Matches its child and marks what it took as group `group`.
        Capture,
        /// Matches its child once, as it first matched, and never tries it otherwise.
        Atomic,
        /// Matches the empty text where its child matches ahead of the place or behind it, or
        /// where it does not, if `negated`.
        Look,
        /// Matches what group `group` last took, in either letter case where `ignoreCase`.
        Reference,
        /// Matches nothing, such as a reference to a group that has not ended.
        Never,
        /// Matches the empty text at a place of the kind `anchor`.
        Anchor,
    };

    enum class Anchor : std::uint8_t {
        LineBegin,
        LineEnd,
        TextBegin,
        TextEnd,
        WordBoundary,
        NotWordBoundary,
        WordBegin,
        WordEnd,
    };

    explicit Node(Kind kind) : kind(kind) {}

    Kind kind;
    /// Bytes: the bytes that it matches. Anchor at a word: the bytes of words.
    ByteSet bytes;
    /// Repeat: how often its child occurs, and whether it tries fewer turns first.
    std::uint32_t least = 0;
    std::uint32_t most = 0;
    bool lazy = false;
    /// Capture and Reference: the group's number, from 1.
    std::uint32_t group = 0;
    /// Reference: whether it ignores the letter case. Anchor at a line: whether a line feed
    /// inside the text ends a line.
    bool ignoreCase = false;
    bool multiline = false;
    Anchor anchor = Anchor::LineBegin;
    /// Look: whether it looks behind, and whether it asserts that its child does not match.
    bool behind = false;
    bool negated = false;
    /// Whether the former engine let a quantifier follow it as a group's content: it takes a byte
    /// or marks a group.
    bool repeatable = false;
    /// Whether it is a look-around or holds one.
    bool looksAround = false;
    std::vector<Node> children;
};

/// A pattern read, with the number of groups that it marks.
struct Tree {
    /// A class of the locale that the engine knows by a letter, such as `d` for the digits.
    struct Class {
        char letter;
        ByteSet bytes;
    };

    Node root{Node::Kind::Empty};
    std::uint32_t groups = 0;
    /// The digits, blanks and word signs of the locale, and their complements.
    std::vector<Class> classes;
};

/// Whether the sign is one of the signs.
[[nodiscard]] constexpr bool isOneOf(char sign, std::string_view signs) {
    return signs.find(sign) != std::string_view::npos;
}

/// Calls `visit(first, last)` for each run of bytes of the set that follow each other, in order of
/// their values; a run ends before `border`.
template <typename Visit>
void forEachRun(ByteSet const& bytes, Visit&& visit, std::size_t border = kBytes) {
    for (std::size_t byte = 0; byte < kBytes; ++byte) {
        if (!bytes[byte]) continue;
        auto last = byte;
        while (last + 1 < kBytes && last + 1 != border && bytes[last + 1]) ++last;
        visit(byte, last);
        byte = last;
    }
}

/// Whether the former engine dropped the node from its sequence: a repetition of no turn, such as
/// `a{0}`.
[[nodiscard]] bool isDropped(Node const& node);

/// How many bytes the node takes, as Xpressive reckoned before it looked behind; null where that
/// varies, or where Xpressive knew no width. It knew none for references, atomic groups and
/// repetitions of varying count.
[[nodiscard]] std::optional<std::uint64_t> widthOf(Node const& node);

/// Whether the node takes no byte, whatever the text.
[[nodiscard]] bool takesNoByte(Node const& node);

/// Whether the node or a part of it is one for which `test` is true.
template <typename Test>
[[nodiscard]] bool holds(Node const& node, Test const& test) {
    return test(node) || std::ranges::any_of(node.children,
                                             [&](Node const& child) { return holds(child, test); });
}

/// Whether the node or a part of it is of the kind.
[[nodiscard]] bool holds(Node const& node, Node::Kind kind);

/// Whether the node or a part of it marks a group.
[[nodiscard]] bool marks(Node const& node);

/// Whether the node may take no byte at some places but must take some at others, such as
/// `a|^`: Xpressive let a repetition go on after a turn of it that took none, the engine does not.
[[nodiscard]] bool emptyAtSomePlaces(Node const& node);

/// The tree in a form for people, one node a line, as the parser's test compares it.
[[nodiscard]] std::string describe(Node const& node);

}  // namespace zelk::pattern
