/*
 * Claims that three questions put to a plug-in through ZElKUfaVzDatenService cause no call to
 * operator new. The service, the key and the output objects are built first, and only the three
 * questions run inside allocationsOf.
 */
#include <list>
#include <memory>
#include <string>

#include <zelk/service/ZElKUfaVzDatenService.h>

#include "benchmarks/Claim.h"

namespace zelk::bench {
namespace {

/// Knows every field and does no work, so that all that is measured is the library's.
class AllesBekannt final : public service::FeldInfoDatenService {
    using Ufa = Unterfallart const&;
    using Vz = Veranlagungszeitraum const&;
    using Name = std::string const&;

    bool getKennzahlMetaInformationen(Ufa, Vz, FeldSchluessel const&,
                                      data::KennzahlMetaInformation&) const override {
        return true;
    }
    bool getAuswahllistenInformationen(Ufa, Vz, Name,
                                       std::list<data::AuswahllistenInformation>&) const override {
        return true;
    }
    bool existiertFeldkennung(Ufa, Vz, Name) const override { return true; }
    std::list<common::Formular> getFormularReihenfolge(Ufa, Vz) const override { return {}; }
    bool getFormularZuFeldkennung(Ufa, Vz, Name, common::Formular&) const override { return true; }
};

double allocationsPerValue() {
    // Declared before the service that receives its address, and therefore destroyed after it.
    ZElKFeldInfoDatenServiceErweiterung erweiterung(
        [] { return std::make_unique<AllesBekannt>(); });
    service::ZElKUfaVzDatenService const daten(Unterfallart(10), {2011, "YYYY"}, &erweiterung);
    // At 26 characters the name exceeds what common std::string implementations store in place, so
    // a copy of it made on the way would allocate and show in the count.
    FeldSchluessel const key(0, "EinFeldMitEinemLangenNamen", 1, 1);
    common::Formular formular;
    data::KennzahlMetaInformation meta;

    auto const ask = [&] {
        benchmark::DoNotOptimize(daten.existertFeldkennung(key.Feldkennung));
        daten.getFormularZuFeldkennung(key.Feldkennung, formular);
        daten.getKennzahlMetaInformationen(key, meta);
    };
    return static_cast<double>(allocationsOf(ask).count);
}

// With a limit of 0 a single allocation misses the claim, as 1 <= 0 is false.
LimitClaim const kForwarding("data service: three questions to a plug-in", allocationsPerValue, 0,
                             "allocations");

}  // namespace
}  // namespace zelk::bench
