#include "core/Pattern.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <limits>
#include <locale>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/regex.hpp>
#include <boost/throw_exception.hpp>
#include <boost/xpressive/regex_error.hpp>

#include "core/BasisLogger.h"
#include "core/pattern/Cache.h"
#include "core/pattern/Former.h"
#include "core/pattern/Parser.h"
#include "core/pattern/Walk.h"
#include "core/pattern/Writer.h"

namespace zelk {
namespace {

namespace re = boost::regex_constants;
namespace xp = boost::xpressive::regex_constants;

/// The steps over the text that the engine may still take in the match at hand, on this thread.
thread_local std::size_t stepsLeft = 0;

/// A place in the text, which gives up when the engine has stepped over the text too often. The
/// engine checks its own bound of steps only where a part of the pattern fails to match, and not
/// where a look-around that must not match does: behind nested repetitions that takes time
/// exponential in the length of the text. It has what the engine uses of a random-access iterator.
class Place {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = char const*;
    using reference = char const&;

    Place() = default;
    explicit Place(char const* at) : at_(at) {}

    reference operator*() const { return *at_; }
    pointer operator->() const { return at_; }
    reference operator[](difference_type offset) const { return at_[offset]; }
    Place& operator++() { return step(1); }
    Place& operator--() { return step(-1); }
    Place operator++(int) {
        auto const before = *this;
        ++*this;
        return before;
    }
    Place operator--(int) {
        auto const before = *this;
        --*this;
        return before;
    }
    Place& operator+=(difference_type offset) { return step(offset); }
    Place& operator-=(difference_type offset) { return step(-offset); }
    friend difference_type operator-(Place a, Place b) { return a.at_ - b.at_; }
    friend bool operator==(Place, Place) = default;

private:
    struct TooManySteps : std::runtime_error {
        TooManySteps() : std::runtime_error("too many steps") {}
    };

    Place& step(difference_type offset) {
        at_ += offset;
        return stepped();
    }

    /// Throws only once for a match, as the engine then steps back over what it pushed.
    Place& stepped() {
        if (--stepsLeft == 0) {
            stepsLeft = std::numeric_limits<std::size_t>::max();
            throw TooManySteps();
        }
        return *this;
    }

    char const* at_ = nullptr;
};

thread_local bool workspaceDestroyed = false;

/// Setting up a match object costs more than most matches, so each thread keeps one.
struct Workspace {
    ~Workspace() { workspaceDestroyed = true; }

