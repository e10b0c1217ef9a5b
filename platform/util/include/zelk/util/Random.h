#pragma once

/// @file
/// Random ids and texts from the operating system's source. Safe from any thread.

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>

#include <zelk/util/export.h>

namespace zelk::common {

/// A universally unique id, ordered by its bytes.
class ZELKUTIL_EXPORT UUID {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    /// The nil id.
    constexpr UUID() = default;
    constexpr explicit UUID(Bytes const& bytes) : bytes_(bytes) {}

    /// A new random id (version 4).
    [[nodiscard]] static UUID create();

    /// 8-4-4-4-12 hexadecimal digits in lower case.
    [[nodiscard]] std::string getStringValue() const;

    // NOLINTNEXTLINE(modernize-use-nullptr): takes the generated comparison with 0 for a pointer
    friend auto operator<=>(UUID const&, UUID const&) = default;

private:
    Bytes bytes_{};
};

}  // namespace zelk::common

class ZELKUTIL_EXPORT RandomGenerator {
public:
    [[nodiscard]] static RandomGenerator const& getGenerator();

    /// A text of `count` random decimal digits.
    [[nodiscard]] std::string generate(std::size_t count) const;

private:
    RandomGenerator() = default;
};
