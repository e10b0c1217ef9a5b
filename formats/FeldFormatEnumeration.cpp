/*
 * Accepts a field value only when it equals, byte for byte, one entry of a fixed set. The set is
 * moved into a shared constant at construction, so copies made by clone point to the same set
 * instead of duplicating it, which works because nothing can change it afterwards.
 */
#include <utility>

#include <zelk/zelkbasis/FeldFormatEnumeration.h>

#include "formats/Pruefung.h"

namespace zelk::zelkbasis {

FeldFormatEnumeration::FeldFormatEnumeration(std::set<std::string> werte, char formatkennzeichen)
    : FeldFormat(FeldFormatID_Enumeration, formatkennzeichen),
      werte_(std::make_shared<std::set<std::string> const>(std::move(werte))) {}

FeldFormatValidator* FeldFormatEnumeration::getValidator() const {
    return new FeldFormatValidatorEnumeration(this);
}

FeldFormat* FeldFormatEnumeration::clone() const {
    return new FeldFormatEnumeration(*this);
}

ValidierungsErgebnis FeldFormatValidatorEnumeration::pruefeFormat(std::string const& wert,
                                                                  std::string const& /*jahr*/) {
    auto const& format = beginnePruefung<FeldFormatEnumeration>(feldFormat(), "Enumeration");
    if (!format.getWerte().contains(wert)) melde(problem::kNichtInAuswahl);
    return ergebnis();
}

}  // namespace zelk::zelkbasis
