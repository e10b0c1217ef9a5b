#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include <zelk/basis/export.h>

namespace zelk {

/// As a sub-area, running form number or line: every occurrence.
inline constexpr std::uint32_t kAlle = std::numeric_limits<std::uint32_t>::max();

}  // namespace zelk

/// A sub-area number as a type of its own, so that overloads can tell it from the other numbers.
struct USB {
    constexpr explicit USB(std::uint32_t nummer) noexcept : wert(nummer) {}

    friend constexpr bool operator==(USB, USB) = default;

    std::uint32_t wert;
};

/// The key of one occurrence of a field in a tax case. Each of its numbers is 0 when it is not
/// given and `zelk::kAlle` for every occurrence.
///
/// A key is its own hash function: `std::unordered_map<FeldSchluessel, T, FeldSchluessel>`.
class ZELKBASIS_EXPORT FeldSchluessel {
public:
    FeldSchluessel() = default;
    FeldSchluessel(std::uint32_t usb, std::string feldkennung, std::uint32_t lfNrVordruck,
                   std::uint32_t zeilenIndex);
    /// A null field name counts as the empty one.
    FeldSchluessel(std::uint32_t usb, char const* feldkennung, std::uint32_t lfNrVordruck,
                   std::uint32_t zeilenIndex);
    FeldSchluessel(FeldSchluessel const&) = default;
    FeldSchluessel(FeldSchluessel&&) = default;
    FeldSchluessel& operator=(FeldSchluessel const&) = default;
    FeldSchluessel& operator=(FeldSchluessel&&) = default;
    virtual ~FeldSchluessel();

    /// All four parts agree, where the sub-areas 0 and `zelk::kAlle` count as the same.
    virtual bool operator==(FeldSchluessel const& other) const;
    virtual bool operator!=(FeldSchluessel const& other) const;

    /// "Feldkennung@USB/LfNrVordruck.ZeilenIndex" without the numbers that are 0, and without a
    /// sub-area of `zelk::kAlle`.
    [[nodiscard]] std::string toString() const;

    /// The hash of the argument's text form.
    std::uint32_t operator()(FeldSchluessel const& key) const;

    std::uint32_t USB = 0;           ///< the sub-area
    std::string Feldkennung;         ///< the field name
    std::uint32_t ZeilenIndex = 0;   ///< the line inside the form
    std::uint32_t LfNrVordruck = 0;  ///< the running number of the form
};
