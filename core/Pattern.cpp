#include "core/Pattern.h"

#include <locale>

#include <boost/xpressive/xpressive_dynamic.hpp>

namespace zelk {
namespace {

namespace xp = boost::xpressive;

thread_local bool workspaceDestroyed = false;

/// Setting up a match object costs more than most matches, so each thread keeps one.
struct Workspace {
    ~Workspace() { workspaceDestroyed = true; }

    xp::cmatch results;
};

bool matchWhole(xp::cregex const& regex, std::string_view text, xp::cmatch& results) {
    return text.size() <= Pattern::kMaxTextSize &&
           xp::regex_match(text.data(), text.data() + text.size(), results, regex);
}

}  // namespace

struct Pattern::Compiled {
    xp::cregex regex;
};

Pattern::Pattern(std::string_view expression, Case letterCase, std::locale const& locale) {
    xp::cregex_compiler compiler;
    compiler.imbue(locale);
    auto const flags =
        letterCase == Case::Ignored ? xp::regex_constants::icase : xp::regex_constants::ECMAScript;
    compiled_ = std::make_shared<Compiled const>(
        Compiled{compiler.compile(expression.begin(), expression.end(), flags)});
}

bool Pattern::matches(std::string_view text) const {
    // The destructors of static objects run after those of the main thread's own.
    if (workspaceDestroyed) return match(text).has_value();
    thread_local Workspace workspace;
    return matchWhole(compiled_->regex, text, workspace.results);
}

std::optional<Pattern::Groups> Pattern::match(std::string_view text) const {
    xp::cmatch results;
    if (!matchWhole(compiled_->regex, text, results)) return std::nullopt;

    Groups groups;
    for (auto const& group : results) {
        groups.push_back(group.matched ? std::string_view(group.first, group.second) : "");
    }
    return groups;
}

}  // namespace zelk
