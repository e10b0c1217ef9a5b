#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <zelk/basis/export.h>
#include <zelk/zelkbasis/FeldFormat.h>
#include <zelk/zelkbasis/FeldFormatValidator.h>

namespace zelk::zelkbasis {

namespace detail {
struct Zahlenregel;
}

/// A number: digits with a decimal comma and a leading minus, without plus or thousands separators.
///
/// The validator knows these combinations of decimal places, and under any other no value is valid:
///
/// | `nachkommastellen` | `nachkommastellenBis` | digits after the comma |
/// |--------------------|-----------------------|------------------------|
/// | 2                  | any                   | exactly two            |
/// | below 0            | below 0               | up to four             |
/// | 0 or below         | 4                     | up to four             |
/// | 0 or below         | otherwise 0 or below  | none                   |
class ZELKBASIS_EXPORT FeldFormatZahl : public FeldFormat {
public:
    /// The validator does not test `maxLaenge`, `vorkommastellen` and `fuehrendeNullenErlaubt`.
    /// @param vorzeichenModus "OhneVorzeichen" forbids the minus; any other text allows it.
    /// @param nullErlaubt,fuehrendeNullenErlaubt 'Y' for yes; any other character is no.
    FeldFormatZahl(std::int32_t maxLaenge, std::string vorzeichenModus,
                   std::int32_t nachkommastellen, std::int32_t nachkommastellenBis,
                   std::int32_t vorkommastellen, char nullErlaubt, char fuehrendeNullenErlaubt,
                   char formatkennzeichen);
    FeldFormatZahl(FeldFormatID_t const& id, std::int32_t maxLaenge, std::string vorzeichenModus,
                   std::int32_t nachkommastellen, std::int32_t nachkommastellenBis,
                   std::int32_t vorkommastellen, char nullErlaubt, char fuehrendeNullenErlaubt,
                   char formatkennzeichen);

    [[nodiscard]] FeldFormatValidator* getValidator() const override;
    [[nodiscard]] FeldFormat* clone() const override;
    [[nodiscard]] bool isNumerisch() const override { return true; }
    [[nodiscard]] std::int32_t getAnzahlDecimalStellen() const override {
        return nachkommastellen_;
    }

    [[nodiscard]] std::int32_t getMaxLaenge() const { return maxLaenge_; }
    [[nodiscard]] std::string const& getVorzeichenModus() const { return vorzeichenModus_; }
    [[nodiscard]] std::int32_t getAnzahlNachkommastellen() const { return nachkommastellen_; }
    [[nodiscard]] std::int32_t getAnzahlNachkommastellenBis() const { return nachkommastellenBis_; }
    [[nodiscard]] std::int32_t getAnzahlVorkommastellen() const { return vorkommastellen_; }
    [[nodiscard]] bool getNullErlaubt() const { return nullErlaubt_; }
    [[nodiscard]] bool getFuehrendeNullenErlaubt() const { return fuehrendeNullenErlaubt_; }
    [[nodiscard]] bool isInteger() const {
        return nachkommastellen_ <= 0 && nachkommastellenBis_ <= 0;
    }

private:
    std::int32_t maxLaenge_;
    std::string vorzeichenModus_;
    std::int32_t nachkommastellen_;
    std::int32_t nachkommastellenBis_;
    std::int32_t vorkommastellen_;
    bool nullErlaubt_;
    bool fuehrendeNullenErlaubt_;
};

/// An amount with exactly two digits after the comma, whatever decimal places it is given.
class ZELKBASIS_EXPORT FeldFormatGeldMitCent : public FeldFormatZahl {
public:
    FeldFormatGeldMitCent(std::int32_t maxLaenge, std::string vorzeichenModus,
                          std::int32_t nachkommastellen, std::int32_t nachkommastellenBis,
                          std::int32_t vorkommastellen, char nullErlaubt,
                          char fuehrendeNullenErlaubt, char formatkennzeichen);

    [[nodiscard]] FeldFormatValidator* getValidator() const override;
    [[nodiscard]] FeldFormat* clone() const override;
};

/// An amount without digits after the comma, whatever decimal places it is given.
class ZELKBASIS_EXPORT FeldFormatGeldOhneCent : public FeldFormatZahl {
public:
    FeldFormatGeldOhneCent(std::int32_t maxLaenge, std::string vorzeichenModus,
                           std::int32_t nachkommastellen, std::int32_t nachkommastellenBis,
                           std::int32_t vorkommastellen, char nullErlaubt,
                           char fuehrendeNullenErlaubt, char formatkennzeichen);

    [[nodiscard]] FeldFormatValidator* getValidator() const override;
    [[nodiscard]] FeldFormat* clone() const override;
};

/// Checks the characters, the sign, the decimal places and a zero.
class ZELKBASIS_EXPORT FeldFormatValidatorZahl : public FeldFormatValidator {
public:
    using FeldFormatValidator::FeldFormatValidator;

    /// @throws std::out_of_range for the empty value.
    ValidierungsErgebnis pruefeFormat(std::string const& wert, std::string const& jahr) override;

    /// Reads a value and adds the problems that do not depend on sign or decimal places.
    /// @throws std::out_of_range for the empty value.
    void interpretiereUndPruefeFeldWertString(FeldFormatZahl const& format,
                                              std::string const& wert);

    /// Forgets the value last read, but not its problems.
    void resetFeldwerteDaten() { gelesen_ = {}; }

protected:
    /// Whether the value last read has the digit before the comma that a decimal number needs.
    bool pruefeVorkommastelle(FeldFormatZahl const& format, std::string_view logQuelle);
    /// Holds the value last read against a rule.
    void pruefeRegel(FeldFormatZahl const& format, detail::Zahlenregel const& regel);

private:
    struct Gelesen {
        bool minus = false;
        bool istNull = true;
        std::size_t kommas = 0;
        std::size_t vorkommastellen = 0;
        std::size_t nachkommastellen = 0;
    };

    Gelesen gelesen_;
};

/// Checks a number with exactly two decimal places.
class ZELKBASIS_EXPORT FeldFormatValidatorGeldMitCent : public FeldFormatValidatorZahl {
public:
    using FeldFormatValidatorZahl::FeldFormatValidatorZahl;

    ValidierungsErgebnis pruefeFormat(std::string const& wert, std::string const& jahr) override;
};

/// Checks a number without decimal places.
class ZELKBASIS_EXPORT FeldFormatValidatorGeldOhneCent : public FeldFormatValidatorZahl {
public:
    using FeldFormatValidatorZahl::FeldFormatValidatorZahl;

    ValidierungsErgebnis pruefeFormat(std::string const& wert, std::string const& jahr) override;
};

}  // namespace zelk::zelkbasis
