#pragma once

#include <cstdint>
#include <string>

#include <zelk/basis/export.h>
#include <zelk/zelkbasis/FeldFormat.h>
#include <zelk/zelkbasis/FeldFormatValidator.h>

namespace zelk::zelkbasis {

/// A text of a kind that the library knows by name: "Email" (in lower case), "IDNr",
/// "Steuernummer", "IBAN", "BIC", "Bundesfinanzamtsnummer", "DATUM_MMJJ" or "DATUM_TTMMJJ".
class ZELKBASIS_EXPORT FeldFormatVordefiniert : public FeldFormat {
public:
    /// @param maxLaenge is carried for the caller; the validator does not test it.
    FeldFormatVordefiniert(std::int32_t maxLaenge, std::string name, char formatkennzeichen);

    [[nodiscard]] FeldFormatValidator* getValidator() const override;
    [[nodiscard]] FeldFormat* clone() const override;
    [[nodiscard]] bool isStringFormat() const override { return true; }

    [[nodiscard]] std::int32_t getMaxLaenge() const { return maxLaenge_; }
    [[nodiscard]] std::string const& getVordefiniert() const { return name_; }

private:
    std::int32_t maxLaenge_;
    std::string name_;
};

/// Runs the check that the format names. Under an unknown name every value is valid, and only the
/// log tells.
class ZELKBASIS_EXPORT FeldFormatValidatorVordefiniert : public FeldFormatValidator {
public:
    using FeldFormatValidator::FeldFormatValidator;

    ValidierungsErgebnis pruefeFormat(std::string const& wert, std::string const& jahr) override;
};

}  // namespace zelk::zelkbasis
