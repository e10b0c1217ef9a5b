/*
 * Checks fields that may hold one agreed value, or one of two. The two-valued format derives from
 * the one-valued one and adds its second text. Both override getValidator and clone, so that a
 * call through a base pointer yields the validator or copy of the actual type. Values are compared
 * exactly, so letter case and blanks count.
 */
#include <utility>

#include <zelk/zelkbasis/FeldFormatJa.h>

#include "formats/Pruefung.h"

namespace zelk::zelkbasis {

FeldFormatJa::FeldFormatJa(std::string jaWert, char formatkennzeichen)
    : FeldFormatJa(FeldFormatID_Ja, std::move(jaWert), formatkennzeichen) {}

// Lets a derived format pass its own id, as FeldFormatJaNein does; the other constructor fixes the
// id to FeldFormatID_Ja.
FeldFormatJa::FeldFormatJa(FeldFormatID_t const& id, std::string jaWert, char formatkennzeichen)
    : FeldFormat(id, formatkennzeichen), jaWert_(std::move(jaWert)) {}

FeldFormatValidator* FeldFormatJa::getValidator() const {
    return new FeldFormatValidatorJa(this);
}

FeldFormat* FeldFormatJa::clone() const {
    return new FeldFormatJa(*this);
}

FeldFormatJaNein::FeldFormatJaNein(std::string jaWert, std::string neinWert, char formatkennzeichen)
    : FeldFormatJa(FeldFormatID_JaNein, std::move(jaWert), formatkennzeichen),
      neinWert_(std::move(neinWert)) {}

FeldFormatValidator* FeldFormatJaNein::getValidator() const {
    return new FeldFormatValidatorJaNein(this);
}

FeldFormat* FeldFormatJaNein::clone() const {
    return new FeldFormatJaNein(*this);
}

ValidierungsErgebnis FeldFormatValidatorJa::pruefeFormat(std::string const& wert,
                                                         std::string const& /*jahr*/) {
    auto const& format = beginnePruefung<FeldFormatJa>(feldFormat(), "Ja");
    if (wert != format.getJaWert()) melde(problem::kNichtJa);
    return ergebnis();
}

ValidierungsErgebnis FeldFormatValidatorJaNein::pruefeFormat(std::string const& wert,
                                                             std::string const& /*jahr*/) {
    auto const& format = beginnePruefung<FeldFormatJaNein>(feldFormat(), "JaNein");
    // Both comparisons must fail before a problem is reported: with "1" and "2" configured, "2"
    // passes and "3" does not.
    if (wert != format.getJaWert() && wert != format.getNeinWert())
        melde(problem::kWederJaNochNein);
    return ergebnis();
}

}  // namespace zelk::zelkbasis
