#include "tests/support/FakeFeldInfo.h"

#include <algorithm>
#include <list>
#include <memory>

#include <zelk/FeldSchluessel.h>

namespace zelk::test {
namespace {

class FakeFeldInfoService final : public service::FeldInfoDatenService {
public:
    explicit FakeFeldInfoService(FakeFeldInfo& info) : info_(info) {
        ++info_.ausgegeben;
        ++info_.offen;
    }
    ~FakeFeldInfoService() override { --info_.offen; }

    bool getKennzahlMetaInformationen(Unterfallart const& ufa, Veranlagungszeitraum const& vz,
                                      FeldSchluessel const& schluessel,
                                      data::KennzahlMetaInformation& information) const override {
        auto const* feld = finde(schluessel.Feldkennung);
        if (feld == nullptr || !feld->hatMetadaten) return false;
        information = {ufa,
                       vz,
                       feld->name,
                       schluessel.LfNrVordruck,
                       schluessel.ZeilenIndex,
                       feld->format.klon,
                       feld->maxZeilen,
                       feld->vordruck,
                       0};
        information.setMaxLaenge(feld->maxLaenge);
        information.setEingefKZ(feld->eingefKZ);
        information.setHatFuehrende0(feld->fuehrendeNull);
        return true;
    }

    bool getAuswahllistenInformationen(
        Unterfallart const& /*ufa*/, Veranlagungszeitraum const& /*vz*/,
        std::string const& feldkennung,
        std::list<data::AuswahllistenInformation>& listen) const override {
        auto const* feld = finde(feldkennung);
        if (feld == nullptr || feld->auswahl.empty()) return false;
        listen.emplace_back().setFeldName(feld->name);
        listen.back().setEnumerationSet(feld->auswahl);
        return true;
    }

    bool existiertFeldkennung(Unterfallart const& /*ufa*/, Veranlagungszeitraum const& /*vz*/,
                              std::string const& feldkennung) const override {
        return finde(feldkennung) != nullptr;
    }

    std::list<common::Formular> getFormularReihenfolge(
        Unterfallart const& ufa, Veranlagungszeitraum const& vz) const override {
        std::list<common::Formular> formulare;
        for (auto const& name : info_.vordrucke) {
            auto const feld = std::ranges::find(info_.felder, name,
                                                [](auto const& f) { return f.second.vordruck; });
            formulare.push_back(formularVon(ufa, vz, feld->second));
        }
        return formulare;
    }

    bool getFormularZuFeldkennung(Unterfallart const& ufa, Veranlagungszeitraum const& vz,
                                  std::string const& feldkennung,
                                  common::Formular& formular) const override {
        auto const* feld = finde(feldkennung);
        if (feld == nullptr || feld->vordruck.empty()) return false;
        formular = formularVon(ufa, vz, *feld);
        return true;
    }

private:
    FakeFeld const* finde(std::string const& feldkennung) const {
        if (info_.beiFrage) info_.beiFrage(feldkennung);
        auto const feld = info_.felder.find(feldkennung);
        return feld != info_.felder.end() ? &feld->second : nullptr;
    }

    common::Formular formularVon(Unterfallart const& ufa, Veranlagungszeitraum const& vz,
                                 FakeFeld const& feld) const {
        auto const platz =
            std::ranges::find(info_.vordrucke, feld.vordruck) - info_.vordrucke.begin();
        return {vz,           ufa,        feld.vordruck, static_cast<std::uint32_t>(platz + 1),
                feld.maxLfNr, feld.maxUsb};
    }

    FakeFeldInfo& info_;
};

}  // namespace

FakeFeldInfo& bieteFelder(FakePlugin& plugin, std::vector<FakeFeld> const& felder) {
    auto const info = std::make_shared<FakeFeldInfo>();
    for (auto const& feld : felder) {
        info->felder.emplace(feld.name, feld);
        if (!feld.vordruck.empty() && std::ranges::count(info->vordrucke, feld.vordruck) == 0) {
            info->vordrucke.push_back(feld.vordruck);
        }
    }
    plugin.biete([info] { return std::make_unique<FakeFeldInfoService>(*info); });
    return *info;
}

}  // namespace zelk::test
