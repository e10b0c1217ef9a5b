/*
 * Answers questions about the fields, forms and templates of one sub-case and period. create looks
 * up the plug-in's extension, and the constructor borrows the field information object, which the
 * field and form queries then call with the stored sub-case and period. Questions about tax
 * offices and print templates go to the shared services of the factory, which are fetched for each
 * call and may be missing.
 */
#include <string_view>
#include <utility>

#include <zelk/plugin/ZElKErweiterungsManager.h>
#include <zelk/service/ZElKServiceFactory.h>
#include <zelk/service/ZElKUfaVzDatenService.h>
#include <zelk/util/Latin9.h>
#include <zelk/util/ZelkException.h>

#include "platform/util/Log.h"

namespace zelk::service {
namespace {

constexpr logger::Log kLog{"zelk.data.ZElKUfaVzDatenService"};
constexpr logger::Log kCreateLog{"zelk.service.ZElKUfaVzDatenService::create"};

// The name is built only when debug output is on, which spares the formatting otherwise. The
// address tells several services apart in the log.
std::string traceName(void const* objekt) {
    if (!logger::isEnabled(logger::Level::Debug)) return {};
    return fmt::format("ZElKUfaVzDatenService({})", objekt);
}

/// Both traces of an operation come before its call to the plug-in.
void traceAufruf(std::string_view operation) {
    // The trace object ends with this function, so entry and exit are both written before the
    // caller goes on to the plug-in.
    auto const trace = kLog.method(operation);
}

}  // namespace

ZElKUfaVzDatenService* ZElKUfaVzDatenService::create(Unterfallart const& ufa,
                                                     Veranlagungszeitraum const& vz) {
    // A std::exception from the lookup or from the constructor ends in a log entry and null. The
    // caller therefore learns of a failure only through the null pointer and finds the reason in
    // the log.
    try {
        auto const* manager = ZElKErweiterungsManager::getInstanz();
        auto* erweiterung =
            manager != nullptr ? manager->findeFeldInfoDatenServiceErweiterung(ufa, vz) : nullptr;
        // The new service belongs to the caller. Without an extension the code goes on to the
        // error entry below.
        if (erweiterung != nullptr) return new ZElKUfaVzDatenService(ufa, vz, erweiterung);
        kCreateLog.error(
            "FeldInfoServiceErweiterung für {}, {} konnte nicht gefunden werden."_latin9, ufa.text,
            vz.text);
    } catch (std::exception const& fehler) {
        kCreateLog.error("DatenService für {},{} konnte nicht instanziert werden. Grund={}"_latin9,
                         ufa.text, vz.text, fehler.what());
    }
    return nullptr;
}

ZElKUfaVzDatenService::ZElKUfaVzDatenService(Unterfallart ufa, Veranlagungszeitraum vz,
                                             ZElKFeldInfoDatenServiceErweiterung* erweiterung)
    : ufa_(std::move(ufa)), vz_(std::move(vz)) {
    auto const trace = kLog.constructor(traceName(this));
    // Borrowed in the body and not in the initialiser list, so that the constructor's trace is
    // already open. The check below guarantees that the other methods can use feldInfo_ without
    // testing it.
    feldInfo_ = leihe(erweiterung);
    if (!feldInfo_) {
        throw exception::ZelkException(
            ZELK_ZUSTAND_UNGUELTIG,
            "Ungültiger Zustand: Service konnte nicht aus Plugin geladen werden!"_latin9);
    }
}

ZElKUfaVzDatenService::~ZElKUfaVzDatenService() {
    auto const trace = kLog.destructor(traceName(this));
    // Members are destroyed only after the body, when the trace has already ended. The explicit
    // reset gives up the plug-in's object while the trace is still open.
    feldInfo_.reset();
}

bool ZElKUfaVzDatenService::getFormularZuFeldkennung(std::string const& feldkennung,
                                                     common::Formular& formular) const {
    traceAufruf("getFormularZuFeldkennung");
    // The borrowed object is told the sub-case and period with each query.
    return feldInfo_->getFormularZuFeldkennung(ufa_, vz_, feldkennung, formular);
}

std::list<common::Formular> ZElKUfaVzDatenService::getFormularReihenfolge() const {
    traceAufruf("getFormularReihenfolge");
    return feldInfo_->getFormularReihenfolge(ufa_, vz_);
}

bool ZElKUfaVzDatenService::existertFeldkennung(std::string const& feldkennung) const {
    traceAufruf("existertFeldkennung");
    return feldInfo_->existiertFeldkennung(ufa_, vz_, feldkennung);
}

bool ZElKUfaVzDatenService::getKennzahlMetaInformationen(
    std::string const& feldkennung, std::uint32_t usb, std::uint32_t lfNrVordruck,
    std::uint32_t zeilenIndex, data::KennzahlMetaInformation& information) const {
    traceAufruf("getKennzahlMetaInformationen");
    // The braces build a FeldSchluessel, so their order has to follow its constructor. The call
    // goes to the overload below, which traces the same name again, so the log shows the operation
    // twice.
    return getKennzahlMetaInformationen({usb, feldkennung, lfNrVordruck, zeilenIndex}, information);
}

bool ZElKUfaVzDatenService::getKennzahlMetaInformationen(
    FeldSchluessel const& schluessel, data::KennzahlMetaInformation& information) const {
    traceAufruf("getKennzahlMetaInformationen");
    return feldInfo_->getKennzahlMetaInformationen(ufa_, vz_, schluessel, information);
}

bool ZElKUfaVzDatenService::getAuswahllistenInformationen(
    std::string const& feldkennung, std::list<data::AuswahllistenInformation>& listen) const {
    traceAufruf("getAuswahllistenInformationen");
    return feldInfo_->getAuswahllistenInformationen(ufa_, vz_, feldkennung, listen);
}

bool ZElKUfaVzDatenService::existiertFinanzamt(std::int32_t nummer) const {
    auto const* aemter = getFinanzamtsDatenService();
    // The answer does not depend on ufa_ or vz_. False means that the number is unknown or that
    // the service is missing.
    return aemter != nullptr && aemter->existiertFinanzamt(nummer);
}

bool ZElKUfaVzDatenService::getFinanzamt(std::int32_t nummer, common::Finanzamt& finanzamt) const {
    auto const* aemter = getFinanzamtsDatenService();
    return aemter != nullptr && aemter->getFinanzamt(nummer, finanzamt);
}

bool ZElKUfaVzDatenService::getPrintXML(std::string& xml) const {
    auto const* vorlagen = getPrintXMLService();
    // The print service searches the folder and loads the file on each call. xml stays unchanged
    // when the result is false.
    return vorlagen != nullptr && vorlagen->getPrintXML(ufa_, vz_, xml);
}

std::string ZElKUfaVzDatenService::getPrintXMLName() const {
    auto const* vorlagen = getPrintXMLService();
    // An empty name means that there is no print service; it says nothing about whether a file is
    // installed.
    return vorlagen != nullptr ? vorlagen->getPrintXMLName(ufa_, vz_) : "";
}

}  // namespace zelk::service
