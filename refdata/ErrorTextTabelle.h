#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>

namespace zelk::zelkbasis::staticdata {

/// A row of fehlertexte.tsv, its text still escaped.
struct FehlertextEintrag {
    std::int32_t code;
    std::uint8_t formal;
    char const* text;
};

/// A check message as it is shown.
struct ErrorText {
    std::int32_t code;
    std::string text;
    bool formal;
};

std::ostream& operator<<(std::ostream& stream, ErrorText const& meldung);

/// Reads the table of check messages, from any thread.
class ErrorTextTabelle {
public:
    /// A code that is not in the table gets `FehlertextDatenService::kKeinText` and is not formal.
    [[nodiscard]] static ErrorText getErrorText(std::int32_t code);

    /// All rows, by ascending code.
    [[nodiscard]] static std::span<FehlertextEintrag const> getTabelle();
};

}  // namespace zelk::zelkbasis::staticdata
