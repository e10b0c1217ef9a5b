#pragma once

#include <compare>

namespace zelk::zelkutil {

/// An order as the -1, 0 or 1 that the library's `compare` operations answer.
[[nodiscard]] constexpr int threeWay(std::strong_ordering order) noexcept {
    if (std::is_lt(order)) return -1;
    return std::is_gt(order) ? 1 : 0;
}

}  // namespace zelk::zelkutil
