#pragma once

#include <cstdint>
#include <string>

#include <zelk/basis/export.h>
#include <zelk/zelkbasis/FeldFormat.h>
#include <zelk/zelkbasis/FeldFormatValidator.h>

namespace zelk::zelkbasis {

/// A text of a kind that the library knows by one of these names, spelt exactly so: "Email",
/// "IDNr", "Steuernummer", "IBAN", "BIC", "Bundesfinanzamtsnummer", "DATUM_MMJJ" and
/// "DATUM_TTMMJJ". Names are compared byte for byte, so any other name, also one that differs only
/// in letter case such as "email" or "iban", checks nothing: every value passes, and each check
/// writes one line into the log, "Das übergebene vordefinierte Muster ist falsch: " and the name.
///
/// Letter case matters in the address, too: under "Email" the validator takes only lower-case
/// letters. The formal check of a case also takes an address with capitals whose lower-case form
/// passes.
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
/// log tells, with one line for each value.
class ZELKBASIS_EXPORT FeldFormatValidatorVordefiniert : public FeldFormatValidator {
public:
    using FeldFormatValidator::FeldFormatValidator;

    ValidierungsErgebnis pruefeFormat(std::string const& wert, std::string const& jahr) override;
};

}  // namespace zelk::zelkbasis
