#pragma once

#include <cstdint>
#include <string>

#include <zelk/basis/export.h>

/// The id of a form: its name, looked up among the known ones. Letter case does not matter, and any
/// character but a letter or digit stands for a "_", so "fe-kap b" is "FE_KAP_B".
///
/// An id is its own hash function: `std::unordered_map<VordruckId, T, VordruckId>`.
class ZELKBASIS_EXPORT VordruckId {
public:
    VordruckId() = default;
    explicit VordruckId(char const* name);
    explicit VordruckId(std::string const& name);

    /// Null counts as the empty name.
    void setStringWert(char const* name);

    /// The texts take no part, so all ids that are not valid are equal.
    [[nodiscard]] bool operator==(VordruckId const& other) const noexcept {
        return gueltig == other.gueltig && nummer == other.nummer;
    }

    /// The hash of the argument.
    std::uint32_t operator()(VordruckId const& id) const noexcept {
        return static_cast<std::uint32_t>(id.nummer);
    }

    std::string text;         ///< the known spelling when valid, otherwise the name as given
    std::int32_t nummer = 0;  ///< 0 to 99 when valid, otherwise 0
    bool gueltig = false;     ///< whether the name is a known one
};
