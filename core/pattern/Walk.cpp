/*
 * Turns a tree into an automaton that tells whether a whole text matches, reading each byte once
 * and never going back. `Placer` gives each visit of a byte set a position of its own and records
 * which positions may follow which. The constructor then runs `classify`, which groups bytes that
 * no set tells apart into columns, and `tabulate`, which numbers the reachable sets of positions
 * as states; each step needs the results of the one before. `matches` follows the table, or steps
 * through the sets themselves where the table grew too large.
 */
#include "core/pattern/Walk.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <variant>

namespace zelk::pattern {
namespace {

// Positions end at `kMostPositions - 1`, so this index of a state is free to say that the text may
// end here.
constexpr std::size_t kMayEnd = kMostPositions;
constexpr std::uint16_t kDead = 0;

}  // namespace

// Refuses what a set of positions cannot express, and counts whose turns would need too many. The
// constructor does not ask this itself: `Placer` would treat an anchor or a reference like the
// empty text.
bool walkable(Node const& node) {
    return !holds(node, [](Node const& part) {
        switch (part.kind) {
        case Node::Kind::Repeat:
            return part.least > kMostCount ||
                   (part.most != Node::kUnbounded && part.most > kMostCount);
        case Node::Kind::Atomic:
        case Node::Kind::Look:
        case Node::Kind::Reference:
        case Node::Kind::Anchor: return true;
        default: return false;
        }
    });
}

struct Walk::Placer {
    Walk& walk;

    Visit<> enter(Node const& node, std::monostate) const {
        // Counts visits and not nodes, since nested repetitions multiply: `((a{9}){9}){9}` visits
        // its `a` 729 times.
        if (++walk.placed_ > kMostSteps) throw TooLarge{};
        if (node.kind != Node::Kind::Repeat) return {};
        // Each turn is visited anew to get its own positions: `a{2,4}` takes 4 visits, and `a{2,}`
        // takes 3, the last one for the loop.
        return {.turns = node.least + (node.most == Node::kUnbounded ? 1 : node.most - node.least)};
    }

