#include "core/Pattern.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <exception>
#include <locale>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/regex.hpp>
#include <boost/throw_exception.hpp>
#include <boost/xpressive/regex_error.hpp>

#include <zelk/util/Text.h>

#include "core/BasisLogger.h"

namespace zelk {
namespace {

namespace re = boost::regex_constants;
namespace xp = boost::xpressive::regex_constants;

thread_local bool workspaceDestroyed = false;

/// Setting up a match object costs more than most matches, so each thread keeps one.
struct Workspace {
    ~Workspace() { workspaceDestroyed = true; }

    boost::cmatch results;
};

/// Callers and plug-ins catch the error type that the library has always thrown for a malformed
/// expression, so the engine's own is thrown as that one.
[[noreturn]] void throwMalformed(boost::regex_error const& error) {
    static constexpr std::pair<re::error_type, xp::error_type> kKinds[] = {
        {re::error_collate, xp::error_collate},     {re::error_ctype, xp::error_ctype},
        {re::error_escape, xp::error_escape},       {re::error_backref, xp::error_subreg},
        {re::error_brack, xp::error_brack},         {re::error_paren, xp::error_paren},
        {re::error_brace, xp::error_brace},         {re::error_badbrace, xp::error_badbrace},
        {re::error_range, xp::error_range},         {re::error_space, xp::error_space},
        {re::error_badrepeat, xp::error_badrepeat}, {re::error_complexity, xp::error_complexity},
        {re::error_stack, xp::error_stack},
    };
    auto kind = xp::error_badarg;
    for (auto const& [own, reported] : kKinds) {
        if (error.code() == own) kind = reported;
    }
    boost::throw_exception(boost::xpressive::regex_error(kind, error.what()));
}

/// Whether the expression matches the whole text; a text that the engine cannot decide within its
/// bounds does not match.
bool matchWhole(boost::regex const& regex, std::string_view expression, std::string_view text,
                boost::cmatch& results) {
    try {
        return boost::regex_match(text.data(), text.data() + text.size(), results, regex);
    } catch (std::runtime_error const&) {
        // The engine keeps its backtracking on the heap and gives up at a fixed bound of memory and
        // of steps. The value may hold what the log must not show.
        kBasisLog.warn("Pattern: Das Muster {} ist zu aufwendig, der Wert wird abgelehnt.",
                       expression);
        return false;
    }
}

constexpr std::size_t kBytes = 256;

/// A set of bytes, each at the index of its value.
using ByteSet = std::bitset<kBytes>;

/// Beyond these an expression is left to the engine, since its walk would take too long to build.
constexpr std::size_t kMostPositions = 256;
constexpr std::size_t kMostSteps = 1 << 16;
constexpr std::uint32_t kMostCount = 1000;
constexpr int kMostDepth = 32;

/// Beyond these a walk goes through sets of positions, since its table would grow too large.
constexpr std::size_t kMostStates = 4096;
constexpr std::size_t kMostCells = 1 << 18;

/// The most sets of bytes and walks that the process keeps for later patterns.
constexpr std::size_t kMostAtoms = 4096;
constexpr std::size_t kMostWalks = 64;

/// Bit i stands for position i; the last bit says that the text may end here.
using Positions = std::bitset<kMostPositions + 1>;
constexpr std::size_t kMayEnd = kMostPositions;

[[nodiscard]] bool isOneOf(char c, std::string_view signs) {
    return signs.find(c) != std::string_view::npos;
}

/// Thrown while an expression is read into a walk, when it has a part that the walk cannot take.
struct Unsupported {};

/// The bytes that the engine matches with the atom, which it compiles alone with the flags and
/// locale of the whole expression, so that classes, letter case and locale are its own.
ByteSet askEngine(std::string const& atom, boost::regex::flag_type flags,
                  std::locale const& locale) {
    ByteSet bytes;
    try {
        boost::regex regex;
        regex.imbue(locale);
        regex.assign(atom, flags);
        if (boost::regex_match("", regex)) throw Unsupported{};
        for (std::size_t byte = 0; byte < kBytes; ++byte) {
            auto const c = static_cast<char>(byte);
            bytes[byte] = boost::regex_match(&c, &c + 1, regex);
        }
    } catch (std::exception const&) {
        throw Unsupported{};
    }
    return bytes;
}

/// What `make` answers for the text, remembered for named locales: patterns are made for each
/// check in places, and few recur. A locale without a name may be any, so its answers are made each
/// time. At most `most` answers of a kind are kept.
template <typename Answer>
Answer remembered(std::string_view text, boost::regex::flag_type flags, std::locale const& locale,
                  std::size_t most, auto const& make) {
    auto const name = locale.name();
    if (name == "*") return make();

    using Key = std::tuple<std::string, boost::regex::flag_type, std::string>;
    static std::mutex mutex;
    static std::map<Key, Answer> answers;
    Key key{std::string(text), flags, name};
    {
        std::scoped_lock const lock(mutex);
        if (auto const found = answers.find(key); found != answers.end()) return found->second;
    }
    auto answer = make();
    std::scoped_lock const lock(mutex);
    if (answers.size() < most) answers.emplace(std::move(key), answer);
    return answer;
}

/// An expression read as a tree of sets of bytes.
struct Node {
    static constexpr std::uint32_t kUnbounded = UINT32_MAX;

