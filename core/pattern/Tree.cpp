/*
 * Answers questions about a pattern tree: how wide a part is, whether it may or must take no byte,
 * whether it marks a group, and how it reads as text. Widths and emptiness are worked out by
 * visitors that `walk` leads through the tree, each node's answer coming from those of its parts,
 * while the description is written from the root down. The remaining predicates are put together
 * from these answers and keep nothing between calls. The destructor alone takes a tree apart, in a
 * loop over one flat list.
 */
#include "core/pattern/Tree.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string_view>
#include <utility>
#include <variant>

#include <fmt/format.h>

namespace zelk::pattern {
namespace {

/// A set of bytes as its ranges, printable bytes as they are and the others in hexadecimal.
std::string rangesOf(ByteSet const& bytes) {
    // The space is written in hexadecimal because it separates the ranges: a set of the space and
    // `a` reads `0x20 a`.
    auto const printed = [](std::size_t byte) {
        return byte > 0x20 && byte < 0x7f ? std::string(1, static_cast<char>(byte))
                                          : fmt::format("{:#04x}", byte);
    };
    std::string text;
    forEachRun(bytes, [&](std::size_t first, std::size_t last) {
        if (!text.empty()) text += ' ';
        text += printed(first);
        if (last > first) text += '-' + printed(last);
    });
    return text;
}

std::string_view nameOf(Node::Anchor anchor) {
    switch (anchor) {
    case Node::Anchor::LineBegin: return "line-begin";
    case Node::Anchor::LineEnd: return "line-end";
    case Node::Anchor::TextBegin: return "text-begin";
    case Node::Anchor::TextEnd: return "text-end";
    case Node::Anchor::WordBoundary: return "word-boundary";
    case Node::Anchor::NotWordBoundary: return "not-word-boundary";
    case Node::Anchor::WordBegin: return "word-begin";
    case Node::Anchor::WordEnd: return "word-end";
    }
    return "";
}

std::string head(Node const& node) {
    switch (node.kind) {
    case Node::Kind::Empty: return "empty";
    case Node::Kind::Bytes:
        if (node.bytes.all()) return "any";
        // A set of more than 128 bytes is shorter by what it lacks: all but the line feed reads
        // `not 0x0a`. The full set is answered before, as its complement would leave nothing after
        // `not`.
        if (node.bytes.count() > kBytes / 2) return "not " + rangesOf(~node.bytes);
        return rangesOf(node.bytes);
    case Node::Kind::Sequence: return "sequence";
    case Node::Kind::Choice: return "choice";
    case Node::Kind::Repeat:
        // Without an upper bound the place after the comma stays empty: `a{2,}` reads `repeat 2,`
        // and `a{2}` reads `repeat 2,2`.
        return fmt::format("repeat {},{}{}", node.least,
                           node.most == Node::kUnbounded ? "" : std::to_string(node.most),
                           node.lazy ? " lazy" : "");
    case Node::Kind::Capture: return fmt::format("capture {}", node.group);
    case Node::Kind::Atomic: return "atomic";
    case Node::Kind::Look:
        return fmt::format("look {}{}", node.behind ? "behind" : "ahead",
                           node.negated ? " not" : "");
    case Node::Kind::Reference:
        return fmt::format("reference {}{}", node.group, node.ignoreCase ? " any case" : "");
    case Node::Kind::Never: return "never";
    case Node::Kind::Anchor:
        return fmt::format(
            "{}{}", nameOf(node.anchor),
            (node.anchor == Node::Anchor::LineBegin || node.anchor == Node::Anchor::LineEnd) &&
                    !node.multiline
                ? " of text"
                : "");
    }
    return "";
}

/// Whether the node may take no byte at some place of some text, or at every place of every text.
struct Emptiness {
    // True wherever `everywhere` is: no case of `emptinessOf` gives the second without the first.
    bool somewhere;
    bool everywhere;
};

// Works from the leaves up: `a|^` joins {false, false} and {true, false} to {true, false}, while
// `a|` gets {true, true} from its empty branch.
Emptiness emptinessOf(Node const& node) {
    struct {
        Emptiness leave(Node const& part, std::monostate, Parts<Emptiness> parts) const {
            auto const any = [&](bool Emptiness::*of) {
                return std::ranges::any_of(parts, [&](Emptiness const& p) { return p.*of; });
            };
            auto const all = [&](bool Emptiness::*of) {
                return std::ranges::all_of(parts, [&](Emptiness const& p) { return p.*of; });
            };
            switch (part.kind) {
            case Node::Kind::Empty: return {true, true};
            case Node::Kind::Anchor:
            // Whether an assertion holds depends on the place, so it does not count as empty
            // everywhere, whatever a look-around's child is.
            case Node::Kind::Look: return {true, false};
            case Node::Kind::Reference: return {part.emptyGroup, false};
            case Node::Kind::Bytes:
            case Node::Kind::Never: return {false, false};
            case Node::Kind::Repeat:
                return {part.least == 0 || parts.front().somewhere,
                        part.least == 0 || parts.front().everywhere};
            case Node::Kind::Choice:
                return {any(&Emptiness::somewhere), any(&Emptiness::everywhere)};
            // An atomic group keeps its first match: `(?>a|)` before an `a` takes it and never
            // falls back to the empty branch, so emptiness everywhere cannot be promised.
            case Node::Kind::Atomic: return {all(&Emptiness::somewhere), false};
            case Node::Kind::Sequence:
            case Node::Kind::Capture:
                // A sequence without parts gets true for both, since `all_of` over nothing is
                // true; that fits the empty text.
                return {all(&Emptiness::somewhere), all(&Emptiness::everywhere)};
            }
            return {false, false};
        }
    } visitor;
    return walk<Emptiness>(node, visitor);
}

/// Widths above this are read as this; no text is that long.
constexpr std::uint64_t kLargestWidth = std::uint64_t{1} << 40;

}  // namespace

bool isDropped(Node const& node) {
    return node.kind == Node::Kind::Repeat && node.most == 0;
}

Node::~Node() {
    // Each part gives its own parts to this node before it goes, so that none is taken apart by
    // recursion.
    while (!children.empty()) {
        // The part is moved out first, because appending its children may reallocate the vector
        // that held it. Clearing them then destroys only emptied shells, and the part's own
        // destructor finds nothing left to do.
        auto part = std::move(children.back());
        children.pop_back();
        std::ranges::move(part.children, std::back_inserter(children));
        part.children.clear();
    }
}

std::optional<std::uint64_t> widthOf(Node const& node) {
    using Width = std::optional<std::uint64_t>;
    struct {
        Width leave(Node const& part, std::monostate, Parts<Width> parts) const {
            switch (part.kind) {
            case Node::Kind::Empty:
            case Node::Kind::Anchor:
            case Node::Kind::Look: return 0;
            case Node::Kind::Bytes: return 1;
            case Node::Kind::Reference:
            case Node::Kind::Never:
            case Node::Kind::Atomic: return std::nullopt;
            case Node::Kind::Capture: return parts.front();
            case Node::Kind::Repeat: {
                // Xpressive knew no width for more turns of a group.
                if (isDropped(part)) return 0;
                auto const width = parts.front();
                // Only an exact count of a child of known width has a width: `a{2}` has 2,
                // `a{1,2}` none. A single turn of a group keeps its width, so `(a){1}` has 1 but
                // `(a){2}` none.
                if (part.least != part.most || !width ||
                    (part.least > 1 && marks(part.children.front()))) {
                    return std::nullopt;
                }
                return std::min(*width * part.least, kLargestWidth);
            }
            case Node::Kind::Sequence: {
                std::uint64_t sum = 0;
                for (auto const& width : parts) {
                    if (!width) return std::nullopt;
                    // Both terms are at most 2^40 here, so the sum cannot overflow before it is
                    // cut.
                    sum = std::min(sum + *width, kLargestWidth);
                }
                return sum;
            }
            case Node::Kind::Choice:
                // If no neighbours differ, all branches are equal: `ab|cd` has 2, `a|bc` none.
                // Unknown widths equal each other too, and then the first branch hands on its
                // null.
                if (std::ranges::adjacent_find(parts, std::not_equal_to{}) != parts.end()) {
                    return std::nullopt;
                }
                return parts.front();
            }
            return std::nullopt;
        }
    } visitor;
    return walk<Width>(node, visitor);
}

bool takesNoByte(Node const& node) {
    struct {
        bool leave(Node const& part, std::monostate, Parts<bool> parts) const {
            switch (part.kind) {
            case Node::Kind::Empty:
            case Node::Kind::Anchor:
            case Node::Kind::Look: return true;
            case Node::Kind::Repeat: return isDropped(part) || parts.front();
            case Node::Kind::Sequence:
            case Node::Kind::Choice:
            case Node::Kind::Capture:
            // One part that may take a byte is enough to deny it: `^|$` passes, `a|^` does not.
            case Node::Kind::Atomic: return std::ranges::all_of(parts, std::identity{});
            case Node::Kind::Bytes:
            case Node::Kind::Reference:
            case Node::Kind::Never: return false;
            }
            return false;
        }
    } visitor;
    return walk<bool>(node, visitor);
}

bool mayBeEmpty(Node const& node) {
    return emptinessOf(node).somewhere;
}

bool alwaysMayBeEmpty(Node const& node) {
    return emptinessOf(node).everywhere;
}

bool holds(Node const& node, Node::Kind kind) {
    return holds(node, [kind](Node const& part) { return part.kind == kind; });
}

bool marks(Node const& node) {
    return holds(node, Node::Kind::Capture);
}

bool emptyAtSomePlaces(Node const& node) {
    auto const empty = emptinessOf(node);
    // Without the last test `^` would count as well: it is empty at some places only, yet no turn
    // of it takes a byte.
    return empty.somewhere && !empty.everywhere && !takesNoByte(node);
}

bool writtenTurnByTurn(Node const& repeat) {
    auto const& turn = repeat.children.front();
    // `(a|){2}` passes. `(a|){1}` has no earlier turn that could end the repetition, `(a|){33}` is
    // over the limit, `(^|){2}` never takes a byte, and `((a)|){2}` marks a group inside its own.
    // The group's content is asked for marks, as the turn is itself a capture and would always say
    // yes.
    return repeat.kind == Node::Kind::Repeat && repeat.least == repeat.most && repeat.least >= 2 &&
           repeat.least <= kMostTurnsWritten && turn.kind == Node::Kind::Capture &&
           alwaysMayBeEmpty(turn) && !takesNoByte(turn) && !marks(turn.children.front()) &&
           !holds(turn, Node::Kind::Reference);
}

std::string describe(Node const& node) {
    struct {
        std::string text;

        Visit<std::size_t> enter(Node const& part, std::size_t depth) {
            text.append(2 * depth, ' ').append(head(part)).append("\n");
            return {.down = depth + 1};
        }
    } describer;
    walk(node, describer, std::size_t{0});
    // `text` is a member of the visitor, so it would be copied on return without the move.
    return std::move(describer.text);
}

}  // namespace zelk::pattern
