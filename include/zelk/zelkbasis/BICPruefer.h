#pragma once

#include <string>

#include <zelk/basis/export.h>
#include <zelk/util/fehlercode.h>

namespace zelk::zelkbasis {

/// Checks the form of a bank's business identifier code; no directory of banks is asked. An object
/// holds nothing, so any number of threads may share one.
class ZELKBASIS_EXPORT BICPruefer {
public:
    /// @return `ZELK_OK`, `ZELK_BIC_AUFBAU_FALSCH` or `ZELK_BIC_LAND_UNBEKANNT`.
    [[nodiscard]] zelk_fehlercode istGueltig(std::string const& bic);

    /// Whether the text is six letters and then two or five letters or digits, in either case.
    /// @param laenderkennung receives the fifth and sixth letter, on success only.
    bool istFormalGueltig(std::string const& bic, std::string& laenderkennung) const;

    /// Whether the text is the upper-case code of one of the 37 admitted countries.
    [[nodiscard]] bool istLaenderkennungGueltig(std::string const& laenderkennung) const;
};

}  // namespace zelk::zelkbasis