    enum class Kind : std::uint8_t { Atom, Sequence, Choice, Repeat };

    explicit Node(Kind kind, std::uint32_t least = 0, std::uint32_t most = 0)
        : kind(kind), least(least), most(most) {}

    Kind kind;
    ByteSet bytes;
    std::uint32_t least;
    std::uint32_t most;
    std::vector<Node> children;
};

/// Reads the expressions whose meaning sets of bytes, sequences, choices and repetitions give
/// completely, and throws `Unsupported` at anything else: anchors, assertions, references, a
/// bracket whose end is in doubt, and what the engine reads in a way of its own.
class Reader {
public:
    Reader(std::string_view expression, boost::regex::flag_type flags, std::locale const& locale)
        : rest_(expression), flags_(flags), locale_(locale) {}

    Node read() {
        auto node = choice(0);
        if (!rest_.empty()) throw Unsupported{};
        return node;
    }

private:
    Node choice(int depth) {
        if (depth > kMostDepth) throw Unsupported{};
        Node node(Node::Kind::Choice);
        node.children.push_back(sequence(depth));
        while (take('|')) node.children.push_back(sequence(depth));
        return node;
    }

    Node sequence(int depth) {
        Node node(Node::Kind::Sequence);
        while (!rest_.empty() && rest_.front() != '|' && rest_.front() != ')') {
            node.children.push_back(repeated(atom(depth)));
        }
        return node;
    }

    /// The atom with the quantifier that follows it, if any. Whether a quantifier is lazy does not
    /// change whether a whole text matches; a possessive one, or a second one, does.
    Node repeated(Node atom) {
        std::uint32_t least = 0;
        std::uint32_t most = Node::kUnbounded;
        if (take('+')) {
            least = 1;
        } else if (take('?')) {
            most = 1;
        } else if (take('{')) {
            least = number();
            most = take(',') ? (peek('}') ? Node::kUnbounded : number()) : least;
            if (!take('}') || least > most) throw Unsupported{};
        } else if (!take('*')) {
            return atom;
        }
        take('?');
        if (!rest_.empty() && isOneOf(rest_.front(), "*+?{")) {
            throw Unsupported{};
        }
        Node node(Node::Kind::Repeat, least, most);
        node.children.push_back(std::move(atom));
        return node;
    }

