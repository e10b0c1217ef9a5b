#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include <zelk/util/Text.h>

/// The rule that produced a finding.
struct RegelId {
    explicit RegelId(std::int32_t regel)
        : nummer(regel), text(zelk::zelkutil::long2String(regel)) {}
    /// A rule that has a name instead of a number.
    explicit RegelId(std::string name) : text(std::move(name)) {}
    /// Null counts as the empty text.
    explicit RegelId(char const* name) : text(zelk::zelkutil::orEmpty(name)) {}

    std::int32_t nummer = 0;
    std::string text;
};
