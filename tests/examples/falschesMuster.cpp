// The example's reader and rules, offered for another sub-case and year, with a pattern for the
// name of the business that does not compile.

#include <boost/make_shared.hpp>

#include <zelk/zelk.h>

#include "examples/imkerei/imkerei.h"

namespace {

using namespace zelk;

class FeldInfo final : public service::FeldInfoDatenService {
public:
    bool getKennzahlMetaInformationen(Unterfallart const& ufa, Veranlagungszeitraum const& vz,
                                      FeldSchluessel const& key,
                                      data::KennzahlMetaInformation& information) const override {
        if (!felder_->getKennzahlMetaInformationen(ufa, vz, key, information)) return false;
        if (key.Feldkennung == imkerei::kName) {
            information.setFormat(boost::make_shared<zelkbasis::FeldFormatString>(40, "[A-Z", 'C'));
        }
        return true;
    }

    bool getAuswahllistenInformationen(
        Unterfallart const& ufa, Veranlagungszeitraum const& vz, std::string const& feldkennung,
        std::list<data::AuswahllistenInformation>& listen) const override {
        return felder_->getAuswahllistenInformationen(ufa, vz, feldkennung, listen);
    }

    bool existiertFeldkennung(Unterfallart const& ufa, Veranlagungszeitraum const& vz,
                              std::string const& feldkennung) const override {
        return felder_->existiertFeldkennung(ufa, vz, feldkennung);
    }

    std::list<common::Formular> getFormularReihenfolge(
        Unterfallart const& ufa, Veranlagungszeitraum const& vz) const override {
        return felder_->getFormularReihenfolge(ufa, vz);
    }

    bool getFormularZuFeldkennung(Unterfallart const& ufa, Veranlagungszeitraum const& vz,
                                  std::string const& feldkennung,
                                  common::Formular& formular) const override {
        return felder_->getFormularZuFeldkennung(ufa, vz, feldkennung, formular);
    }

private:
    std::unique_ptr<service::FeldInfoDatenService> felder_ = imkerei::neueFeldInfo();
};

}  // namespace

ZELK_PLUGIN("falsches-muster", plugin) {
    Unterfallart const ufa(44);
    plugin.biete(ufa, 2020, [] { return std::make_unique<FeldInfo>(); });
    plugin.biete(ufa, 2020, imkerei::neuerLeser);
    plugin.biete(ufa, 2020, imkerei::neueRegeln).vorbedingung(Bedingung::formalePruefung());
}
