/*
 * Looks up the error text for a rule and check result in a table made for the call, and turns the
 * table's "no text" answer into false.
 */
#include "services/ZelkFehlerTextServiceImpl.h"

#include <utility>

#include "refdata/FehlertextServiceErweiterungImpl.h"

namespace zelk::service::impl {

bool ZelkFehlerTextServiceImpl::getFehlerText(Unterfallart const& ufa,
                                              Veranlagungszeitraum const& vz, RegelId const& regel,
                                              PruefErgebnisId const& id, std::string& text) const {
    zelkbasis::staticdata::errortext::FehlertextServiceErweiterungImpl const tabelle;
    auto antwort = tabelle.getFehlertext(regel, id, ufa, vz);
    // The caller's `text` keeps its old value here.
    if (antwort == FehlertextDatenService::kKeinText) return false;
    text = std::move(antwort);
    return true;
}

}  // namespace zelk::service::impl
