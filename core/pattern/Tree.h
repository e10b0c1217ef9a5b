#pragma once

#include <algorithm>
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

/// A pattern is read once, by `parse`, into the tree of this file, with its modes and the locale
/// folded in; `keepFormerMeaning` refuses what the engine would read otherwise, `write` gives the
/// tree to the backtracking engine, and `Walk` decides from it in one pass what the engine would,
/// wherever the tree lets it.
namespace zelk::pattern {

constexpr std::size_t kBytes = 256;

/// Groups nest no deeper than this: the engine refuses deeper ones.
constexpr int kMostNesting = 399;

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
    /// Taken apart on the heap, so that a deep tree needs no more stack than a flat one. A tree is
    /// moved, never copied.
    ~Node();
    Node(Node const&) = delete;
    Node& operator=(Node const&) = delete;
    Node(Node&&) noexcept = default;
    Node& operator=(Node&&) noexcept = default;

    Kind kind;
    /// Bytes: the bytes that it matches. Anchor at a word: the bytes of words.
    ByteSet bytes;
    /// Repeat: how often its child occurs, and whether it tries fewer turns first.
    std::uint32_t least = 0;
    std::uint32_t most = 0;
    bool lazy = false;
    /// Capture and Reference: the group's number, from 1.
    std::uint32_t group = 0;
    /// Reference: whether it ignores the letter case, and whether its group may take no byte, so
    /// that it may take none either. Anchor at a line: whether a line feed inside the text ends a
    /// line.
    bool ignoreCase = false;
    bool emptyGroup = false;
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
/// varies, or where Xpressive knew no width. It knew none for references, atomic groups,
/// repetitions of varying count and more turns of a group.
[[nodiscard]] std::optional<std::uint64_t> widthOf(Node const& node);

/// Whether the node takes no byte, whatever the text.
[[nodiscard]] bool takesNoByte(Node const& node);

/// Whether the node may take no byte at some place of some text.
[[nodiscard]] bool mayBeEmpty(Node const& node);

/// How `walk` goes on from a node: what it hands the node's parts, and how many turns it visits
/// them, none to pass over them.
template <typename Down = std::monostate>
struct Visit {
    Down down{};
    std::size_t turns = 1;
};

/// The results of a node's parts, turn after turn, for the node's own.
template <typename Result>
class Parts {
public:
    using Iterator = typename std::pmr::vector<Result>::const_iterator;

    Parts(Iterator first, Iterator last) : first_(first), last_(last) {}

    [[nodiscard]] Iterator begin() const { return first_; }
    [[nodiscard]] Iterator end() const { return last_; }
    [[nodiscard]] Result front() const { return *first_; }

private:
    Iterator first_;
    Iterator last_;
};

/// Visits the node and its parts, depth first in the order of the pattern, with a stack of its
/// own on the heap, so that a deep tree needs no more of the machine's stack than a flat one.
/// At each node it asks the visitor, where the visitor has them:
/// - `Visit<Down> enter(Node const&, Down const& handed)`, with what the parent handed down;
///   without it, the node hands on what it was handed and visits its parts once;
/// - `void next(Node const&, Down& down, std::size_t visit)` before each visit of a part but the
///   first, the visits counted over all turns;
/// - `Result leave(Node const&, Down const& down, Parts<Result> parts)`, or for no result
///   `void leave(Node const&, Down const& down)`.
/// @return what the visitor left the node with.
template <typename Result = void, typename Down = std::monostate, typename Visitor>
Result walk(Node const& node, Visitor&& visitor, Down handed = {}) {
    struct Frame {
        Node const* node;
        Down down;
        /// The parts' visits to make, those made, and where the parts' results begin.
        std::size_t visits;
        std::size_t visited = 0;
        std::size_t results;
    };
    constexpr auto kResults = !std::is_void_v<Result>;
    // Most walks are over a small part, which then needs no memory from the heap.
    std::array<std::byte, 1024> arena;
    std::pmr::monotonic_buffer_resource memory(arena.data(), arena.size());
    std::pmr::vector<std::conditional_t<kResults, Result, std::monostate>> results(&memory);
    std::pmr::vector<Frame> frames(&memory);
    auto const enter = [&](Node const& next, Down const& from) {
        auto visit = [&] {
            if constexpr (requires { visitor.enter(next, from); }) {
                return visitor.enter(next, from);
            } else {
                return Visit<Down>{from};
            }
        }();
        frames.push_back(Frame{.node = &next,
                               .down = std::move(visit.down),
                               .visits = visit.turns * next.children.size(),
                               .results = results.size()});
    };
    enter(node, handed);
    for (;;) {
        auto& frame = frames.back();
        if (frame.visited < frame.visits) {
            if (frame.visited > 0) {
                if constexpr (requires { visitor.next(*frame.node, frame.down, frame.visited); }) {
                    visitor.next(*frame.node, frame.down, frame.visited);
                }
            }
            auto const& part = frame.node->children[frame.visited % frame.node->children.size()];
            ++frame.visited;
            enter(part, frame.down);
            continue;
        }
        if constexpr (kResults) {
            auto result = visitor.leave(
                *frame.node, frame.down,
                Parts<Result>(results.cbegin() + static_cast<std::ptrdiff_t>(frame.results),
                              results.cend()));
            results.resize(frame.results);
            results.push_back(std::move(result));
        } else if constexpr (requires { visitor.leave(*frame.node, frame.down); }) {
            visitor.leave(*frame.node, frame.down);
        }
        frames.pop_back();
        if (frames.empty()) break;
    }
    if constexpr (kResults) return std::move(results.back());
}

/// Whether the node or a part of it is one for which `test` is true.
template <typename Test>
[[nodiscard]] bool holds(Node const& node, Test const& test) {
    struct Finder {
        Test const& test;
        bool found = false;

        Visit<> enter(Node const& part, std::monostate) {
            found = found || test(part);
            return {.turns = found ? 0U : 1U};
        }
    } finder{test};
    walk(node, finder);
    return finder.found;
}

/// Whether the node or a part of it is of the kind.
[[nodiscard]] bool holds(Node const& node, Node::Kind kind);

/// Whether the node or a part of it marks a group.
[[nodiscard]] bool marks(Node const& node);

/// Whether the node may take no byte at every place of every text, such as `a|`.
[[nodiscard]] bool alwaysMayBeEmpty(Node const& node);

/// Whether the node may take no byte at some places but must take some at others, such as
/// `a|^`: Xpressive let a repetition go on after a turn of it that took none, the engine does not.
[[nodiscard]] bool emptyAtSomePlaces(Node const& node);

/// The most turns that a repetition is written out in, one by one.
constexpr std::uint32_t kMostTurnsWritten = 32;

/// Whether the repetition's turns are written out one by one: an exact count of a group that may
/// take no byte anywhere, such as `(a|){2}`. Xpressive went on after a turn that took no byte, so
/// that a later one set the group; the engine ends the repetition there, with the group empty.
[[nodiscard]] bool writtenTurnByTurn(Node const& repeat);

/// The tree in a form for people, one node a line, as the parser's test compares it.
[[nodiscard]] std::string describe(Node const& node);

}  // namespace zelk::pattern
