#pragma once

/// @file
/// How the numbers of a key and a caller's arguments select the occurrences of a field.

#include <algorithm>
#include <cstdint>

#include <zelk/FeldSchluessel.h>

namespace zelk {

/// Whether a number names no single sub-area, form instance or line.
[[nodiscard]] constexpr bool istOffen(std::uint32_t nummer) {
    return nummer == 0 || nummer == kAlle;
}

/// The key's number, or the argument in place of 0.
[[nodiscard]] constexpr std::uint32_t fallsNull(std::uint32_t nummer, std::uint32_t argument) {
    return nummer == 0 ? argument : nummer;
}

/// The key's number, or the argument in place of 0 and of `kAlle`.
[[nodiscard]] constexpr std::uint32_t fallsOffen(std::uint32_t nummer, std::uint32_t argument) {
    return istOffen(nummer) ? argument : nummer;
}

/// Consecutive numbers for a range-based loop. It counts in 64 bits, so the loop also ends when the
/// last number is the highest there is.
class Nummern {
public:
    struct Iterator {
        std::uint32_t operator*() const { return static_cast<std::uint32_t>(nummer); }
        void operator++() { ++nummer; }
        bool operator==(Iterator const&) const = default;

        std::uint64_t nummer;
    };

    /// Both ends belong to it. It is empty when `bis` is below `von`.
    Nummern(std::uint32_t von, std::uint32_t bis)
        : begin_{von}, end_{std::max<std::uint64_t>(von, std::uint64_t{bis} + 1)} {}
    explicit Nummern(std::uint32_t einzige) : Nummern(einzige, einzige) {}

    [[nodiscard]] Iterator begin() const { return begin_; }
    [[nodiscard]] Iterator end() const { return end_; }

private:
    Iterator begin_;
    Iterator end_;
};

}  // namespace zelk
