// A plug-in without fields that prints a line for each service that comes back.

#include <cstdio>

#include <zelk/common/Formular.h>
#include <zelk/plugin/FeldInfoDatenService.h>
#include <zelk/plugin/ZElKPlugin.h>

namespace {

using namespace zelk;

// Every lookup answers false or an empty list and leaves its output argument untouched, so the
// lifetime of the service is all that can be observed.
struct KeineFelder : service::FeldInfoDatenService {
    using Ufa = Unterfallart const&;
    using Vz = Veranlagungszeitraum const&;

    // One line appears for each instance destroyed; a service that is never deleted shows up as a
    // missing line.
    ~KeineFelder() override { std::puts("service"); }

    bool getKennzahlMetaInformationen(Ufa, Vz, FeldSchluessel const&,
                                      data::KennzahlMetaInformation&) const override {
        return false;
    }
    bool getAuswahllistenInformationen(Ufa, Vz, std::string const&,
                                       std::list<data::AuswahllistenInformation>&) const override {
        return false;
    }
    bool existiertFeldkennung(Ufa, Vz, std::string const&) const override { return false; }
    std::list<common::Formular> getFormularReihenfolge(Ufa, Vz) const override { return {}; }
    bool getFormularZuFeldkennung(Ufa, Vz, std::string const&, common::Formular&) const override {
        return false;
    }
};

}  // namespace

ZELK_PLUGIN("exit", plugin) {
    // The service is offered for sub-case 10 and the year 2011 alone.
    plugin.biete<KeineFelder>(Unterfallart(10), 2011);
}
