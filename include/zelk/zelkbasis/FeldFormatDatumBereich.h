#pragma once

#include <string>

#include <zelk/basis/export.h>
#include <zelk/zelkbasis/FeldFormat.h>
#include <zelk/zelkbasis/FeldFormatValidator.h>

namespace zelk::zelkbasis {

/// A range in one of the layouts "TT.MM-TT.MM", "TT.MM.JJJJ-TT.MM.JJJJ" and "JJJJ/JJJJ". Under any
/// other layout no value is valid.
class ZELKBASIS_EXPORT FeldFormatDatumBereich : public FeldFormat {
public:
    FeldFormatDatumBereich(std::string format, char formatkennzeichen);

    [[nodiscard]] FeldFormatValidator* getValidator() const override;
    [[nodiscard]] FeldFormat* clone() const override;
    [[nodiscard]] bool isDatumFormat() const override { return true; }

    [[nodiscard]] std::string const& getFormat() const { return format_; }

private:
    std::string format_;
};

/// Checks both ends of a range, and their order even when an end is wrong.
class ZELKBASIS_EXPORT FeldFormatValidatorDatumBereich : public FeldFormatValidator {
public:
    using FeldFormatValidator::FeldFormatValidator;

    ValidierungsErgebnis pruefeFormat(std::string const& wert, std::string const& jahr) override;

    // The single tests. Each adds what it finds to the problems that `pruefeFormat` returns.

    /// The range must not end before it starts, so it cannot run over the end of a year.
    void istTTMMBereichGueltig(std::string const& tag1, std::string const& monat1,
                               std::string const& tag2, std::string const& monat2);
    /// The range must not end before it starts.
    void istTTMMJJJJBereichGueltig(std::string const& tag1, std::string const& monat1,
                                   std::string const& jahr1, std::string const& tag2,
                                   std::string const& monat2, std::string const& jahr2);
    /// One year or two in a row, from 1960 up to the year after `jahr`.
    /// @throws std::out_of_range when `jahr1` or `jahr2` is empty or up to three digits.
    void istJJJJBereichGueltig(std::string const& jahr1, std::string const& jahr2,
                               std::string const& jahr);

private:
    void pruefeEnden(FeldFormat const& format, std::string const& beginn, std::string const& ende,
                     std::string const& jahr);
};

}  // namespace zelk::zelkbasis
