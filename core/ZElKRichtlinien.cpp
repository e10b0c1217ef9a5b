/*
 * Derives what is permitted from the category of the provider's manufacturer number, which istIn
 * looks up afresh for each question.
 */
#include <zelk/ZElKRichtlinien.h>

namespace zelk {

ZElKRichtlinien::~ZElKRichtlinien() = default;

bool ZElKRichtlinien::istSteuerberaterFunktionalitaetErlaubt() const {
    return istIn(Hersteller::Steuerberater);
}

bool ZElKRichtlinien::nurDatenAnreicherung() const {
    return istIn(Hersteller::DatenAnreicherung);
}

bool ZElKRichtlinien::istSchreibzugriffErlaubt() const {
    // Only numbers in the category DatenAnreicherung are barred from writing.
    return !nurDatenAnreicherung();
}

bool ZElKRichtlinien::istIn(Hersteller kategorie) const {
    return provider_.isHersteller(provider_.getHerstellerId(), kategorie);
}

}  // namespace zelk
