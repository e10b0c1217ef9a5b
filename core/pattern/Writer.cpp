#include "core/pattern/Writer.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include <boost/throw_exception.hpp>
#include <boost/xpressive/regex_error.hpp>
#include <fmt/format.h>

#include <zelk/util/Text.h>

#include "core/pattern/Former.h"

namespace zelk::pattern {
namespace {

std::string hex(std::size_t byte) {
    static constexpr char kDigits[] = "0123456789abcdef";
    return {'\\', 'x', kDigits[byte / 16], kDigits[byte % 16]};
}

/// A byte in a bracket: printable ones as they are, but for those that mean more there.
std::string inBracket(std::size_t byte) {
    auto const c = static_cast<char>(byte);
    if (byte >= 0x20 && byte < 0x7f && !isOneOf(c, R"(]\[^-)")) return std::string(1, c);
    return hex(byte);
}

/// The bytes as the ranges of a bracket. Ranges stay on one side of 0x80, since engines order
/// bytes signed or unsigned.
std::string ranges(ByteSet const& bytes) {
    std::string text;
    forEachRun(
        bytes,
        [&](std::size_t first, std::size_t last) {
            text += inBracket(first);
            if (last > first + 1) text += '-';
            if (last > first) text += inBracket(last);
        },
        0x80);
    return text;
}

/// A byte outside a bracket.
std::string outsideBracket(char c) {
    auto const byte = static_cast<unsigned char>(c);
    if (zelkutil::isAlnum(c) || byte >= 0x80 || isOneOf(c, " !\"#%&',-/:;<=>@_~`")) {
        return std::string(1, c);
    }
    if (isOneOf(c, R"(\^$.*+?()[]{}|)")) return std::string{'\\', c};
    return hex(byte);
}

/// One byte as a sign, more as a bracket, negated where that is shorter: the engine allows a match
/// more steps the longer its expression.
std::string syntaxOf(ByteSet const& bytes) {
    if (bytes.all()) return ".";
    if (bytes.count() == 1) {
        std::size_t byte = 0;
        while (!bytes[byte]) ++byte;
        return outsideBracket(static_cast<char>(byte));
    }
    auto const positive = ranges(bytes);
    auto const negative = ranges(~bytes);
    if (negative.empty() || (!positive.empty() && positive.size() <= negative.size() + 1)) {
        return '[' + positive + ']';
    }
    return "[^" + negative + ']';
}

/// What a node is written in: a choice of its own, or the part of a sequence, or before a
/// quantifier. Each binds tighter than the one before.
enum class Place : std::uint8_t { Alone, InSequence, Quantified };

/// Whether the node is written as a sign, a bracket or one group, which a quantifier may follow as
/// it is. Anchors, which the engine repeats not, and look-arounds are put in a group of their own.
bool isAtom(Node const& node) {
    switch (node.kind) {
    case Node::Kind::Bytes:
    case Node::Kind::Capture:
    case Node::Kind::Never: return true;
    // One that marks a group is written with a group of no byte after it.
    case Node::Kind::Atomic: return !marks(node);
    // A reference that ignores the case is written with the modes around it.
    case Node::Kind::Reference: return !node.ignoreCase;
    default: return false;
    }
}

/// Whether the node, written at the place, needs parentheses of its own: a choice binds looser than
/// a sequence, and a quantifier binds to an atom alone.
bool needsGroup(Node const& node, Place place) {
    switch (place) {
    case Place::Alone: return false;
    case Place::InSequence: return node.kind == Node::Kind::Choice;
    case Place::Quantified: return !isAtom(node);
    }
    return false;
}

/// A group that the writer opened: where its inside begins, and whether the engine takes it empty.
struct Opened {
    std::size_t inside;
    bool mayStayEmpty;
};

/// What the writer writes after the group that a node opened of its own.
enum class After : std::uint8_t { Nothing, Quantifier, OrNothing, Choice, Width };

/// Where the writer is at a node: where the node's parts stand and whether they are written where
/// they take no byte, the groups that the node opened, its own and one around it, and what
/// follows its own, with the width of a look-behind; the guard that it put around itself, and
/// the engine's groups before the first of two alternative turns.
struct Spot {
    Place place = Place::Alone;
    bool empty = false;
    After after = After::Nothing;
    std::optional<Opened> own;
    std::optional<Opened> around;
    std::uint64_t width = 0;
    std::optional<std::size_t> guard;
    std::uint32_t groupsBefore = 0;
};

using Guard = Written::Guard;

/// Whether the engine forgets the groups inside the node once it has matched.
bool needsGuard(Node const& node) {
    return (node.kind == Node::Kind::Atomic || node.kind == Node::Kind::Look) && marks(node);
}

Guard::Reach reachOf(Node const& node) {
    if (node.negated) return Guard::Reach::Nowhere;
    return node.kind == Node::Kind::Atomic || node.behind ? Guard::Reach::Before
                                                          : Guard::Reach::Anywhere;
}

/// How a group of the engine is referred to: it reads one digit after the backslash, but reads
/// `\g{n}` in a time that grows with the groups before it.
std::string reference(std::uint32_t group) {
    auto const number = std::to_string(group);
    return group < 10 ? '\\' + number : "\\g{" + number + '}';
}

class Writer {
public:
    explicit Writer(Tree const& tree) : classes_(tree.classes), groups_(tree.groups) {}

