#include "tests/support/FakePlugin.h"

#include <zelk/plugin/ZElKPluginManager.h>

namespace zelk::test {
namespace {

class FakeValidierungsService final : public service::ValidierungsService {
public:
    FakeValidierungsService(FakePlugin::Regeln regeln, FakePlugin::Sammelregeln sammelregeln)
        : regeln_(std::move(regeln)), sammelregeln_(std::move(sammelregeln)) {}

    service::zelk_check_result_t validiereSteuerfall(
        data::ZElKSteuerFallBase& fall, Unterfallart const& ufa, Veranlagungszeitraum const& vz,
        PruefErgebnis& ergebnis, service::ZElKMasterDatenService* masterDaten,
        service::ZElKMasterValidierungsService* masterValidierung) override {
        if (!regeln_) return service::ZELK_CHECK_OK;
        return regeln_({*this, fall, ufa, vz, ergebnis, masterDaten, masterValidierung});
    }

    service::zelk_check_result_t checkSammeldatenKonsistenz(data::SteuerfallListe const& faelle,
                                                            Unterfallart const& ufa,
                                                            Veranlagungszeitraum const& vz,
                                                            PruefErgebnis& ergebnis) override {
        if (sammelregeln_) return sammelregeln_(faelle, ergebnis);
        return ValidierungsService::checkSammeldatenKonsistenz(faelle, ufa, vz, ergebnis);
    }

private:
    FakePlugin::Regeln regeln_;
    FakePlugin::Sammelregeln sammelregeln_;
};

Unterfallart freieUnterfallart() {
    static std::int32_t naechste = 7000;
    return Unterfallart(naechste++);
}

}  // namespace

FakePlugin::FakePlugin() : FakePlugin(freieUnterfallart(), 2011) {}

FakePlugin::FakePlugin(Unterfallart unterfallart, std::int32_t jahr, std::string name)
    : ufa(std::move(unterfallart)),
      vz(jahr, "YYYY"),
      plugin_(std::make_unique<ZElKPluginV1>(std::move(name))) {}

ZElKValidierungsServiceErweiterung& FakePlugin::bieteRegeln(Regeln regeln,
                                                            Sammelregeln sammelregeln) {
    return plugin_->biete(
        ufa, vz.jahr, [regeln = std::move(regeln), sammelregeln = std::move(sammelregeln)] {
            return std::make_unique<FakeValidierungsService>(regeln, sammelregeln);
        });
}

void FakePlugin::installiere() {
    ZElKPluginManager::getInstanz()->registriere(std::move(plugin_));
}

}  // namespace zelk::test