    std::uint32_t number() {
        std::uint32_t value = 0;
        auto const digits = std::min(rest_.find_first_not_of("0123456789"), rest_.size());
        if (digits == 0 || digits > 4) throw Unsupported{};
        for (char const digit : rest_.substr(0, digits)) {
            value = value * 10 + static_cast<std::uint32_t>(digit - '0');
        }
        rest_.remove_prefix(digits);
        if (value > kMostCount) throw Unsupported{};
        return value;
    }

    Node atom(int depth) {
        if (rest_.empty()) throw Unsupported{};
        auto const first = rest_.front();
        if (take('(')) {
            if (take('?') && !take(':')) throw Unsupported{};
            auto node = choice(depth + 1);
            if (!take(')')) throw Unsupported{};
            return node;
        }
        if (first == '[') return set(bracket());
        if (first == '.') return set(rest_.substr(0, 1), true);
        if (first == '\\') return set(escape());
        if (first == '\0' || isOneOf(first, "^$*+?{}])")) throw Unsupported{};
        return set(rest_.substr(0, 1));
    }

    std::string_view escape() {
        if (rest_.size() < 2) throw Unsupported{};
        auto const escaped = rest_[1];
        // Other signs escaped are assertions (\< \> \` \'), or may be.
        if (!isOneOf(escaped, R"(dDwWsStnrfv\^$.*+?()[]{}|/-)")) {
            throw Unsupported{};
        }
        return rest_.substr(0, 2);
    }

    /// The text of a bracket expression, to its end.
    std::string_view bracket() {
        std::size_t end = 1;
        if (end < rest_.size() && rest_[end] == '^') ++end;
        if (end < rest_.size() && rest_[end] == ']') throw Unsupported{};
        // Whether the sign before may begin a range. The end of a range is one sign, even `[`, so
        // that `[+-[:digit:]]` ends before its second `]`.
        auto mayBeginRange = false;
        while (end < rest_.size() && rest_[end] != ']') {
            auto const c = rest_[end];
            if (c == '-' && mayBeginRange && end + 1 < rest_.size() && rest_[end + 1] != ']') {
                ++end;
                if (rest_[end] == '[' && end + 1 < rest_.size() && isOneOf(rest_[end + 1], ".=")) {
                    throw Unsupported{};
                }
                end = rest_[end] == '\\' ? escapeInBracket(end) : end + 1;
                mayBeginRange = false;
            } else if (c == '[') {
                auto const name = rest_.find_first_not_of("abcdefghijklmnopqrstuvwxyz", end + 2);
                if (end + 1 == rest_.size() || rest_[end + 1] != ':' || name == rest_.npos ||
                    name == end + 2 || rest_.substr(name, 2) != ":]") {
                    throw Unsupported{};
                }
                end = name + 2;
                mayBeginRange = false;
            } else if (c == '\\') {
                end = escapeInBracket(end);
                mayBeginRange = !isOneOf(rest_[end - 1], "dDwWsS");
            } else {
                ++end;
                mayBeginRange = true;
            }
        }
        if (end >= rest_.size()) throw Unsupported{};
        return rest_.substr(0, end + 1);
    }

    /// The end of the escape in a bracket expression that begins at `at`.
    [[nodiscard]] std::size_t escapeInBracket(std::size_t at) const {
        // Escapes of other letters and digits may take more than the next sign.
        if (at + 1 == rest_.size() ||
            (zelkutil::isAlnum(rest_[at + 1]) && !isOneOf(rest_[at + 1], "dDwWsStnrfv"))) {
            throw Unsupported{};
        }
        return at + 2;
    }

    /// An atom of one byte, whose text is at the front.
    Node set(std::string_view text, bool askAlways = false) {
        rest_.remove_prefix(text.size());
        Node node(Node::Kind::Atom);
        auto const literal = text.size() == 1 || (text.size() == 2 && !zelkutil::isAlnum(text[1]));
        if (literal && !askAlways && (flags_ & boost::regex::icase) == 0) {
            node.bytes.set(static_cast<unsigned char>(text.back()));
        } else {
            node.bytes = remembered<ByteSet>(text, flags_, locale_, kMostAtoms, [&] {
                return askEngine(std::string(text), flags_, locale_);
            });
        }
        return node;
    }

