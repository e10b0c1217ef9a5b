#pragma once

#include <cstddef>
#include <locale>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace zelk {

/// A compiled regular expression in ECMAScript syntax, matched against whole texts. Copies share
/// the compiled form, and any number of threads may match at once.
class Pattern {
public:
    /// The engine recurses for each repetition, so a longer text matches no pattern instead of
    /// overflowing the stack.
    static constexpr std::size_t kMaxTextSize = 8192;

    enum class Case { Sensitive, Ignored };

    /// The whole text, then each group; one that took no part is empty. They point into the text.
    using Groups = std::vector<std::string_view>;

    /// @param locale gives the character classes, such as [[:alpha:]], and the letter case.
    /// @throws std::runtime_error, the engine's own, when the expression is malformed.
    explicit Pattern(std::string_view expression, Case letterCase = Case::Sensitive,
                     std::locale const& locale = std::locale::classic());

    [[nodiscard]] bool matches(std::string_view text) const;
    [[nodiscard]] std::optional<Groups> match(std::string_view text) const;

private:
    struct Compiled;

    std::shared_ptr<Compiled const> compiled_;
};

}  // namespace zelk
