#include "core/pattern/Writer.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <utility>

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

/// Turns spelt out in a look-behind, counted as the copies of what they hold, over all repetitions
/// around them; a look-behind of more copies is left as it is, for the engine to refuse.
constexpr std::size_t kMostCopies = 256;

/// What a node is written in: a choice of its own, or the part of a sequence, or before a
/// quantifier. Each binds tighter than the one before.
enum class Place : std::uint8_t { Alone, InSequence, Quantified };

/// Whether the node is written as a sign, a bracket or one group, which a quantifier may follow as
/// it is. Anchors, which the engine repeats not, and look-arounds are put in a group of their own.
bool isAtom(Node const& node) {
    switch (node.kind) {
    case Node::Kind::Bytes:
    case Node::Kind::Capture:
    case Node::Kind::Atomic:
    case Node::Kind::Never: return true;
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

class Writer {
public:
    explicit Writer(std::vector<Tree::Class> const& classes) : classes_(classes) {}

    std::string text() && { return std::move(text_); }

    void node(Node const& node, Place place = Place::Alone) {
        if (needsGroup(node, place)) {
            group("(?:", node);
            return;
        }
        switch (node.kind) {
        case Node::Kind::Empty: break;
        case Node::Kind::Bytes: text_ += known(node.bytes); break;
        case Node::Kind::Sequence:
            for (auto const& child : node.children) this->node(child, Place::InSequence);
            break;
        case Node::Kind::Choice:
            for (auto const& child : node.children) {
                if (&child != &node.children.front()) text_ += '|';
                this->node(child);
            }
            break;
        case Node::Kind::Repeat: repeat(node); break;
        case Node::Kind::Capture: group(bare_ > 0 ? "(?:" : "(", node.children.front()); break;
        case Node::Kind::Atomic: group("(?>", node.children.front()); break;
        case Node::Kind::Look:
            behind_ += node.behind ? 1 : 0;
            group(node.behind ? (node.negated ? "(?<!" : "(?<=") : (node.negated ? "(?!" : "(?="),
                  node.children.front());
            behind_ -= node.behind ? 1 : 0;
            break;
        case Node::Kind::Reference: {
            // The engine reads one digit after the backslash, but reads `\g{n}` in a time that
            // grows with the groups before it.
            auto const reference = node.group < 10 ? "\\" + std::to_string(node.group)
                                                   : "\\g{" + std::to_string(node.group) + '}';
            text_ += node.ignoreCase ? "(?i)" + reference + "(?-i)" : reference;
            break;
        }
        case Node::Kind::Never: text_ += "(?!)"; break;
        case Node::Kind::Anchor: anchor(node); break;
        }
    }

private:
    /// The engine refuses an empty look-around or atomic group, which Xpressive took.
    void group(std::string_view opening, Node const& child) {
        text_ += opening;
        auto const inside = text_.size();
        node(child);
        if (text_.size() == inside && opening != "(") text_ += "(?:)";
        text_ += ')';
    }

    void repeat(Node const& node) {
        auto const& child = node.children.front();
        if (behind_ > 0 && node.least == node.most && copies_ * node.least <= kMostCopies &&
            !marks(child)) {
            // The engine looks behind only for a repetition of one sign, Xpressive for any of a
            // fixed count, so the turns are spelt out.
            if (isDropped(node)) return;
            copies_ *= node.least;
            for (std::uint32_t turn = 0; turn < node.least; ++turn) {
                this->node(child, Place::InSequence);
            }
            copies_ /= node.least;
            return;
        }
        if (!isDropped(node) && takesNoByte(child)) {
            // Xpressive ends a repetition at a turn that takes no byte, as if it had taken all
            // that it needs; the engine would try no further turn and fail.
            if (node.least == 0) {
                group("(?:", child);
                text_ += node.lazy ? "??" : "?";
            } else {
                this->node(child, Place::InSequence);
            }
            return;
        }
        if (spellsEmptyFirstTurn(node)) {
            // Xpressive goes on after a turn that takes no byte, to one that takes some; the
            // engine ends the repetition there. The second branch takes the first turn without a
            // byte, with the same numbers for the groups of its turn.
            text_ += "(?|";
            group("(?:", child);
            text_ += node.lazy ? "{2,2}?|" : "{2,2}|";
            ++bare_;
            empty(child, Place::InSequence);
            --bare_;
            group("(?:", child);
            text_ += ')';
            return;
        }
        this->node(child, Place::Quantified);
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
    void empty(Node const& node, Place place) {
        if (needsGroup(node, place)) {
            text_ += "(?:";
            empty(node, Place::Alone);
            text_ += ')';
            return;
        }
        switch (node.kind) {
        case Node::Kind::Empty: break;
        case Node::Kind::Bytes:
        case Node::Kind::Never:
        case Node::Kind::Atomic:
        case Node::Kind::Reference: text_ += "(?!)"; break;
        case Node::Kind::Anchor:
        case Node::Kind::Look: this->node(node); break;
        case Node::Kind::Sequence:
            for (auto const& child : node.children) empty(child, Place::InSequence);
            break;
        case Node::Kind::Choice:
            for (auto const& child : node.children) {
                if (&child != &node.children.front()) text_ += '|';
                empty(child, Place::Alone);
            }
            break;
        case Node::Kind::Repeat:
            if (node.least != 0) empty(node.children.front(), Place::InSequence);
            break;
        case Node::Kind::Capture: empty(node.children.front(), Place::InSequence); break;
        }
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

    std::vector<Tree::Class> const& classes_;
    /// How deep in look-behinds the writer is.
    int behind_ = 0;
    /// How deep the writer is in a turn written without its groups.
    int bare_ = 0;
    /// How many copies of what it writes now the turns spelt out around it make.
    std::size_t copies_ = 1;
    std::string text_;
    std::unordered_map<ByteSet, std::string> written_;
};

}  // namespace

std::string write(Tree const& tree) {
    Writer writer(tree.classes);
    writer.node(tree.root);
    return std::move(writer).text();
}

}  // namespace zelk::pattern