    bool peek(char c) const { return !rest_.empty() && rest_.front() == c; }

    bool take(char c) {
        if (!peek(c)) return false;
        rest_.remove_prefix(1);
        return true;
    }

    std::string_view rest_;
    boost::regex::flag_type flags_;
    std::locale const& locale_;
};

/// A whole-text match as a walk through a table, one step for each byte, in constant stack and
/// without allocating. Each atom of the tree, counted repetitions spelt out, is a position; a state
/// is the set of positions that may match the next byte, and whether the text may end there.
/// Bytes that no atom tells apart share a column. With too many states, the walk steps through the
/// sets of positions themselves instead.
class Walk {
public:
    /// @throws Unsupported when the tree has too many positions.
    explicit Walk(Node const& tree) {
        auto const whole = place(tree);
        start_ = whole.first;
        start_[kMayEnd] = whole.nullable;
        last_ = whole.last;
        classify();
        tabulate();
    }

    [[nodiscard]] bool matches(std::string_view text) const {
        if (next_.empty()) {
            auto state = start_;
            for (char const c : text) {
                auto const byte = static_cast<unsigned char>(c);
                state = step(state, classOf_[byte]);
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

private:
    static constexpr std::uint16_t kDead = 0;

    struct Fragment {
        Positions first;
        Positions last;
        bool nullable = true;
    };

    Fragment place(Node const& node) {
        if (++placed_ > kMostSteps) throw Unsupported{};
        Fragment fragment;
        switch (node.kind) {
        case Node::Kind::Atom: {
            if (atoms_.size() == kMostPositions) throw Unsupported{};
            fragment.first.set(atoms_.size());
            fragment.last.set(atoms_.size());
            fragment.nullable = false;
            atoms_.push_back(node.bytes);
            follow_.emplace_back();
            break;
        }
        case Node::Kind::Sequence:
            for (auto const& child : node.children) join(fragment, place(child));
            break;
        case Node::Kind::Choice:
            fragment.nullable = false;
            for (auto const& child : node.children) {
                auto const branch = place(child);
                fragment.first |= branch.first;
                fragment.last |= branch.last;
                fragment.nullable = fragment.nullable || branch.nullable;
            }
            break;
        case Node::Kind::Repeat: {
            auto const& child = node.children.front();
            for (std::uint32_t count = 0; count < node.least; ++count) join(fragment, place(child));
            if (node.most == Node::kUnbounded) {
                auto loop = place(child);
                for (std::size_t position = 0; position < atoms_.size(); ++position) {
                    if (loop.last[position]) follow_[position] |= loop.first;
                }
                loop.nullable = true;
                join(fragment, loop);
                break;
            }
            for (auto count = node.least; count < node.most; ++count) {
                auto optional = place(child);
                optional.nullable = true;
                join(fragment, optional);
            }
            break;
        }
        }
        return fragment;
    }

    void join(Fragment& front, Fragment const& back) {
        for (std::size_t position = 0; position < atoms_.size(); ++position) {
            if (front.last[position]) follow_[position] |= back.first;
        }
        if (front.nullable) front.first |= back.first;
        front.last = back.nullable ? front.last | back.last : back.last;
        front.nullable = front.nullable && back.nullable;
    }

    void classify() {
        std::vector<ByteSet> distinct;
        for (auto const& bytes : atoms_) {
            if (std::ranges::find(distinct, bytes) == distinct.end()) distinct.push_back(bytes);
        }
        for (auto const& bytes : distinct) {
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
        for (std::size_t byte = 0; byte < kBytes; ++byte) example[classOf_[byte]] = byte;
        matching_.resize(classes_);
        for (std::size_t column = 0; column < classes_; ++column) {
            for (std::size_t position = 0; position < atoms_.size(); ++position) {
                matching_[column][position] = atoms_[position][example[column]];
            }
        }
    }

    /// The state after a byte of the column.
    [[nodiscard]] Positions step(Positions const& state, std::size_t column) const {
        auto const matched = state & matching_[column];
        Positions next;
        for (std::size_t position = 0; position < atoms_.size(); ++position) {
            if (matched[position]) next |= follow_[position];
        }
        next[kMayEnd] = (matched & last_).any();
        return next;
    }

    void tabulate() {
        std::vector<Positions> states{Positions{}};
        std::unordered_map<Positions, std::uint16_t> numbers{{Positions{}, kDead}};
        auto const number = [&](Positions const& state) {
            auto const [found, added] =
                numbers.try_emplace(state, static_cast<std::uint16_t>(states.size()));
            if (added) states.push_back(state);
            return found->second;
        };
        startState_ = number(start_);
        for (std::size_t done = 0; done < states.size(); ++done) {
            if (states.size() > kMostStates || states.size() * classes_ > kMostCells) {
                next_.clear();
                return;
            }
            for (std::size_t column = 0; column < classes_; ++column) {
                next_.push_back(number(step(states[done], column)));
            }
        }
        for (auto const& state : states) ends_.push_back(state[kMayEnd]);
    }

    std::vector<ByteSet> atoms_;
    std::vector<Positions> follow_;
    std::size_t placed_ = 0;
    Positions start_;
    Positions last_;

    std::array<std::uint8_t, kBytes> classOf_{};
    std::size_t classes_ = 1;
    std::vector<Positions> matching_;

    std::uint16_t startState_ = kDead;
    std::vector<std::uint16_t> next_;
    std::vector<bool> ends_;
};

/// The walk of the expression, or null when only the engine can match it.
std::shared_ptr<Walk const> walkOf(std::string_view expression, boost::regex::flag_type flags,
                                   std::locale const& locale) {
    return remembered<std::shared_ptr<Walk const>>(
        expression, flags, locale, kMostWalks, [&]() -> std::shared_ptr<Walk const> {
            try {
                return std::make_shared<Walk const>(Reader(expression, flags, locale).read());
            } catch (Unsupported const&) {
                return nullptr;
            }
        });
}

}  // namespace

struct Pattern::Compiled {
    std::string expression;
    boost::regex regex;
    /// Null when the expression has a part that only the engine can match.
    std::shared_ptr<Walk const> walk;
};

Pattern::Pattern(std::string_view expression, Case letterCase, std::locale const& locale) {
    auto compiled = std::make_shared<Compiled>();
    compiled->expression = expression;
    compiled->regex.imbue(locale);
    boost::regex::flag_type flags = boost::regex::ECMAScript;
    if (letterCase == Case::Ignored) flags |= boost::regex::icase;
    try {
        compiled->regex.assign(expression.begin(), expression.end(), flags);
    } catch (boost::regex_error const& error) {
        throwMalformed(error);
    }
    compiled->walk = walkOf(expression, flags, locale);
    compiled_ = std::move(compiled);
}

bool Pattern::matches(std::string_view text) const {
    if (compiled_->walk) return compiled_->walk->matches(text);
    // The destructors of static objects run after those of the main thread's own.
    if (workspaceDestroyed) return match(text).has_value();
    thread_local Workspace workspace;
    return matchWhole(compiled_->regex, compiled_->expression, text, workspace.results);
}

std::optional<Pattern::Groups> Pattern::match(std::string_view text) const {
    boost::cmatch results;
    if (!matchWhole(compiled_->regex, compiled_->expression, text, results)) {
        return std::nullopt;
    }

    Groups groups;
    for (auto const& group : results) {
        groups.push_back(group.matched ? std::string_view(group.first, group.second) : "");
    }
    return groups;
}

}  // namespace zelk
