#include "core/pattern/Former.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <variant>

#include <boost/throw_exception.hpp>
#include <boost/xpressive/regex_error.hpp>

namespace zelk::pattern {
namespace {

namespace xp = boost::xpressive::regex_constants;

[[noreturn]] void refuse(xp::error_type kind, char const* why) {
    boost::throw_exception(boost::xpressive::regex_error(kind, why));
}

/// Xpressive went on after a turn that took no byte, if the next one took some, and counted both;
/// the engine ends the repetition at the first. The writer keeps that meaning for exactly two
/// turns, spelt out once, but not with an atomic group or a reference, whose empty turn it
/// cannot write.
void refuseEmptyTurns(Node const& repeat) {
    auto const& turn = repeat.children.front();
    if (repeat.least < 2 || !emptyAtSomePlaces(turn)) return;
    if (spellsEmptyFirstTurn(repeat) && !holds(turn, Node::Kind::Atomic) &&
        !holds(turn, Node::Kind::Reference) && !holds(turn, spellsEmptyFirstTurn)) {
        return;
    }
    refuse(xp::error_badrepeat,
           "a repetition of more than two turns, or of two that hold an atomic group, a reference "
           "or such a repetition, of a group that may take no byte at some places only, such as "
           "(a|^){3}, is not supported");
}

/// The group that the node begins with, or 0: Xpressive read a quantifier after it as one of
/// that group.
std::uint32_t leadingGroup(Node const& node) {
    auto const* part = &node;
    while (part->kind == Node::Kind::Sequence) {
        auto const first = std::ranges::find_if_not(part->children, isDropped);
        if (first == part->children.end()) return 0;
        part = &*first;
    }
    return part->kind == Node::Kind::Capture ? part->group : 0;
}

/// The groups that a turn of a repetition may pass over after an earlier turn took them, as the
/// group of `(?:a(Z)?)+`.
std::set<std::uint32_t> forgottenGroups(Node const& root) {
    struct {
        std::set<std::uint32_t> forgotten;

        /// Hands down whether a repetition of more than one turn holds the part.
        Visit<bool> enter(Node const& part, bool repeated) {
            auto const repeat = part.kind == Node::Kind::Repeat;
            if (repeat && repeated && part.least == 0 && !isDropped(part)) {
                if (auto const group = leadingGroup(part.children.front()); group != 0) {
                    forgotten.insert(group);
                }
            }
            return {.down = repeated || (repeat && part.most > 1)};
        }
    } collector;
    walk(root, collector, false);
    return std::move(collector.forgotten);
}

/// Xpressive unset a group when it passed over it, so that a reference to it failed, as `\2` in
/// `(a(Z)?\2)+` after a turn `aZZ` and one `a`; the engine keeps what an earlier turn took.
void refuseForgottenReferences(Node const& root) {
    auto const forgotten = forgottenGroups(root);
    if (!forgotten.empty() && holds(root, [&](Node const& part) {
            return part.kind == Node::Kind::Reference && forgotten.contains(part.group);
        })) {
        refuse(xp::error_subreg,
               "a reference to a group that may be passed over in a later turn of a repetition, "
               "such as \\2 in (a(Z)?\\2)+, is not supported");
    }
}

using Groups = std::set<std::uint32_t>;

/// The groups that the node or its parts mark.
Groups groupsOf(Node const& node) {
    struct {
        Groups groups;

        void leave(Node const& part, std::monostate) {
            if (part.kind == Node::Kind::Capture) groups.insert(part.group);
        }
    } collector;
    walk(node, collector);
    return std::move(collector.groups);
}

/// The groups of exact counts of turns that may take no byte anywhere, which the writer does not
/// write turn by turn, such as that of `(?:(a|)b?){2}`.
Groups emptyTurnGroups(Node const& root) {
    struct {
        Groups groups;

        void leave(Node const& part, std::monostate) {
            if (part.kind != Node::Kind::Repeat || part.least != part.most || part.least < 2 ||
                writtenTurnByTurn(part)) {
                return;
            }
            auto const& turn = part.children.front();
            if (alwaysMayBeEmpty(turn) && !takesNoByte(turn)) groups.merge(groupsOf(turn));
        }
    } collector;
    walk(root, collector);
    return std::move(collector.groups);
}

/// Xpressive went on after a turn that took no byte, so that a later turn of an exact count set
/// the group; the engine ends the repetition there, and a reference then reads the group as the
/// empty turn left it.
void refuseEmptyTurnReferences(Node const& root) {
    auto const groups = emptyTurnGroups(root);
    if (!groups.empty() && holds(root, [&](Node const& part) {
            return part.kind == Node::Kind::Reference && part.emptyGroup &&
                   groups.contains(part.group);
        })) {
        refuse(xp::error_subreg,
               "a reference to a group that may take no byte, in an exact count of turns that may "
               "take none, such as \\1 after (?:(a|)b?){2}, is not supported");
    }
}

/// Whether every way through the node passes a reference to the group that has not ended, such
/// as `a\1` in `(a\1)*`: the group is then never set.
bool blockedBy(Node const& node, std::uint32_t group) {
    struct {
        std::uint32_t group;

        bool leave(Node const& part, std::monostate, Parts<bool> parts) const {
            switch (part.kind) {
            case Node::Kind::Never: return part.group == group;
            case Node::Kind::Sequence: return std::ranges::any_of(parts, std::identity{});
            case Node::Kind::Choice: return std::ranges::all_of(parts, std::identity{});
            case Node::Kind::Repeat: return part.least > 0 && parts.front();
            case Node::Kind::Look: return !part.negated && parts.front();
            case Node::Kind::Capture:
            case Node::Kind::Atomic: return parts.front();
            default: return false;
            }
        }
    } visitor{group};
    return walk<bool>(node, visitor);
}

/// Xpressive read a reference in a turn of a repetition as what an earlier turn took: one to a
/// group that ends behind it, as in `(?:\1b|(a))*`, and one to a group that a turn of no byte
/// left empty, as in `(?:()|a\1)+`. The engine knows no group before it ends, and ends a
/// repetition at a turn that takes no byte. Finds such a reference in a turn of the repetition.
class EarlierTurns {
public:
    explicit EarlierTurns(Node const& repeat) : emptyTurn_(mayBeEmpty(repeat.children.front())) {
        struct {
            EarlierTurns& turns;

            void leave(Node const& part, std::monostate) const {
                if (part.kind != Node::Kind::Capture) return;
                turns.groups_.insert(part.group);
                if (!blockedBy(part.children.front(), part.group)) {
                    turns.settable_.insert(part.group);
                }
            }
        } collector{*this};
        walk(repeat, collector);
        walk(repeat.children.front(), *this, Before{});
    }

