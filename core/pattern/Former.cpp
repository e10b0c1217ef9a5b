#include "core/pattern/Former.h"

#include <algorithm>
#include <cstdint>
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
    refuseForgottenReferences(tree.root);
}

bool spellsEmptyFirstTurn(Node const& node) {
    return node.kind == Node::Kind::Repeat && node.least == 2 && node.most == 2 &&
           emptyAtSomePlaces(node.children.front());
}

}  // namespace zelk::pattern
