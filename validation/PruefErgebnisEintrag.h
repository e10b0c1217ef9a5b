#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <zelk/FeldSchluessel.h>
#include <zelk/data/ZElKSteuerFallBase.h>

namespace zelk {

enum class EintragsArt : std::int32_t { HINWEIS = 1, FEHLER = 2 };

[[nodiscard]] constexpr std::string_view toString(EintragsArt art) {
    return art == EintragsArt::FEHLER ? "FEHLER" : "HINWEIS";
}

/// One finding of a check result. It refers to nothing outside itself.
struct PruefErgebnisEintrag {
    /// What the report quotes from the finding's case. By the time of the report another case may
    /// be bound, and this one may be gone.
    struct Herkunft {
        Herkunft(data::ZElKSteuerFallBase const& steuerfall, FeldSchluessel const& key);

        std::string transferId;
        std::string ersatzTicket;  ///< for a finding that has no ticket
        std::string zusatzText;
    };

    /// The order of the report. Entries of which neither comes first are duplicates.
    bool operator<(PruefErgebnisEintrag const& other) const;

    /// The nine fields of the report. While the finding's own case is the bound one, what it says
    /// now counts.
    [[nodiscard]] std::string toString(data::ZElKSteuerFallBase const& gebunden) const;

    EintragsArt eintragsArt;
    std::string regelId;
    std::string pruefergebnisId;
    FeldSchluessel feldSchluessel;
    std::string text;
    std::string nutzdatenTicket;
    Herkunft herkunft;
};

}  // namespace zelk
