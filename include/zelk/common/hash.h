#pragma once

#include <cstdint>
#include <string_view>

namespace zelk::common {

/// The hash of field keys, transfer ids and field names; the same on every platform.
/// @param before the hash of what precedes the text, to hash a whole piece by piece.
[[nodiscard]] constexpr std::uint32_t hash(std::string_view text, std::uint32_t before = 0) {
    std::uint32_t h = before;
    for (char const c : text) {
        // NOLINTNEXTLINE(bugprone-signed-char-misuse): bytes from 128 up count as negative
        auto const signExtended = static_cast<std::uint32_t>(static_cast<std::int8_t>(c));
        h ^= signExtended + 0x9E3779B9U + (h << 6U) + (h >> 2U);
    }
    return h;
}

}  // namespace zelk::common
