#pragma once

#include <locale>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The former matcher's own checks halt where its release builds, which hosts ran, went on.
#define BOOST_DISABLE_ASSERTS
#include <boost/xpressive/xpressive_dynamic.hpp>
#undef BOOST_DISABLE_ASSERTS
#include <boost/assert.hpp>

namespace zelk::test {

/// Matches whole texts as field patterns were matched before, by Xpressive in ECMAScript mode,
/// which plug-ins' patterns were written for. It recurses for each repetition, so long texts need
/// a large stack.
class FormerMatcher {
public:
    /// The whole text, then each group, as `Pattern::match` gives them.
    using Groups = std::vector<std::string>;

    /// Null when the former matcher refuses the expression.
    static std::optional<FormerMatcher> compile(std::string_view expression, bool ignoreCase,
                                                std::locale const& locale) {
        namespace xp = boost::xpressive;
        xp::cregex_compiler compiler;
        compiler.imbue(locale);
        auto flags = xp::regex_constants::ECMAScript;
        if (ignoreCase) flags = flags | xp::regex_constants::icase;
        try {
            return FormerMatcher(compiler.compile(expression.begin(), expression.end(), flags));
        } catch (xp::regex_error const&) {
            return std::nullopt;
        }
    }

    [[nodiscard]] std::optional<Groups> match(std::string_view text) const {
        boost::xpressive::cmatch results;
        if (!boost::xpressive::regex_match(text.begin(), text.end(), results, regex_)) {
            return std::nullopt;
        }
        Groups groups;
        for (auto const& group : results) groups.push_back(group.matched ? group.str() : "");
        return groups;
    }

private:
    explicit FormerMatcher(boost::xpressive::cregex regex) : regex_(std::move(regex)) {}

    boost::xpressive::cregex regex_;
};

}  // namespace zelk::test