    boost::cmatch plain;
    boost::match_results<Place> counted;
};

/// The kind of error that the former matcher reported for what the engine refuses.
xp::error_type formerKind(boost::regex_error const& error) {
    static constexpr std::pair<re::error_type, xp::error_type> kKinds[] = {
        {re::error_collate, xp::error_collate},     {re::error_ctype, xp::error_ctype},
        {re::error_escape, xp::error_escape},       {re::error_backref, xp::error_subreg},
        {re::error_brack, xp::error_brack},         {re::error_paren, xp::error_paren},
        {re::error_brace, xp::error_brace},         {re::error_badbrace, xp::error_badbrace},
        {re::error_range, xp::error_range},         {re::error_space, xp::error_space},
        {re::error_badrepeat, xp::error_badrepeat}, {re::error_complexity, xp::error_complexity},
        {re::error_stack, xp::error_stack},
    };
    for (auto const& [own, reported] : kKinds) {
        if (error.code() == own) return reported;
    }
    return xp::error_badarg;
}

/// Callers and plug-ins catch the error type that the library has always thrown for a malformed
/// expression; its text names the expression, which the host's message may not.
[[noreturn]] void throwMalformed(std::string_view expression, xp::error_type kind,
                                 std::string_view why) {
    auto const text =
        "Das Muster " + std::string(expression) + " ist fehlerhaft: " + std::string(why);
    boost::throw_exception(boost::xpressive::regex_error(kind, text.c_str()));
}

/// The engine keeps the traits of each locale in a cache that it makes on first use and destroys
/// as the process exits, before the static objects that are older than it. Made while the library
/// loads, it is older than the static objects of every host and plug-in, whose destructors may
/// then compile patterns as well.
bool makeTheEnginesCache() {
    boost::regex().imbue(std::locale::classic());
    return true;
}

[[maybe_unused]] bool const kEnginesCacheMade = makeTheEnginesCache();

/// As many steps over the text as the engine's own bound allows states: the text's length times
/// the square of the written pattern's, or the square of the text's length up to 100,000,000,
/// whichever is larger, and 100,000 more.
std::size_t enginesBound(boost::regex const& regex, std::size_t text) {
    auto const n = static_cast<double>(std::max<std::size_t>(text, 1));
    auto const s = static_cast<double>(std::max<std::size_t>(regex.size(), 1));
    auto const states = std::max(n * s * s, std::min(n * n, 1e8)) + 1e5;
    return static_cast<std::size_t>(std::min(states, 1e18));
}

/// Whether the expression matches the whole text; a text that the engine cannot decide within its
/// bounds does not match.
template <typename Iterator>
bool matchWhole(boost::regex const& regex, std::string_view expression, std::string_view text,
                boost::match_results<Iterator>& results) {
    stepsLeft = enginesBound(regex, text.size());
    try {
        return boost::regex_match(Iterator(text.data()), Iterator(text.data() + text.size()),
                                  results, regex);
    } catch (std::runtime_error const&) {
        // The engine keeps its backtracking on the heap and gives up at a fixed bound of memory and
        // of steps. The value may hold what the log must not show.
        kBasisLog.warn("Pattern: Das Muster {} ist zu aufwendig, der Wert wird abgelehnt.",
                       expression);
        return false;
    }
}

/// Whether the engine's group took part in the match as far as the guard around it tells: the
/// engine keeps what a group took inside an atomic group or a look-around on a way that failed
/// after it. A group from an earlier turn of a repetition ends before the witness too.
template <typename Iterator>
bool tookPart(boost::match_results<Iterator> const& results,
              boost::sub_match<Iterator> const& group, pattern::Written::Guard const& guard) {
    using Reach = pattern::Written::Guard::Reach;
    if (guard.reach == Reach::Nowhere) return false;
    auto const& witness = results[static_cast<int>(guard.witness)];
    return witness.matched && (guard.reach == Reach::Anywhere ||
                               std::to_address(group.second) <= std::to_address(witness.first));
}

template <typename Iterator>
std::optional<Pattern::Groups> groupsOf(boost::regex const& regex, std::string_view expression,
                                        std::vector<pattern::Written::Group> const& marked,
                                        std::string_view text) {
    boost::match_results<Iterator> results;
    if (!matchWhole(regex, expression, text, results)) return std::nullopt;
    auto const textOf = [](boost::sub_match<Iterator> const& group) {
        return std::string_view(std::to_address(group.first), std::to_address(group.second));
    };
    Pattern::Groups groups{textOf(results[0])};
    for (auto const& [number, guards] : marked) {
        auto const& group = results[static_cast<int>(number)];
        auto const took = group.matched && std::ranges::all_of(guards, [&](auto const& guard) {
                              return tookPart(results, group, guard);
                          });
        groups.push_back(took ? textOf(group) : "");
    }
    return groups;
}

/// The most walks that the process keeps for later patterns.
constexpr std::size_t kMostWalks = 64;

/// The walk of the tree, or null when only the engine can match it.
std::shared_ptr<pattern::Walk const> walkOf(pattern::Tree const& tree, std::string_view expression,
                                            bool ignoreCase, std::locale const& locale) {
    if (!pattern::walkable(tree.root)) return nullptr;
    return pattern::remembered<std::shared_ptr<pattern::Walk const>>(
        expression, ignoreCase, locale, kMostWalks, [&]() -> std::shared_ptr<pattern::Walk const> {
            try {
                return std::make_shared<pattern::Walk const>(tree.root);
            } catch (pattern::Walk::TooLarge const&) {
                return nullptr;
            }
        });
}

}  // namespace

struct Pattern::Compiled {
    std::string expression;
    boost::regex regex;
    /// Where the engine marks each group.
    std::vector<pattern::Written::Group> groups;
    /// The engine's own bound of steps misses a look-around that must not match, so a match of a
    /// pattern that holds one counts its steps itself.
    bool countsSteps = false;
    /// Null when the expression has a part that only the engine can match.
    std::shared_ptr<pattern::Walk const> walk;
};

Pattern::Pattern(std::string_view expression, Case letterCase, std::locale const& locale) {
    auto compiled = std::make_shared<Compiled>();
    compiled->expression = expression;
    compiled->regex.imbue(locale);
    auto const ignoreCase = letterCase == Case::Ignored;
    auto const tree = [&] {
        try {
            auto read = pattern::parse(expression, ignoreCase, locale);
            pattern::keepFormerMeaning(read);
            return read;
        } catch (boost::xpressive::regex_error const& error) {
            throwMalformed(expression, error.code(), error.what());
        }
    }();
    auto [written, groups] = pattern::write(tree);
    compiled->groups = std::move(groups);
    try {
        compiled->regex.assign(written.begin(), written.end(), boost::regex::ECMAScript);
    } catch (boost::regex_error const& error) {
        throwMalformed(expression, formerKind(error), error.what());
    }
    compiled->countsSteps =
        written.find("(?!") != std::string::npos || written.find("(?<!") != std::string::npos;
    compiled->walk = walkOf(tree, expression, ignoreCase, locale);
    compiled_ = std::move(compiled);
}

bool Pattern::matches(std::string_view text) const {
    if (compiled_->walk) return compiled_->walk->matches(text);
    // The destructors of static objects run after those of the main thread's own.
    if (workspaceDestroyed) return match(text).has_value();
    thread_local Workspace workspace;
    auto const& [expression, regex, groups, countsSteps, walk] = *compiled_;
    return countsSteps ? matchWhole(regex, expression, text, workspace.counted)
                       : matchWhole(regex, expression, text, workspace.plain);
}

std::optional<Pattern::Groups> Pattern::match(std::string_view text) const {
    auto const& [expression, regex, groups, countsSteps, walk] = *compiled_;
    return countsSteps ? groupsOf<Place>(regex, expression, groups, text)
                       : groupsOf<char const*>(regex, expression, groups, text);
}

std::size_t Pattern::mostSteps(std::size_t length) const {
    return enginesBound(compiled_->regex, length);
}

}  // namespace zelk