    Fragment leave(Node const& node, std::monostate, Parts<Fragment> parts) const {
        Fragment fragment;
        switch (node.kind) {
        case Node::Kind::Bytes:
            if (walk.atoms_.size() == kMostPositions) throw TooLarge{};
            fragment.first.set(walk.atoms_.size());
            fragment.last.set(walk.atoms_.size());
            fragment.nullable = false;
            walk.atoms_.push_back(node.bytes);
            walk.follow_.emplace_back();
            break;
        case Node::Kind::Never: fragment.nullable = false; break;
        case Node::Kind::Sequence:
            for (auto const& part : parts) walk.join(fragment, part);
            break;
        case Node::Kind::Capture: fragment = parts.front(); break;
        case Node::Kind::Choice:
            fragment.nullable = false;
            for (auto const& branch : parts) {
                fragment.first |= branch.first;
                fragment.last |= branch.last;
                fragment.nullable = fragment.nullable || branch.nullable;
            }
            break;
        case Node::Kind::Repeat: {
            // The turns that must be taken, then a loop or the turns that may be.
            auto turn = parts.begin();
            for (std::uint32_t count = 0; count < node.least; ++count) walk.join(fragment, *turn++);
            for (; turn != parts.end(); ++turn) {
                auto optional = *turn;
                // A loop needs no more positions: the ends of the turn lead back to its own
                // beginnings.
                if (node.most == Node::kUnbounded) {
                    for (std::size_t position = 0; position < walk.atoms_.size(); ++position) {
                        if (optional.last[position]) walk.follow_[position] |= optional.first;
                    }
                }
                // Each further turn may be skipped. For `a{1,3}` with positions 0, 1 and 2,
                // position 0 is followed by 1 and 2, position 1 by 2, and all three may be last.
                optional.nullable = true;
                walk.join(fragment, optional);
            }
            break;
        }
        default: break;
        }
        return fragment;
    }
};

Walk::Walk(Node const& tree) {
    auto const whole = pattern::walk<Fragment>(tree, Placer{*this});
    start_ = whole.first;
    start_[kMayEnd] = whole.nullable;
    last_ = whole.last;
    classify();
    tabulate();
}

bool Walk::matches(std::string_view text) const {
    if (next_.empty()) {
        auto state = start_;
        for (char const c : text) {
            // A plain `char` may be signed, and a byte above 0x7f would then give a negative
            // index.
            state = step(state, classOf_[static_cast<unsigned char>(c)]);
            if (state.none()) return false;
        }
        return state[kMayEnd];
    }
    auto state = startState_;
    for (char const c : text) {
        state = next_[state * classes_ + classOf_[static_cast<unsigned char>(c)]];
        if (state == kDead) return false;
    }
    return ends_[state];
}

void Walk::join(Fragment& front, Fragment const& back) {
    for (std::size_t position = 0; position < atoms_.size(); ++position) {
        if (front.last[position]) follow_[position] |= back.first;
    }
    // Must come before `front.nullable` changes. In `a?b`, the skippable `a` lets `b` begin as
    // well, so the first positions become 0 and 1, while only 1 stays last.
    if (front.nullable) front.first |= back.first;
    front.last = back.nullable ? front.last | back.last : back.last;
    front.nullable = front.nullable && back.nullable;
}

void Walk::classify() {
    std::vector<ByteSet> distinct;
    for (auto const& bytes : atoms_) {
        if (std::ranges::find(distinct, bytes) == distinct.end()) distinct.push_back(bytes);
    }
    for (auto const& bytes : distinct) {
        // Two slots for each old column, for its bytes outside and inside the set. From a single
        // column, `[0-9]` and then `5` lead to three: the other bytes, the digits but 5, and 5.
        std::array<std::int16_t, 2 * kBytes> renumbered;
        renumbered.fill(-1);
        std::int16_t classes = 0;
        for (std::size_t byte = 0; byte < kBytes; ++byte) {
            auto& column = renumbered[2 * std::size_t{classOf_[byte]} + (bytes[byte] ? 1 : 0)];
            if (column < 0) column = classes++;
            classOf_[byte] = static_cast<std::uint8_t>(column);
        }
        classes_ = static_cast<std::size_t>(classes);
    }
    std::vector<std::size_t> example(classes_);
    // Any byte of a column will do, as all of them lie in the same sets.
    for (std::size_t byte = 0; byte < kBytes; ++byte) example[classOf_[byte]] = byte;
    matching_.resize(classes_);
    for (std::size_t column = 0; column < classes_; ++column) {
        for (std::size_t position = 0; position < atoms_.size(); ++position) {
            matching_[column][position] = atoms_[position][example[column]];
        }
    }
}

/// The state after a byte of the column.
Walk::Positions Walk::step(Positions const& state, std::size_t column) const {
    auto const matched = state & matching_[column];
    Positions next;
    for (std::size_t position = 0; position < atoms_.size(); ++position) {
        if (matched[position]) next |= follow_[position];
    }
    // `matching_` has no bit at this index, so the mark never outlives a byte and is worked out
    // anew from the positions just matched.
    next[kMayEnd] = (matched & last_).any();
    return next;
}

void Walk::tabulate() {
    // The empty set goes in first to get the number `kDead`; every step from it leads back to it.
    std::vector<Positions> states{Positions{}};
    std::unordered_map<Positions, std::uint16_t> numbers{{Positions{}, kDead}};
    auto const number = [&](Positions const& state) {
        auto const [found, added] =
            numbers.try_emplace(state, static_cast<std::uint16_t>(states.size()));
        if (added) states.push_back(state);
        return found->second;
    };
    startState_ = number(start_);
    // `number` appends states while this loop runs, so it goes by index and ends once no new state
    // turns up.
    for (std::size_t done = 0; done < states.size(); ++done) {
        if (states.size() > kMostStates || states.size() * classes_ > kMostCells) {
            // The empty table tells `matches` to step through the sets instead.
            next_.clear();
            return;
        }
        for (std::size_t column = 0; column < classes_; ++column) {
            // Pushed column by column, so that the row of a state begins at its number times
            // `classes_`, where `matches` looks.
            next_.push_back(number(step(states[done], column)));
        }
    }
    for (auto const& state : states) ends_.push_back(state[kMayEnd]);
}

}  // namespace zelk::pattern
