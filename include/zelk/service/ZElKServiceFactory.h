#pragma once

/// @file
/// Where the services come from. Everything here may be called from any thread, also while the
/// process exits.

#include <cstdint>

#include <zelk/Unterfallart.h>
#include <zelk/Veranlagungszeitraum.h>
#include <zelk/ZElKPrintXMLService.h>
#include <zelk/basis/export.h>
#include <zelk/plugin/IXPathMappingService.h>
#include <zelk/service/ZElKDatensatzReaderService.h>
#include <zelk/service/ZElKFehlerTextDatenService.h>
#include <zelk/service/ZElKFinanzamtsDatenService.h>
#include <zelk/service/ZElKMasterDatenService.h>
#include <zelk/service/ZElKMasterValidierungsService.h>
#include <zelk/service/ZElKUfaVzDatenService.h>
#include <zelk/util/Service.h>

namespace zelk::service {

class ZElKUfaVzValidierungsService;

/// The kinds of process-wide service.
enum zelk_service_typ_t : std::int32_t {
    ZELK_SERVICE_MASTER_VALIDIERUNG = 0,
    ZELK_SERVICE_MASTER_DATEN = 1,
    ZELK_SERVICE_PRINT_XML = 2,
    ZELK_SERVICE_FEHLERTEXT = 3,
    ZELK_SERVICE_FINANZAMTSDATEN = 4,
};

class ZELKBASIS_EXPORT ZElKServiceFactory {
public:
    ZElKServiceFactory() = delete;

    /// The one service of a kind. It is made on first use and lives until the process ends; the
    /// caller never deletes it.
    /// @return null for an unknown kind.
    [[nodiscard]] static Service* getService(zelk_service_typ_t typ);
};

/// @name The process-wide services, as `ZElKServiceFactory::getService` hands them out
/// @{
[[nodiscard]] ZELKBASIS_EXPORT ZElKMasterValidierungsService* getMasterValidierungsService();
[[nodiscard]] ZELKBASIS_EXPORT ZElKMasterDatenService* getMasterDatenService();
[[nodiscard]] ZELKBASIS_EXPORT ZElKPrintXMLService* getPrintXMLService();
[[nodiscard]] ZELKBASIS_EXPORT ZElKFehlerTextDatenService* getFehlerTextDatenService();
[[nodiscard]] ZELKBASIS_EXPORT ZElKFinanzamtsDatenService* getFinanzamtsDatenService();
/// @}

/// @name The services of one sub-case and tax period
/// Each call makes a new one, which the caller deletes, or answers null when no plug-in offers it.
/// @{
[[nodiscard]] ZELKBASIS_EXPORT ZElKUfaVzValidierungsService* getUfaVzValidierungsService(
    Unterfallart const& ufa, Veranlagungszeitraum const& vz);
[[nodiscard]] ZELKBASIS_EXPORT ZElKUfaVzDatenService* getUfaVzDatenService(
    Unterfallart const& ufa, Veranlagungszeitraum const& vz);
[[nodiscard]] ZELKBASIS_EXPORT ZElKDatensatzReaderService* getDatensatzReaderService(
    Unterfallart const& ufa, Veranlagungszeitraum const& vz);
[[nodiscard]] ZELKBASIS_EXPORT IXPathMappingService* getXPathMappingService(
    Unterfallart const& ufa, Veranlagungszeitraum const& vz);
/// @}

}  // namespace zelk::service
