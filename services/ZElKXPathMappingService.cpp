/*
 * Translates between XPath and field keys through the mapping that a plug-in supplies for a
 * sub-case and period. create looks up the extension, the constructor borrows the mapping, and
 * both queries run through leerBeiSyntaxfehler, so callers get an empty result instead of a syntax
 * exception.
 */
#include "services/ZElKXPathMappingService.h"

#include <zelk/InvalidXPathSyntaxException.h>

#include "services/Adapter.h"

namespace zelk::service {
namespace {

// The return type follows the query, so the empty braces mean false for getFeldSchluessel and an
// empty string for getXPath. Only the log then tells a syntax error from a failed lookup. Other
// exceptions pass through.
auto leerBeiSyntaxfehler(auto const& frage) -> decltype(frage()) {
    try {
        return frage();
    } catch (InvalidXPathSyntaxException const& fehler) {
        kBasisLog.error(
            R"(InvalidXPathSyntaxException: "{}" aufgetreten. Eventuell Fehler in Reader.)",
            fehler.what());
        return {};
    }
}

}  // namespace

ZElKXPathMappingService* ZElKXPathMappingService::create(Unterfallart const& ufa,
                                                         Veranlagungszeitraum const& vz) {
    constexpr AdapterNamen kNamen{
        .erweiterung = "XPathMapping",
        .adapter = "XPathMappungservice",
        .folgeOhneErweiterung =
            " In Fehlertexten wird der OKM-Feldname nicht durch XPath ersetzt."};
    return erzeugeAdapter<ZElKXPathMappingService>(
        &ZElKErweiterungsManager::findeXPathMappingServiceErweiterung, kNamen, ufa, vz);
}

ZElKXPathMappingService::ZElKXPathMappingService(ZElKXPathMappingServiceErweiterung* erweiterung)
    : mapping_(leiheOderWirf(erweiterung, "MappingService", ZELK_ALLGEMEINER_FEHLER)) {}

bool ZElKXPathMappingService::getFeldSchluessel(std::string const& xpath,
                                                FeldSchluessel& schluessel) const {
    return leerBeiSyntaxfehler([&] { return mapping_->getFeldSchluessel(xpath, schluessel); });
}

std::string ZElKXPathMappingService::getXPath(FeldSchluessel const& schluessel) const {
    return leerBeiSyntaxfehler([&] { return mapping_->getXPath(schluessel); });
}

}  // namespace zelk::service
