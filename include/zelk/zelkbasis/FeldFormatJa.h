#pragma once

#include <string>

#include <zelk/basis/export.h>
#include <zelk/zelkbasis/FeldFormat.h>
#include <zelk/zelkbasis/FeldFormatValidator.h>

namespace zelk::zelkbasis {

/// A tick box, whose only valid value is the yes value.
class ZELKBASIS_EXPORT FeldFormatJa : public FeldFormat {
public:
    FeldFormatJa(std::string jaWert, char formatkennzeichen);
    FeldFormatJa(FeldFormatID_t const& id, std::string jaWert, char formatkennzeichen);

    [[nodiscard]] FeldFormatValidator* getValidator() const override;
    [[nodiscard]] FeldFormat* clone() const override;
    [[nodiscard]] bool isAnkreuzfeldFormat() const override { return true; }

    [[nodiscard]] std::string const& getJaWert() const { return jaWert_; }

private:
    std::string jaWert_;
};

/// A choice between a yes value and a no value.
class ZELKBASIS_EXPORT FeldFormatJaNein : public FeldFormatJa {
public:
    FeldFormatJaNein(std::string jaWert, std::string neinWert, char formatkennzeichen);

    [[nodiscard]] FeldFormatValidator* getValidator() const override;
    [[nodiscard]] FeldFormat* clone() const override;

    [[nodiscard]] std::string const& getNeinWert() const { return neinWert_; }

private:
    std::string neinWert_;
};

/// Accepts exactly the yes value, also of a `FeldFormatJaNein`.
class ZELKBASIS_EXPORT FeldFormatValidatorJa : public FeldFormatValidator {
public:
    using FeldFormatValidator::FeldFormatValidator;

    ValidierungsErgebnis pruefeFormat(std::string const& wert, std::string const& jahr) override;
};

/// Accepts exactly the yes value and the no value.
class ZELKBASIS_EXPORT FeldFormatValidatorJaNein : public FeldFormatValidator {
public:
    using FeldFormatValidator::FeldFormatValidator;

    ValidierungsErgebnis pruefeFormat(std::string const& wert, std::string const& jahr) override;
};

}  // namespace zelk::zelkbasis