    [[nodiscard]] bool found() const { return found_; }

    /// What the groups set before a node were, where a choice, an optional part or a look-ahead
    /// that must not match goes back to them, and for a choice the groups that every alternative
    /// so far sets.
    struct Before {
        Groups set;
        std::optional<Groups> common;
    };

    Visit<Before> enter(Node const& node, Before const&) {
        switch (node.kind) {
        case Node::Kind::Never: found_ = found_ || settable_.contains(node.group); break;
        case Node::Kind::Reference:
            found_ = found_ || (emptyTurn_ && node.emptyGroup && groups_.contains(node.group) &&
                                !set_.contains(node.group));
            break;
        case Node::Kind::Choice:
        case Node::Kind::Repeat:
        case Node::Kind::Look: return {.down = {.set = set_, .common = std::nullopt}};
        default: break;
        }
        return {};
    }

    void next(Node const& node, Before& before, std::size_t /*visit*/) {
        if (node.kind == Node::Kind::Choice) endAlternative(before);
    }

    void leave(Node const& node, Before const& before) {
        switch (node.kind) {
        case Node::Kind::Capture: set_.insert(node.group); break;
        case Node::Kind::Choice: {
            auto last = before;
            endAlternative(last);
            set_ = std::move(*last.common);
            break;
        }
        case Node::Kind::Repeat:
            if (node.least == 0) set_ = before.set;
            break;
        case Node::Kind::Look:
            if (node.negated) set_ = before.set;
            break;
        default: break;
        }
    }

private:
    /// Keeps of the groups common to the alternatives those that the one just left sets, and
    /// starts the next from the groups set before the choice.
    void endAlternative(Before& before) {
        if (!before.common) {
            before.common = set_;
        } else {
            std::erase_if(*before.common,
                          [&](std::uint32_t group) { return !set_.contains(group); });
        }
        set_ = before.set;
    }

    bool emptyTurn_;
    Groups groups_;
    /// The groups of the repetition that some way through their own content sets.
    Groups settable_;
    /// The groups that every way to the node so far sets.
    Groups set_;
    bool found_ = false;
};

void refuseEarlierTurnReferences(Node const& root) {
    auto const found = holds(root, [](Node const& part) {
        return part.kind == Node::Kind::Repeat && part.most > 1 && EarlierTurns(part).found();
    });
    if (found) {
        refuse(xp::error_subreg,
               "a reference in a repetition to what an earlier turn took, where the group ends "
               "behind it or may take no byte, such as \\1 in (?:\\1b|(a))* or (?:()|a\\1)+, "
               "is not supported");
    }
}

/// Visits the tree in the order of the pattern, each node after its parts.
class Pass {
public:
    Visit<> enter(Node const& node, std::monostate) {
        holding_ += forgetsOnLeaving(node) ? 1 : 0;
        return {};
    }

    void leave(Node const& node, std::monostate) {
        holding_ -= forgetsOnLeaving(node) ? 1 : 0;
        switch (node.kind) {
        case Node::Kind::Repeat: refuseEmptyTurns(node); break;
        case Node::Kind::Capture:
            if (holding_ > 0) held_.insert(node.group);
            break;
        case Node::Kind::Reference:
            // Xpressive forgets what a group inside an atomic group or a look-around took once it
            // backtracks out of it, as in `(?>(a))b|\1`; the engine keeps it for a later choice.
            if (held_.contains(node.group)) {
                refuse(xp::error_subreg,
                       "a reference to a group inside an atomic group or a look-around is not "
                       "supported");
            }
            break;
        default: break;
        }
    }

private:
    /// Whether Xpressive forgot the groups inside the node once it backtracked out of it.
    static bool forgetsOnLeaving(Node const& node) {
        return node.kind == Node::Kind::Atomic || node.kind == Node::Kind::Look;
    }

    /// How many atomic groups and look-arounds hold the node, and the groups that ended in one.
    int holding_ = 0;
    std::set<std::uint32_t> held_;
};

}  // namespace

void keepFormerMeaning(Tree const& tree) {
    walk(tree.root, Pass());
    if (holds(tree.root, Node::Kind::Reference) || holds(tree.root, Node::Kind::Never)) {
        refuseForgottenReferences(tree.root);
        refuseEmptyTurnReferences(tree.root);
        refuseEarlierTurnReferences(tree.root);
    }
}

bool spellsEmptyFirstTurn(Node const& node) {
    return node.kind == Node::Kind::Repeat && node.least == 2 && node.most == 2 &&
           emptyAtSomePlaces(node.children.front());
}

}  // namespace zelk::pattern
