#pragma once

#include <locale>
#include <string_view>

#include "core/pattern/Tree.h"

namespace zelk::pattern {

/// Reads a pattern as plug-ins wrote it, for Xpressive in ECMAScript mode, into one tree: every
/// sign, class and bracket as the bytes that Xpressive took from it under the locale and the
/// letter case of its place, the modes `i`, `m`, `s` and `x` applied where they hold, and each
/// reference as one to a group that has ended, or as one that matches nothing.
/// @param ignoreCase whether letters match either case where no mode says otherwise.
/// @throws boost::xpressive::regex_error where Xpressive refused the pattern, of the kind it threw.
[[nodiscard]] Tree parse(std::string_view expression, bool ignoreCase, std::locale const& locale);

}  // namespace zelk::pattern
