/*
 * Passes validations on to the service that is responsible for a sub-type and an assessment
 * period. Each call obtains its own service, uses it and destroys it again, so nothing is kept
 * here between calls. The operations on lists share `callUfaVzValidierungsService`, which takes
 * the operation to run as a member pointer.
 */
#include <memory>
#include <string_view>

#include <zelk/data/SteuerfallListe.h>
#include <zelk/service/ZElKMasterValidierungsServiceImpl.h>
#include <zelk/service/ZElKServiceFactory.h>

#include "platform/util/Log.h"
#include "services/Validierungsdienste.h"

namespace zelk::service {
namespace {

using Impl = ZElKMasterValidierungsServiceImpl;
using Dienst = std::unique_ptr<ZElKUfaVzValidierungsService>;

constexpr logger::Log kLog{"zelk.service.ZElKMasterValidierungsServiceImpl"};
constexpr std::string_view kValidate = "ZElKMasterValidierungsServiceImpl::validate";

}  // namespace

// The caller receives ownership of the new object.
Service* erzeugeMasterValidierungsService() {
    return new Impl;
}

Impl::ZElKMasterValidierungsServiceImpl() {
    auto const trace =
        kLog.constructor("ZElKMasterValidierungsServiceImpl::ZElKMasterValidierungsServiceImpl");
}

ZElKMasterValidierungsServiceImpl::~ZElKMasterValidierungsServiceImpl() {
    auto const trace =
        kLog.destructor("ZElKMasterValidierungsServiceImpl::~ZElKMasterValidierungsServiceImpl");
}

// Creates a complete service just to ask it; if there is none for the pair, the answer is no.
bool Impl::istCheckUnterstuetzt(Unterfallart const& ufa, Veranlagungszeitraum const& vz) const {
    auto const trace = kLog.method("ZElKMasterValidierungsServiceImpl::istCheckUnterstuetzt");
    Dienst const dienst(getUfaVzValidierungsService(ufa, vz));
    return dienst && dienst->istCheckUnterstuetzt();
}

std::set<Unterfallart> Impl::getUnterstuetzteUnterfallarten() const {
    return {};
}

std::list<Veranlagungszeitraum> Impl::getUnterstuetzteVeranlagungszeitraeume(
    Unterfallart const& /*ufa*/) const {
    return {};
}

// Lets the case choose its own service. The overload below takes sub-type and period from the
// caller instead, which may differ from those in the case.
zelk_check_result_t Impl::validate(data::ZElKSteuerFallBase& fall, PruefErgebnis& ergebnis) const {
    auto const& id = fall.getSteuerFallId();
    return validate(fall, id.unterfallart, id.veranlagungszeitraum, ergebnis);
}

zelk_check_result_t Impl::validate(data::ZElKSteuerFallBase& fall, Unterfallart const& ufa,
                                   Veranlagungszeitraum const& vz, PruefErgebnis& ergebnis) const {
    Dienst dienst;  // outlives the trace
    auto const trace = kLog.method(kValidate);
    dienst.reset(getUfaVzValidierungsService(ufa, vz));
    return dienst ? dienst->validiereSteuerfall(fall, ergebnis) : ZELK_CHECK_KEIN_SERVICE;
}

zelk_check_result_t Impl::validate(data::SteuerfallListe const& faelle,
                                   PruefErgebnis& ergebnis) const {
    auto const trace = kLog.method(kValidate);
    return callUfaVzValidierungsService(&ZElKUfaVzValidierungsService::validiereSteuerfaelle,
                                        faelle, ergebnis);
}

zelk_check_result_t Impl::pruefeNutzdatenTickets(data::SteuerfallListe const& faelle,
                                                 PruefErgebnis& ergebnis) const {
    return callUfaVzValidierungsService(&ZElKUfaVzValidierungsService::pruefeNutzdatenTickets,
                                        faelle, ergebnis);
}

// The first case picks the service for the whole list, so the cases should agree in sub-type and
// period. An empty list is fine and needs no service; this test also has to come before `begin()`
// is dereferenced. A missing service is reported ahead of a null operation, which gives
// `ZELK_CHECK_FEHLER`.
zelk_check_result_t Impl::callUfaVzValidierungsService(ListenOperation operation,
                                                       data::SteuerfallListe const& faelle,
                                                       PruefErgebnis& ergebnis) const {
    if (faelle.empty()) return ZELK_CHECK_OK;
    auto const& id = (*faelle.begin())->getSteuerFallId();
    Dienst const dienst(getUfaVzValidierungsService(id.unterfallart, id.veranlagungszeitraum));
    if (!dienst) return ZELK_CHECK_KEIN_SERVICE;
    return operation != nullptr ? (*dienst.*operation)(faelle, ergebnis) : ZELK_CHECK_FEHLER;
}

}  // namespace zelk::service
