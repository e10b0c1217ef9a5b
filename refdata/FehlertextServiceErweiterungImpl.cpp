/*
 * Passes the code of a check result to ErrorTextTabelle and returns the text found, dropping the
 * formal flag. Help and rule texts get kKeinText whatever the argument.
 */
#include "refdata/FehlertextServiceErweiterungImpl.h"

#include "refdata/ErrorTextTabelle.h"

namespace zelk::zelkbasis::staticdata::errortext {

// An unknown code is no error: the table answers with kKeinText, the same text the two methods
// below return.
std::string FehlertextServiceErweiterungImpl::getFehlertext(RegelId const&,
                                                            PruefErgebnisId const& id,
                                                            Unterfallart const&,
                                                            Veranlagungszeitraum const&) const {
    return ErrorTextTabelle::getErrorText(id.getCode()).text;
}

std::string FehlertextServiceErweiterungImpl::getHilfetext(PruefErgebnisId const&) const {
    return std::string(kKeinText);
}

std::string FehlertextServiceErweiterungImpl::getRegeltext(RegelId const&) const {
    return std::string(kKeinText);
}

}  // namespace zelk::zelkbasis::staticdata::errortext
