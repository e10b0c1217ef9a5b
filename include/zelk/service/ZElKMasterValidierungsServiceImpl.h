/*
 * Routes validation requests to the plug-in service of one sub-case and tax period. A single case
 * travels alone, while a list travels whole and its first case picks the service for all.
 * `ListenOperation` matches list operations such as `validiereSteuerfaelle`, so one helper can
 * serve them.
 */
#pragma once

#include <list>
#include <set>

#include <zelk/basis/export.h>
#include <zelk/service/ZElKMasterValidierungsService.h>
#include <zelk/service/ZElKUfaVzValidierungsService.h>

namespace zelk::service {

/// What `getMasterValidierungsService` hands out. It keeps nothing between requests: each gets a
/// `ZElKUfaVzValidierungsService` of its own.
class ZELKBASIS_EXPORT ZElKMasterValidierungsServiceImpl : public ZElKMasterValidierungsService {
public:
    using ListenOperation = zelk_check_result_t (ZElKUfaVzValidierungsService::*)(
        data::SteuerfallListe const&, PruefErgebnis&);

    ZElKMasterValidierungsServiceImpl();
    ~ZElKMasterValidierungsServiceImpl() override;

    [[nodiscard]] bool istCheckUnterstuetzt(Unterfallart const& ufa,
                                            Veranlagungszeitraum const& vz) const override;
    [[nodiscard]] std::set<Unterfallart> getUnterstuetzteUnterfallarten() const override;
    [[nodiscard]] std::list<Veranlagungszeitraum> getUnterstuetzteVeranlagungszeitraeume(
        Unterfallart const& ufa) const override;

    // `ergebnis` must already be bound to `fall`, since findings are filed under the bound case.
    // `fall` is not const because validation can also enrich its data.
    zelk_check_result_t validate(data::ZElKSteuerFallBase& fall,
                                 PruefErgebnis& ergebnis) const override;
    // The given `ufa` and `vz` choose the plug-in, even where the case's own differ.
    zelk_check_result_t validate(data::ZElKSteuerFallBase& fall, Unterfallart const& ufa,
                                 Veranlagungszeitraum const& vz,
                                 PruefErgebnis& ergebnis) const override;
    // No binding is needed beforehand: `validiereSteuerfaelle` binds `ergebnis` to each case in
    // turn. If cases 1 and 2 of three fail, it returns the result of case 2 but leaves `ergebnis`
    // bound to case 3.
    zelk_check_result_t validate(data::SteuerfallListe const& faelle,
                                 PruefErgebnis& ergebnis) const override;
    zelk_check_result_t pruefeNutzdatenTickets(data::SteuerfallListe const& faelle,
                                               PruefErgebnis& ergebnis) const override;

    /// Applies the operation to the service of the first case's sub-case and period. A null
    /// operation fails with `ZELK_CHECK_FEHLER`.
    zelk_check_result_t callUfaVzValidierungsService(ListenOperation operation,
                                                     data::SteuerfallListe const& faelle,
                                                     PruefErgebnis& ergebnis) const;
};

}  // namespace zelk::service