    /// The text with its references, which may come before the groups that they refer to.
    Written result() && {
        Written result;
        std::size_t written = 0;
        for (auto const& [at, group] : references_) {
            result.text.append(text_, written, at - written);
            result.text += reference(groups_[group - 1].number);
            written = at;
        }
        result.text.append(text_, written);
        for (auto const& [number, guards] : groups_) {
            auto& group =
                result.groups.emplace_back(Written::Group{.number = number, .guards = {}});
            for (auto const index : guards) group.guards.push_back(guards_[index]);
        }
        return result;
    }

    Visit<Spot> enter(Node const& node, Spot const& handed) {
        Spot spot;
        // The engine refuses an empty look-around or atomic group, which Xpressive took; a group
        // around a part written where it takes no byte may stay empty.
        if (needsGroup(node, handed.place)) spot.around = open("(?:", handed.empty);
        if (bare_ == 0 && needsGuard(node)) spot.guard = openGuard(reachOf(node));
        return handed.empty ? empty(node, spot) : written(node, spot);
    }

    void next(Node const& node, Spot& spot, std::size_t visit) {
        if (node.kind == Node::Kind::Choice) text_ += '|';
        if (node.kind != Node::Kind::Repeat) return;
        if (spot.after != After::Choice) {
            // Turns written out one by one: the last one sets the groups.
            if (visit + 1 == node.least) --bare_;
            return;
        }
        // The second turn of two, of which the first takes no byte: the second branch takes the
        // first turn without a byte, with the same numbers for the groups of its turn.
        if (visit == 1) {
            close(spot.own);
            spot.own.reset();
            text_ += node.lazy ? "{2,2}?|" : "{2,2}|";
            groupsSoFar_ = spot.groupsBefore;
            ++bare_;
            spot.place = Place::InSequence;
            spot.empty = true;
        } else {
            --bare_;
            spot.own = open("(?:", false);
            spot.place = Place::Alone;
            spot.empty = false;
        }
    }

    void leave(Node const& node, Spot const& spot) {
        close(spot.own);
        switch (spot.after) {
        case After::Nothing: break;
        case After::Quantifier: quantifier(node); break;
        case After::OrNothing: text_ += node.lazy ? ")" : "|)"; break;
        case After::Choice: text_ += ')'; break;
        case After::Width: {
            auto const count = std::to_string(spot.width);
            text_ += known(~ByteSet()) + '{' + count + ',' + count + "})";
            break;
        }
        }
        if (spot.guard) closeGuard(*spot.guard);
        close(spot.around);
    }

private:
    Opened open(std::string_view opening, bool mayStayEmpty) {
        text_ += opening;
        return {text_.size(), mayStayEmpty};
    }

    void close(std::optional<Opened> const& group) {
        if (!group) return;
        if (!group->mayStayEmpty && text_.size() == group->inside) text_ += "(?:)";
        text_ += ')';
    }

    std::size_t openGuard(Guard::Reach reach) {
        guards_.push_back(Guard{.reach = reach});
        guarding_.push_back(guards_.size() - 1);
        return guards_.size() - 1;
    }

    /// Writes the witness, a group of no byte, which the engine unsets where a way that passed it
    /// fails.
    void closeGuard(std::size_t index) {
        guarding_.pop_back();
        if (guards_[index].reach == Guard::Reach::Nowhere) return;
        text_ += "()";
        guards_[index].witness = ++groupsSoFar_;
    }

