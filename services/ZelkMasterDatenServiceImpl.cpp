/*
 * Answers master-data questions by fetching the fitting source anew at each call. Tax offices come
 * from the tax-office service, forms and field codes from a data service for the given sub-case
 * and tax period, and print templates from the print service. A missing source gives false or an
 * empty list. For field data and print templates that is also logged, while the tax-office methods
 * stay silent.
 */
#include "services/ZelkMasterDatenServiceImpl.h"

#include <memory>
#include <string_view>

#include <zelk/plugin/ZElKErweiterungsManager.h>
#include <zelk/service/ZElKServiceFactory.h>
#include <zelk/util/Latin9.h>

#include "platform/util/Log.h"

namespace zelk::service::impl {
namespace {

constexpr logger::Log kLog{"zelk::service::impl::ZelkMasterDatenServiceImpl"};
constexpr std::string_view kTraceName = "ZelkMasterDatenServiceImpl()";
// Given as the state number when `getFinanzaemter` asks without limiting the answer to one state.
constexpr std::int32_t kAlleLaender = 0;

/// @return null, after a warning that begins with `frage`, when no plug-in can answer.
std::unique_ptr<ZElKUfaVzDatenService> datenService(Unterfallart const& ufa,
                                                    Veranlagungszeitraum const& vz,
                                                    std::string_view frage) {
    // The unique_ptr deletes the service when the calling method returns, so every question gets a
    // service of its own and nothing that belongs to it may be kept beyond the call.
    std::unique_ptr<ZElKUfaVzDatenService> daten(getUfaVzDatenService(ufa, vz));
    if (!daten) kLog.warn("{}Erweiterung für angeforderte Daten nicht verfügbar!"_latin9, frage);
    return daten;
}

}  // namespace

ZelkMasterDatenServiceImpl::ZelkMasterDatenServiceImpl() {
    // The trace object lives until the end of the body and so marks both entry and exit.
    auto const trace = kLog.constructor(kTraceName);
}

ZelkMasterDatenServiceImpl::~ZelkMasterDatenServiceImpl() {
    auto const trace = kLog.destructor(kTraceName);
}

bool ZelkMasterDatenServiceImpl::istUnterstuetzt(Unterfallart const& ufa,
                                                 Veranlagungszeitraum const& vz) const {
    auto const* manager = ZElKErweiterungsManager::getInstanz();
    // The null test must come first, because `&&` then skips the call on a missing manager.
    bool const hatFelder = manager != nullptr && manager->istUnterfallartUndJahrUnterstuetzt(
                                                     tag_erweiterung_typ::FeldInfo, ufa, vz);
    // Looked up before the two results are joined, so this service is fetched even when the field
    // data is missing. It depends on neither sub-case nor period.
    bool const hatFinanzaemter = getFinanzamtsDatenService() != nullptr;
    return hatFelder && hatFinanzaemter;
}

bool ZelkMasterDatenServiceImpl::existiertFinanzamt(std::int32_t nummer) const {
    auto const* aemter = getFinanzamtsDatenService();
    return aemter != nullptr && aemter->existiertFinanzamt(nummer);
}

bool ZelkMasterDatenServiceImpl::getFinanzamt(std::int32_t nummer,
                                              common::Finanzamt& finanzamt) const {
    auto const* aemter = getFinanzamtsDatenService();
    return aemter != nullptr && aemter->getFinanzamt(nummer, finanzamt);
}

std::list<common::Finanzamt> ZelkMasterDatenServiceImpl::getFinanzaemter() const {
    auto const* aemter = getFinanzamtsDatenService();
    // An empty list can also mean that there is no tax-office service.
    return aemter != nullptr ? aemter->getFinanzaemter(kAlleLaender)
                             : std::list<common::Finanzamt>();
}

bool ZelkMasterDatenServiceImpl::getFormularZuFeldkennung(Unterfallart const& ufa,
                                                          Veranlagungszeitraum const& vz,
                                                          std::string const& feldkennung,
                                                          common::Formular& formular) const {
    auto const daten = datenService(ufa, vz, "getFormularZuFeldkennung():");
    // Without a data service `formular` is left untouched.
    return daten && daten->getFormularZuFeldkennung(feldkennung, formular);
}

std::list<common::Formular> ZelkMasterDatenServiceImpl::getFormularReihenfolge(
    Unterfallart const& ufa, Veranlagungszeitraum const& vz) const {
    auto const daten = datenService(ufa, vz, "getFormularReihenfolge(): ");
    return daten ? daten->getFormularReihenfolge() : std::list<common::Formular>();
}

bool ZelkMasterDatenServiceImpl::existiertFeldkennung(std::string const& feldkennung,
                                                      Unterfallart const& ufa,
                                                      Veranlagungszeitraum const& vz) const {
    auto const daten = datenService(ufa, vz, "existiertFeldkennung(): ");
    return daten && daten->existertFeldkennung(feldkennung);
}

bool ZelkMasterDatenServiceImpl::getKennzahlMetaInformationen(
    Unterfallart const& ufa, Veranlagungszeitraum const& vz, std::string const& feldkennung,
    std::uint32_t lfNrVordruck, std::uint32_t zeilenIndex,
    data::KennzahlMetaInformation& information) const {
    // The braced list becomes a FeldSchluessel with 0 as its first part. That makes four
    // arguments, so the call goes to the overload below and not back to this one, which takes six.
    // The warning for a missing data service is therefore written there for both.
    return getKennzahlMetaInformationen(ufa, vz, {0, feldkennung, lfNrVordruck, zeilenIndex},
                                        information);
}

bool ZelkMasterDatenServiceImpl::getKennzahlMetaInformationen(
    Unterfallart const& ufa, Veranlagungszeitraum const& vz, FeldSchluessel const& schluessel,
    data::KennzahlMetaInformation& information) const {
    auto const daten = datenService(ufa, vz, "getKennzahlMetaInformationen(): ");
    return daten && daten->getKennzahlMetaInformationen(schluessel, information);
}

bool ZelkMasterDatenServiceImpl::getPrintXML(Unterfallart const& ufa,
                                             Veranlagungszeitraum const& vz,
                                             std::string& xml) const {
    // Passes on the service's own answer, false included. The error line below is thus only for a
    // missing service, and `xml` is not changed in that case.
    if (auto const* vorlagen = getPrintXMLService()) return vorlagen->getPrintXML(ufa, vz, xml);
    kLog.error("getPrintXML(): PrintXMLService nicht gefunden!");
    return false;
}

}  // namespace zelk::service::impl
