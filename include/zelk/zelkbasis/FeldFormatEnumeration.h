#pragma once

#include <memory>
#include <set>
#include <string>

#include <zelk/basis/export.h>
#include <zelk/zelkbasis/FeldFormat.h>
#include <zelk/zelkbasis/FeldFormatValidator.h>

namespace zelk::zelkbasis {

/// A choice from a fixed list. Copies share the list.
class ZELKBASIS_EXPORT FeldFormatEnumeration : public FeldFormat {
public:
    FeldFormatEnumeration(std::set<std::string> werte, char formatkennzeichen);
    FeldFormatEnumeration(FeldFormatEnumeration const&) = default;

    [[nodiscard]] FeldFormatValidator* getValidator() const override;
    [[nodiscard]] FeldFormat* clone() const override;
    [[nodiscard]] bool isEnumerationFormat() const override { return true; }

    [[nodiscard]] std::set<std::string> const& getWerte() const { return *werte_; }

private:
    std::shared_ptr<std::set<std::string> const> werte_;
};

/// Accepts exactly the values of the list; case and blanks count.
class ZELKBASIS_EXPORT FeldFormatValidatorEnumeration : public FeldFormatValidator {
public:
    using FeldFormatValidator::FeldFormatValidator;

    ValidierungsErgebnis pruefeFormat(std::string const& wert, std::string const& jahr) override;
};

}  // namespace zelk::zelkbasis
