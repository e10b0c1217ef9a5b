#pragma once

#include <string>
#include <string_view>

#include <zelk/basis/export.h>
#include <zelk/zelkbasis/FeldFormat.h>
#include <zelk/zelkbasis/FeldFormatValidator.h>

namespace zelk::zelkbasis {

/// A date in one of the layouts "MM", "MM.JJ", "TT.MM.", "TT.MM.JJ" and "TT.MM.JJJJ". Under any
/// other layout no value is valid.
class ZELKBASIS_EXPORT FeldFormatDatum : public FeldFormat {
public:
    FeldFormatDatum(std::string format, char formatkennzeichen);

    [[nodiscard]] FeldFormatValidator* getValidator() const override;
    [[nodiscard]] FeldFormat* clone() const override;
    [[nodiscard]] bool isDatumFormat() const override { return true; }

    [[nodiscard]] std::string const& getFormat() const { return format_; }

private:
    std::string format_;
};

/// Checks a date against the calendar. The year of the tax period stands in for the year that
/// "TT.MM." lacks and for the century that "TT.MM.JJ" lacks.
class ZELKBASIS_EXPORT FeldFormatValidatorDatum : public FeldFormatValidator {
public:
    using FeldFormatValidator::FeldFormatValidator;

    ValidierungsErgebnis pruefeFormat(std::string const& wert, std::string const& jahr) override;

    // The single tests. Each adds what it finds to the problems that `pruefeFormat` returns.

    void istMonatGueltig(std::string const& monat);
    /// Only a text of two or four characters is tested.
    void istJahrGueltig(std::string const& jahr);
    /// @throws std::out_of_range for the empty text and for a single digit.
    void istTagGueltig(std::string const& tag);
    /// Tests year, month and day, and when all three pass, whether the month has that day.
    void istTTMMJJJJGueltig(std::string const& tag, std::string const& monat,
                            std::string const& jahr);

    [[nodiscard]] bool istSchaltjahr(std::string const& jahr) const;

private:
    void pruefeTeile(std::string_view format, std::string const& wert, std::string const& jahr);
    void beanstande(problem::Code code, std::string_view grund);
    void beanstandeFormat();
};

}  // namespace zelk::zelkbasis
