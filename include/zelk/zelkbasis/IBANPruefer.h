#pragma once

#include <string>

#include <zelk/basis/export.h>
#include <zelk/util/fehlercode.h>

namespace zelk::zelkbasis {

/// Checks an international bank account number of one of 33 countries, written without blanks.
///
/// An object keeps the text last given to `istGueltig`, valid or not, and the partial checks work
/// on that. It therefore serves one thread at a time.
class ZELKBASIS_EXPORT IBANPruefer {
public:
    /// Runs the four partial checks in their order.
    /// @return `ZELK_OK`, or the `ZELK_IBAN_...` code of the first that fails.
    zelk_fehlercode istGueltig(std::string const& iban);

    /// Whether the text is two letters, two digits and then 1 to 30 letters or digits.
    /// @param laenderkennung receives the two letters, on success only.
    bool istFormalGueltig(std::string& laenderkennung) const;

    /// Whether the argument is the upper-case code of one of the countries.
    /// @param landesformat receives the regular expression of its numbers, on success only.
    bool istLaenderkennungGueltig(std::string const& laenderkennung,
                                  std::string& landesformat) const;

    /// Whether the whole text matches a regular expression; nothing matches a malformed one.
    [[nodiscard]] bool istLandesformatGueltig(std::string const& landesformat) const;

    /// Whether the check digits are right by ISO 7064 MOD 97-10.
    [[nodiscard]] bool istPruefzifferGueltig() const;

private:
    std::string iban_;
};

}  // namespace zelk::zelkbasis
