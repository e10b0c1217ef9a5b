#pragma once

#include <string_view>

#include <zelk/data/ZElKSteuerFallBase.h>

namespace zelk {

/// The fields of a sub-case whose presence raises a flag of a declaration case.
struct DatenartTraits {
    /// Raises the flag that the key's field stands for, if any.
    void setzeFlagFuerFeldSchluessel(data::ZElKSteuerFallBase& steuerfall,
                                     FeldSchluessel const& key) const;
    /// Raises the flag of the first of the three fields that has a value, and only that one.
    void setzeFlagAusFeldwerten(data::ZElKSteuerFallBase& steuerfall) const;

    std::string_view feldkennungSigniert;
    std::string_view feldkennungBelege;
    std::string_view feldkennungFlag4;
};

/// @return a constant, never null: three empty names for a sub-case that has no such fields.
[[nodiscard]] DatenartTraits const* getDatenartTraits(Unterfallart const& ufa);

}  // namespace zelk