    Visit<Spot> written(Node const& node, Spot spot) {
        switch (node.kind) {
        case Node::Kind::Empty: break;
        case Node::Kind::Bytes: text_ += known(node.bytes); break;
        case Node::Kind::Sequence: spot.place = Place::InSequence; break;
        case Node::Kind::Choice: break;
        case Node::Kind::Repeat: return repeat(node, spot);
        case Node::Kind::Capture:
            spot.own = open(bare_ > 0 ? "(?:" : "(", bare_ == 0);
            // Both alternatives of two turns number their groups alike.
            if (bare_ == 0) groups_[node.group - 1] = {++groupsSoFar_, guarding_};
            break;
        case Node::Kind::Atomic: spot.own = open("(?>", false); break;
        case Node::Kind::Look: look(node, spot); break;
        case Node::Kind::Reference:
            // Written once the engine's numbers of the groups are known.
            if (node.ignoreCase) text_ += "(?i)";
            references_.push_back({text_.size(), node.group});
            if (node.ignoreCase) text_ += "(?-i)";
            break;
        // A bracket of no byte, on which the engine gives up at once; after `(?!)` it would try
        // every way through the lazy turns before it.
        case Node::Kind::Never: text_ += known(ByteSet()); break;
        case Node::Kind::Anchor: anchor(node); break;
        }
        return {spot};
    }

    /// The engine measures a look-behind along every path through its choices, which may be
    /// exponentially many, and takes a repetition of one sign alone. A look-behind of a choice, a
    /// word boundary, which is written as one, or a repetition is therefore written as one of its
    /// width in any bytes where what it holds matches ahead, which the engine measures at once;
    /// one of no width is a look-ahead.
    void look(Node const& node, Spot& spot) {
        auto const& child = node.children.front();
        auto const width = node.behind ? *widthOf(child) : 0;
        if (width == 0) {
            spot.own = open(node.negated ? "(?!" : "(?=", false);
            return;
        }
        if (!holds(child, [](Node const& part) {
                return part.kind == Node::Kind::Choice || part.kind == Node::Kind::Repeat ||
                       (part.kind == Node::Kind::Anchor &&
                        (part.anchor == Node::Anchor::WordBoundary ||
                         part.anchor == Node::Anchor::NotWordBoundary));
            })) {
            spot.own = open(node.negated ? "(?<!" : "(?<=", false);
            return;
        }
        spot.own = open(node.negated ? "(?<!(?=" : "(?<=(?=", false);
        spot.after = After::Width;
        spot.width = width;
    }

    Visit<Spot> repeat(Node const& node, Spot spot) {
        auto const& child = node.children.front();
        if (!isDropped(node) && takesNoByte(child)) {
            // Xpressive ends a repetition at a turn that takes no byte, as if it had taken all
            // that it needs; the engine would try no further turn and fail.
            if (node.least == 0) {
                // A choice, not `?`, since the engine would set no group in a turn of no byte.
                text_ += node.lazy ? "(?:|" : "(?:";
                spot.after = After::OrNothing;
            } else {
                spot.place = Place::InSequence;
            }
            return {spot};
        }
        if (spellsEmptyFirstTurn(node)) {
            // Xpressive goes on after a turn that takes no byte, to one that takes some; the
            // engine ends the repetition there. The turns are written as a choice of both turns
            // taking a byte, and of the first taking none.
            text_ += "(?|";
            spot.groupsBefore = groupsSoFar_;
            spot.own = open("(?:", false);
            spot.after = After::Choice;
            return {.down = spot, .turns = 3};
        }
        if (writtenTurnByTurn(node)) {
            // Each turn but the last without its group, which the last one sets.
            ++bare_;
            spot.place = Place::InSequence;
            return {.down = spot, .turns = node.least};
        }
        spot.place = Place::Quantified;
        spot.after = After::Quantifier;
        return {spot};
    }

    void quantifier(Node const& node) {
        if (node.least == 0 && node.most == Node::kUnbounded) {
            text_ += '*';
        } else if (node.least == 1 && node.most == Node::kUnbounded) {
            text_ += '+';
        } else if (node.least == 0 && node.most == 1) {
            text_ += '?';
        } else {
            // The engine takes time quadratic in the pattern for `{n}`, not for `{n,n}`.
            text_ += '{' + std::to_string(node.least) + ',';
            if (node.most != Node::kUnbounded) text_ += std::to_string(node.most);
            text_ += '}';
        }
        if (node.lazy) text_ += '?';
    }

