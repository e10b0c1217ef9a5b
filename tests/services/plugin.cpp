// A plug-in as its author would build it: the income tax of 2011 with one field.

#include <zelk/plugin/ZElKPlugin.h>
#include <zelk/zelk.h>

namespace {

using namespace zelk;

constexpr std::string_view kMiete = "0700201";

class Felder final : public service::FeldInfoDatenService {
public:
    bool getKennzahlMetaInformationen(Unterfallart const&, Veranlagungszeitraum const&,
                                      FeldSchluessel const& schluessel,
                                      data::KennzahlMetaInformation& information) const override {
        information.setFeldName(schluessel.toString());
        return schluessel.Feldkennung == kMiete;
    }
    bool getAuswahllistenInformationen(Unterfallart const&, Veranlagungszeitraum const&,
                                       std::string const&,
                                       std::list<data::AuswahllistenInformation>&) const override {
        return false;
    }
    bool existiertFeldkennung(Unterfallart const&, Veranlagungszeitraum const&,
                              std::string const& feldkennung) const override {
        return feldkennung == kMiete;
    }
    std::list<common::Formular> getFormularReihenfolge(
        Unterfallart const& ufa, Veranlagungszeitraum const& vz) const override {
        return {{vz, ufa, "V", 1, 7, 0}};
    }
    bool getFormularZuFeldkennung(Unterfallart const& ufa, Veranlagungszeitraum const& vz,
                                  std::string const& feldkennung,
                                  common::Formular& formular) const override {
        if (feldkennung != kMiete) return false;
        formular = getFormularReihenfolge(ufa, vz).front();
        return true;
    }
};

class Pfade final : public service::IXPathMappingService {
public:
    Pfade() { mapper_.addMapping("/ESt[1]/V[$#LfdNr$]/@Miete", std::string(kMiete)); }

    bool getFeldSchluessel(std::string const& xpath, FeldSchluessel& schluessel) const override {
        return mapper_.getFeldSchluessel(xpath, schluessel);
    }
    std::string getXPath(FeldSchluessel const& schluessel) const override {
        return mapper_.getXPath(schluessel);
    }

private:
    common::XPathMapper mapper_;
};

}  // namespace

ZELK_PLUGIN("vermietung", plugin) {
    // It uses the very service whose question has it loaded.
    if (!service::getMasterDatenService()->existiertFinanzamt(1010)) return;
    plugin.biete<Felder>(unterfallart::kESt, 2011);
    plugin.biete<Pfade>(unterfallart::kESt, 2011);
}
