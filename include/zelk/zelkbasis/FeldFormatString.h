#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <zelk/basis/export.h>
#include <zelk/zelkbasis/FeldFormat.h>
#include <zelk/zelkbasis/FeldFormatValidator.h>

namespace zelk::zelkbasis {

/// A free text.
class ZELKBASIS_EXPORT FeldFormatString : public FeldFormat {
public:
    /// @param maxLaenge is carried for the caller; the validator does not test it.
    /// @param muster a regular expression in ECMAScript syntax for the whole value, or empty for
    ///        any value. The first check compiles it, for all copies of the format, with the
    ///        character classes and letter case of the global locale, and the first check under
    ///        each further global locale compiles it with that one; the format keeps eight such
    ///        forms, and past them a check compiles its own. Each check sees the global locale
    ///        as it stands at that check: the standard library reads it without a lock while it
    ///        is the classic one, and under a process-wide lock otherwise. Matching takes no lock.
    FeldFormatString(std::int32_t maxLaenge, std::string muster, char formatkennzeichen);
    FeldFormatString(FeldFormatString const&) = default;

    [[nodiscard]] FeldFormatValidator* getValidator() const override;
    [[nodiscard]] FeldFormat* clone() const override;
    [[nodiscard]] bool isStringFormat() const override { return true; }

    [[nodiscard]] std::int32_t getMaxLaenge() const { return maxLaenge_; }
    [[nodiscard]] std::string const& getMuster() const;

private:
    friend class FeldFormatValidatorString;
    class Muster;

    std::int32_t maxLaenge_;
    std::shared_ptr<Muster> muster_;
};

/// Matches the whole value against the pattern. A value that the matcher cannot decide within its
/// bound of memory is refused, and the log names the pattern.
class ZELKBASIS_EXPORT FeldFormatValidatorString : public FeldFormatValidator {
public:
    using FeldFormatValidator::FeldFormatValidator;

    /// @throws std::runtime_error when the pattern is no regular expression.
    ValidierungsErgebnis pruefeFormat(std::string const& wert, std::string const& jahr) override;
};

}  // namespace zelk::zelkbasis