    /// The node where it takes no byte; the pass lets no atomic group or reference in.
    Visit<Spot> empty(Node const& node, Spot spot) {
        spot.empty = true;
        switch (node.kind) {
        case Node::Kind::Empty: break;
        case Node::Kind::Bytes:
        case Node::Kind::Never:
        case Node::Kind::Atomic:
        case Node::Kind::Reference: text_ += "(?!)"; return {.down = spot, .turns = 0};
        case Node::Kind::Anchor: anchor(node); break;
        case Node::Kind::Look: spot.empty = false; return written(node, spot);
        case Node::Kind::Sequence:
        case Node::Kind::Capture: spot.place = Place::InSequence; break;
        case Node::Kind::Choice: break;
        case Node::Kind::Repeat:
            spot.place = Place::InSequence;
            return {.down = spot, .turns = node.least != 0 ? 1U : 0U};
        }
        return {spot};
    }

    void anchor(Node const& node) {
        switch (node.anchor) {
        case Node::Anchor::LineBegin: text_ += node.multiline ? "^" : "(?-m)^(?m)"; break;
        case Node::Anchor::LineEnd: text_ += node.multiline ? "$" : "(?-m)$(?m)"; break;
        case Node::Anchor::TextBegin: text_ += "\\A"; break;
        case Node::Anchor::TextEnd: text_ += "\\z"; break;
        // The engine reads the edges of the text and words after a repetition otherwise than
        // Xpressive, for which the text has no word sign before it or behind it.
        case Node::Anchor::WordBoundary:
            text_ += "(?:" + behind(node, true) + ahead(node, false) + '|' + behind(node, false) +
                     ahead(node, true) + ')';
            break;
        case Node::Anchor::NotWordBoundary:
            text_ += "(?:" + behind(node, true) + ahead(node, true) + '|' + behind(node, false) +
                     ahead(node, false) + ')';
            break;
        case Node::Anchor::WordBegin: text_ += behind(node, false) + ahead(node, true); break;
        case Node::Anchor::WordEnd: text_ += behind(node, true) + ahead(node, false); break;
        }
    }

    /// Whether a word sign stands before the place, or not.
    std::string behind(Node const& anchor, bool word) {
        return (word ? "(?<=" : "(?<!") + known(anchor.bytes) + ')';
    }

    std::string ahead(Node const& anchor, bool word) {
        return (word ? "(?=" : "(?!") + known(anchor.bytes) + ')';
    }

    /// Each set is written once.
    /// A class that the engine knows by a letter is written so: it repeats those faster.
    std::string const& known(ByteSet const& bytes) {
        auto [found, added] = written_.try_emplace(bytes);
        if (added) {
            auto const named = std::ranges::find(classes_, bytes, &Tree::Class::bytes);
            found->second =
                named != classes_.end() ? std::string{'\\', named->letter} : syntaxOf(bytes);
        }
        return found->second;
    }

    /// Where the engine marks a group of the tree, and the guards around it by their index.
    struct GroupAt {
        std::uint32_t number = 0;
        std::vector<std::size_t> guards;
    };

    /// A reference to a group of the tree, to be written at a place of the text.
    struct Reference {
        std::size_t at;
        std::uint32_t group;
    };

    std::vector<Tree::Class> const& classes_;
    /// How deep the writer is in a turn written without its groups.
    int bare_ = 0;
    std::string text_;
    std::unordered_map<ByteSet, std::string> written_;
    /// The engine's groups so far.
    std::uint32_t groupsSoFar_ = 0;
    std::vector<GroupAt> groups_;
    std::vector<Guard> guards_;
    /// The guards that the writer is inside, outermost first.
    std::vector<std::size_t> guarding_;
    std::vector<Reference> references_;
};

/// How deep the written groups nest: a bracket and the sign behind a backslash open none.
int nesting(std::string_view written) {
    int depth = 0;
    int deepest = 0;
    auto inBracket = false;
    for (std::size_t at = 0; at < written.size(); ++at) {
        auto const c = written[at];
        if (c == '\\') {
            ++at;
        } else if (inBracket) {
            inBracket = c != ']';
        } else if (c == '[') {
            inBracket = true;
        } else if (c == '(') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ')') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

Written write(Tree const& tree) {
    Writer writer(tree);
    walk(tree.root, writer, Spot{});
    auto written = std::move(writer).result();
    if (nesting(written.text) > kMostNesting) {
        boost::throw_exception(boost::xpressive::regex_error(
            boost::xpressive::regex_constants::error_complexity,
            fmt::format("a word boundary, a look-around or a repetition so deep in groups that the "
                        "engine, which writes it with groups of its own, would nest them deeper "
                        "than {}, is not supported",
                        kMostNesting)
                .c_str()));
    }
    return written;
}

}  // namespace zelk::pattern
