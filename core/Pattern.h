#pragma once

#include <cstddef>
#include <locale>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace zelk {

/// A compiled regular expression in ECMAScript syntax, matched against whole texts. Copies share
/// the compiled form, and any number of threads may match at once. Matching takes little stack
/// whatever the text and the expression; a text that it cannot decide within a fixed bound of
/// memory and steps does not match, and the log names the expression. Most expressions need
/// no such bound to tell whether a text matches, so `matches` may hold where `match` gives up.
class Pattern {
public:
    enum class Case { Sensitive, Ignored };

    /// The whole text, then each group; one that took no part is empty. They point into the text.
    /// The engine forgets what a group inside an atomic group or a look-around took once that has
    /// matched, even where the match then goes another way, as on `(?>(a))b|\w+` and "ac"; so such
    /// a group counts only where the match passed the construct and the group ends by the place
    /// where the construct last matched, or anywhere for a look-ahead, and never in a look-around
    /// that must not match. It still keeps what it took on a way that failed before the construct
    /// matched again further on without it (group 1 of `a??(?>(a)|b)c` on "abc" is "a"), and is
    /// empty where a later turn of a repetition took it on a way that failed, though an earlier
    /// turn had taken it. The library's own patterns hold no group in such a place.
    using Groups = std::vector<std::string_view>;

    /// @param locale gives the character classes, such as [[:alpha:]], and the letter case.
    /// @throws std::runtime_error when the expression is malformed, as a boost::exception too, with
    ///         a text that names the expression.
    explicit Pattern(std::string_view expression, Case letterCase = Case::Sensitive,
                     std::locale const& locale = std::locale::classic());

    [[nodiscard]] bool matches(std::string_view text) const;
    [[nodiscard]] std::optional<Groups> match(std::string_view text) const;

    /// The most steps that the engine takes over a text of this length before it gives up.
    [[nodiscard]] std::size_t mostSteps(std::size_t length) const;

private:
    struct Compiled;

    std::shared_ptr<Compiled const> compiled_;
};

}  // namespace zelk
