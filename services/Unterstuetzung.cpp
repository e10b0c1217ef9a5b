/*
 * Answers whether a sub-case and period can be both checked and printed: the plug-in manager must
 * know them for rules and for fields, and the print service must deliver a template. Without a
 * plug-in manager the answer is false.
 */
#include "services/Unterstuetzung.h"

#include <string>

#include <zelk/plugin/ZElKErweiterungsManager.h>
#include <zelk/service/ZElKServiceFactory.h>

namespace zelk {

bool istCheckUndDruckUnterstuetzt(Unterfallart const& ufa, Veranlagungszeitraum const& vz) {
    auto const* manager = ZElKErweiterungsManager::getInstanz();
    if (manager == nullptr) return false;
    bool const hatRegeln =
        manager->istUnterfallartUndJahrUnterstuetzt(tag_erweiterung_typ::Validierung, ufa, vz);
    bool const hatFelder =
        manager->istUnterfallartUndJahrUnterstuetzt(tag_erweiterung_typ::FeldInfo, ufa, vz);

    // This loads the whole template file on each call; the text in xml is then dropped.
    auto const* vorlagen = service::getPrintXMLService();
    std::string xml;
    bool const hatVorlage = vorlagen != nullptr && vorlagen->getPrintXML(ufa, vz, xml);
    return hatRegeln && hatFelder && hatVorlage;
}

}  // namespace zelk
