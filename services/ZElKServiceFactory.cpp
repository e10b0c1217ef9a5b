#include <string_view>

#include <zelk/service/ZElKServiceFactory.h>

#include "platform/util/Log.h"
#include "services/ZElKPrintXMLServiceImpl.h"

namespace zelk::service {
namespace {

constexpr logger::Log kLog{"zelk.service.ZElKServiceFactory"};

template <typename Impl>
Service* neu() {
    return new Impl;
}

/// The service is never destroyed, so that the destructors of static objects can use it. When
/// making it throws, the next request tries again.
template <auto Erzeuge>
Service* einmalig(std::string_view name) {
    static Service* const service = [name] {
        kLog.debug("Erzeuge Service: {}", name);
        return Erzeuge();
    }();
    return service;
}

template <typename Schnittstelle>
Schnittstelle* getServiceAls(zelk_service_typ_t typ) {
    return dynamic_cast<Schnittstelle*>(ZElKServiceFactory::getService(typ));
}

}  // namespace

Service* ZElKServiceFactory::getService(zelk_service_typ_t typ) {
    kLog.enter("getService");
    switch (typ) {
    case ZELK_SERVICE_PRINT_XML:
        return einmalig<neu<ZElKPrintXMLServiceImpl>>("ZElKPrintXMLService");
    }
    return nullptr;
}

ZElKPrintXMLService* getPrintXMLService() {
    return getServiceAls<ZElKPrintXMLService>(ZELK_SERVICE_PRINT_XML);
}

ZElKUfaVzDatenService* getUfaVzDatenService(Unterfallart const& ufa,
                                            Veranlagungszeitraum const& vz) {
    return ZElKUfaVzDatenService::create(ufa, vz);
}

}  // namespace zelk::service
