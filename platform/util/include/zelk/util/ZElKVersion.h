#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include <zelk/util/export.h>

/// A version of four numbers: three of 16 bits and a build number of 32.
class ZELKUTIL_EXPORT ZElKVersion {
public:
    /// 0.0.0.0
    ZElKVersion() = default;
    /// Reads the parts that `splitVersionInfo` finds. One that is missing, negative or no number is
    /// 0; one that is too large is the largest that fits.
    explicit ZElKVersion(std::string_view text);

    /// The version of the library family itself.
    [[nodiscard]] static ZElKVersion getProduktVersion();

    /// The four numbers joined by ".".
    [[nodiscard]] std::string toString() const;

    friend auto operator<=>(ZElKVersion const&, ZElKVersion const&) = default;

private:
    std::uint16_t major_ = 0;
    std::uint16_t minor_ = 0;
    std::uint16_t patch_ = 0;
    std::uint32_t build_ = 0;
};

namespace zelk::zelkutil {

/// The first four parts of a version text, split at "." or "," and trimmed; missing ones are empty.
[[nodiscard]] ZELKUTIL_EXPORT std::array<std::string, 4> splitVersionInfo(std::string_view text);

}  // namespace zelk::zelkutil
