/*
 * Hands out the services in two ways. getService creates the shared ones on first request and
 * returns the same object from then on; the typed functions below it cast that object to its
 * interface. The services for one sub-case and period are instead created anew on each request.
 * Callers have to expect null in both cases.
 */
#include <string_view>

#include <zelk/service/ZElKServiceFactory.h>

#include "platform/util/Log.h"
#include "services/Validierungsdienste.h"
#include "services/ZElKPrintXMLServiceImpl.h"
#include "services/ZElKXPathMappingService.h"
#include "services/ZelkFehlerTextServiceImpl.h"
#include "services/ZelkFinanzamtsDatenServiceImpl.h"
#include "services/ZelkMasterDatenServiceImpl.h"

namespace zelk::service {
namespace {

constexpr logger::Log kLog{"zelk.service.ZElKServiceFactory"};

// Gives a plain constructor call the form of a function, which einmalig needs as its template
// argument.
template <typename Impl>
Service* neu() {
    return new Impl;
}

/// The service is never destroyed, so that the destructors of static objects can use it. When
/// making it throws, the next request tries again. Making it must not load the plug-ins, because
/// they may ask for this very service while they register.
template <auto Erzeuge>
Service* einmalig(std::string_view name) {
    // Each creating function has its own instance of this template and so its own variable; two
    // kinds with the same function would share one object. The language makes concurrent first
    // calls wait for the one that creates the service. A request for the same service from within
    // its own creation is undefined behaviour.
    static Service* const service = [name] {
        kLog.debug("Erzeuge Service: {}", name);
        return Erzeuge();
    }();
    return service;
}

template <typename Schnittstelle>
Schnittstelle* getServiceAls(zelk_service_typ_t typ) {
    // The cast gives null when there is no service for the kind or when it does not implement the
    // interface.
    return dynamic_cast<Schnittstelle*>(ZElKServiceFactory::getService(typ));
}

}  // namespace

Service* ZElKServiceFactory::getService(zelk_service_typ_t typ) {
    kLog.enter("getService");
    switch (typ) {
    case ZELK_SERVICE_MASTER_VALIDIERUNG:
        return einmalig<erzeugeMasterValidierungsService>("ZElKMasterValidierungsService");
    case ZELK_SERVICE_MASTER_DATEN:
        return einmalig<neu<impl::ZelkMasterDatenServiceImpl>>("ZElKMasterDatenService");
    case ZELK_SERVICE_PRINT_XML:
        return einmalig<neu<ZElKPrintXMLServiceImpl>>("ZElKPrintXMLService");
    case ZELK_SERVICE_FEHLERTEXT:
        return einmalig<neu<impl::ZelkFehlerTextServiceImpl>>("ZElKFehlerTextService");
    case ZELK_SERVICE_FINANZAMTSDATEN:
        return einmalig<impl::ZelkFinanzamtsDatenServiceImplLocal::create>(
            "ZElKFinanzamtsDatenService");
    }
    // Reached by values that match none of the cases, for instance a number converted to the
    // enumeration.
    return nullptr;
}

ZElKMasterValidierungsService* getMasterValidierungsService() {
    return getServiceAls<ZElKMasterValidierungsService>(ZELK_SERVICE_MASTER_VALIDIERUNG);
}

ZElKMasterDatenService* getMasterDatenService() {
    return getServiceAls<ZElKMasterDatenService>(ZELK_SERVICE_MASTER_DATEN);
}

ZElKPrintXMLService* getPrintXMLService() {
    return getServiceAls<ZElKPrintXMLService>(ZELK_SERVICE_PRINT_XML);
}

ZElKFehlerTextDatenService* getFehlerTextDatenService() {
    return getServiceAls<ZElKFehlerTextDatenService>(ZELK_SERVICE_FEHLERTEXT);
}

ZElKFinanzamtsDatenService* getFinanzamtsDatenService() {
    return getServiceAls<ZElKFinanzamtsDatenService>(ZELK_SERVICE_FINANZAMTSDATEN);
}

ZElKUfaVzValidierungsService* getUfaVzValidierungsService(Unterfallart const& ufa,
                                                          Veranlagungszeitraum const& vz) {
    // Logged only after creation, because the text depends on whether it succeeded. Nothing is
    // kept here: each call creates another service, which then belongs to the caller.
    auto* const service = erzeugeUfaVzValidierungsService(ufa, vz);
    kLog.debug(
        "{}: ZElKUfaVzValidierungsService",
        service != nullptr ? "Erzeuge Service" : "Dieser Service konnte nicht erzeugt werden");
    return service;
}

ZElKUfaVzDatenService* getUfaVzDatenService(Unterfallart const& ufa,
                                            Veranlagungszeitraum const& vz) {
    // Also a new object for each call; null when no extension is found or creating the service
    // fails.
    return ZElKUfaVzDatenService::create(ufa, vz);
}

ZElKDatensatzReaderService* getDatensatzReaderService(Unterfallart const& ufa,
                                                      Veranlagungszeitraum const& vz) {
    return ZElKDatensatzReaderService::create(ufa, vz);
}

IXPathMappingService* getXPathMappingService(Unterfallart const& ufa,
                                             Veranlagungszeitraum const& vz) {
    return ZElKXPathMappingService::create(ufa, vz);
}

}  // namespace zelk::service
