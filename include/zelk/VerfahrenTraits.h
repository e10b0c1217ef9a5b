#pragma once

#include <cstdint>
#include <string_view>

#include <zelk/basis/export.h>

namespace zelk {

/// How many bytes a procedure admits as input and as data to be sent.
class ZELKBASIS_EXPORT VerfahrenTraits {
public:
    class GroessenLimit {
    public:
        static constexpr std::uint32_t kUnbegrenzt = 0;

        constexpr explicit GroessenLimit(std::uint32_t maximum) : maximum_(maximum) {}

        [[nodiscard]] constexpr bool istBegrenzt() const { return maximum_ != kUnbegrenzt; }
        [[nodiscard]] constexpr std::uint32_t maxGroesse() const { return maximum_; }
        /// Whether the size is admissible. It has 64 bits so that no file size wraps into the
        /// limit.
        [[nodiscard]] constexpr bool pruefeGroesse(std::uint64_t groesse) const {
            return !istBegrenzt() || groesse <= maximum_;
        }

    private:
        std::uint32_t maximum_;
    };

    constexpr VerfahrenTraits(std::uint32_t maxEingangsdaten, std::uint32_t maxVersanddaten)
        : eingangsdaten_(maxEingangsdaten), versanddaten_(maxVersanddaten) {}

    /// "QuendaFT" and "QuendaFTintern" are unlimited; every other text has 60 MiB and 15 MiB.
    [[nodiscard]] static VerfahrenTraits getTraits(std::string_view name);

    [[nodiscard]] GroessenLimit const& getEingangsdatenGroessenLimit() const {
        return eingangsdaten_;
    }
    [[nodiscard]] GroessenLimit const& getVersanddatenGroessenLimit() const {
        return versanddaten_;
    }

private:
    GroessenLimit eingangsdaten_;
    GroessenLimit versanddaten_;
};

}  // namespace zelk
