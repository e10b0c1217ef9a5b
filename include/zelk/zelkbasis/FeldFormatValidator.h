#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <zelk/basis/export.h>
#include <zelk/zelkbasis/FeldFormat.h>
#include <zelk/zelkbasis/formatprobleme.h>

namespace zelk::zelkbasis {

/// The problem codes of a value in the order found, repeats included. Empty means valid.
class ZELKBASIS_EXPORT ValidierungsErgebnis {
public:
    using value_type = problem::Code;
    using const_iterator = std::vector<value_type>::const_iterator;

    void add(problem::Code const& code);

    [[nodiscard]] bool empty() const { return codes_.empty(); }
    [[nodiscard]] std::size_t size() const { return codes_.size(); }
    [[nodiscard]] const_iterator begin() const { return codes_.begin(); }
    [[nodiscard]] const_iterator end() const { return codes_.end(); }

private:
    std::vector<value_type> codes_;
};

/// Checks a value text against a format:
///
///     FeldFormatDatum const format("TT.MM.JJJJ", 'D');
///     std::unique_ptr<FeldFormatValidator> const validator(format.getValidator());
///     validator->pruefeFormat("31.04.2011", "2011");  // {problem::kMonatHat30Tage}
///
/// A validator never forgets a problem, so make one for each value. It serves one thread at a time;
/// several validators of one format may run at once.
class ZELKBASIS_EXPORT FeldFormatValidator {
public:
    /// @param format is not null, stays the caller's and must outlive the validator.
    explicit FeldFormatValidator(FeldFormat const* format) : format_(format) {}
    virtual ~FeldFormatValidator();

    /// @param jahr the year of the tax period in decimal; only the date formats read it.
    /// @return the problems of all earlier checks, followed by those of this value.
    /// @throws exception::ZelkException when the format is not of the validator's kind.
    virtual ValidierungsErgebnis pruefeFormat(std::string const& wert, std::string const& jahr) = 0;

    /// The letter (`Formatkennzeichen`) of the format.
    [[nodiscard]] virtual char get() const;

protected:
    [[nodiscard]] FeldFormat const* feldFormat() const { return format_; }
    [[nodiscard]] ValidierungsErgebnis const& ergebnis() const { return ergebnis_; }
    void melde(problem::Code code) { ergebnis_.add(code); }

private:
    FeldFormat const* format_;
    ValidierungsErgebnis ergebnis_;
};

}  // namespace zelk::zelkbasis
