// The form as a table, and the two services that answer from it.

#include <map>
#include <utility>

#include <boost/make_shared.hpp>

#include <zelk/zelk.h>

#include "imkerei.h"

namespace imkerei {
namespace {

using namespace zelk;
using namespace zelk::zelkbasis;

struct Blatt {
    char const* name;
    std::uint32_t sortId;
    std::uint32_t maxUsb;

    [[nodiscard]] common::Formular alsFormular(Unterfallart const& ufa,
                                               Veranlagungszeitraum const& vz) const {
        return {vz, ufa, name, sortId, /*maxLfNrVordruck=*/1, maxUsb};
    }
};

constexpr Blatt kBetrieb{"Imkerei", 1, 0};
constexpr Blatt kStand{"Bienenstand", 2, 9};

struct Feld {
    template <typename Format>
    Feld(Blatt const& aufBlatt, char const* pfad, std::uint32_t laenge, Format const& feldFormat,
         std::uint32_t zeilen = 1)
        : blatt(&aufBlatt),
          xpath(std::string("/Imkerei[1]/") + pfad),
          maxLaenge(laenge),
          format(boost::make_shared<Format>(feldFormat)),
          maxZeilen(zeilen) {}

    Blatt const* blatt;
    std::string xpath;
    std::uint32_t maxLaenge;
    boost::shared_ptr<FeldFormat const> format;
    std::uint32_t maxZeilen;
};

// The letter with which a format ends tells the formal check which messages fit it.
std::map<std::string, Feld> beschreibeFelder() {
    FeldFormatString const text(40, "", 'C');
    FeldFormatEnumeration const betriebsform({"Haupterwerb", "Nebenerwerb", kLiebhaberei}, 'C');
    FeldFormatDatum const datum("TT.MM.JJJJ", 'D');
    FeldFormatDatumBereich const vonBis("TT.MM-TT.MM", 'B');
    FeldFormatJaNein const jaNein("1", "2", 'Y');
    FeldFormatJa const kreuz("X", 'X');
    FeldFormatVordefiniert const iban(34, "IBAN", 'C');
    FeldFormatGeldMitCent const cent(12, "MitVorzeichen", 2, 2, 9, 'Y', 'N', 'P');
    FeldFormatGeldOhneCent const euro(9, "OhneVorzeichen", 0, 0, 9, 'Y', 'N', 'U');
    FeldFormatZahl const anzahl(4, "OhneVorzeichen", 0, 0, 4, 'N', 'N', 'G');
    return {
        {kName, {kBetrieb, "Name[1]", 40, text}},
        {kBetriebsform, {kBetrieb, "Betriebsform[1]", 11, betriebsform}},
        {kGruendung, {kBetrieb, "Gruendung[1]", 10, datum}},
        {kSaison, {kBetrieb, "Saison[1]", 11, vonBis}},
        {kKleinunternehmer, {kBetrieb, "Kleinunternehmer[1]", 1, jaNein}},
        {kVerkauf, {kBetrieb, "Verkauf[$#Zeile$]", 12, cent, /*zeilen=*/12}},
        {kSumme, {kBetrieb, "Summe[1]", 12, cent}},
        {kAusgaben, {kBetrieb, "Ausgaben[1]", 9, euro}},
        {kErstattung, {kBetrieb, "Erstattung[1]", 1, kreuz}},
        {kIban, {kBetrieb, "Konto[1]/@iban", 34, iban}},
        {kStandort, {kStand, "Stand[$#LfdNr$]/Ort[1]", 40, text}},
        {kVoelker, {kStand, "Stand[$#LfdNr$]/Voelker[1]", 4, anzahl}},
    };
}

std::map<std::string, Feld> const& felder() {
    static auto const tabelle = beschreibeFelder();
    return tabelle;
}

Feld const* finde(std::string const& feldkennung) {
    auto const fund = felder().find(feldkennung);
    return fund != felder().end() ? &fund->second : nullptr;
}

class FeldInfo final : public service::FeldInfoDatenService {
public:
    bool getKennzahlMetaInformationen(Unterfallart const& ufa, Veranlagungszeitraum const& vz,
                                      FeldSchluessel const& key,
                                      data::KennzahlMetaInformation& information) const override {
        auto const* feld = finde(key.Feldkennung);
        if (feld == nullptr) return false;
        information = data::KennzahlMetaInformation(ufa, vz, key.Feldkennung, key.LfNrVordruck,
                                                    key.ZeilenIndex, feld->format, feld->maxZeilen,
                                                    feld->blatt->name, feld->maxLaenge);
        return true;
    }

    bool getAuswahllistenInformationen(
        Unterfallart const&, Veranlagungszeitraum const&, std::string const& feldkennung,
        std::list<data::AuswahllistenInformation>& listen) const override {
        auto const* feld = finde(feldkennung);
        if (feld == nullptr) return false;
        if (auto const* auswahl = dynamic_cast<FeldFormatEnumeration const*>(feld->format.get())) {
            auto& liste = listen.emplace_back();
            liste.setFeldName(feldkennung);
            liste.setEnumerationSet({auswahl->getWerte().begin(), auswahl->getWerte().end()});
        }
        return true;
    }

    bool existiertFeldkennung(Unterfallart const&, Veranlagungszeitraum const&,
                              std::string const& feldkennung) const override {
        return finde(feldkennung) != nullptr;
    }

    std::list<common::Formular> getFormularReihenfolge(
        Unterfallart const& ufa, Veranlagungszeitraum const& vz) const override {
        return {kBetrieb.alsFormular(ufa, vz), kStand.alsFormular(ufa, vz)};
    }

    bool getFormularZuFeldkennung(Unterfallart const& ufa, Veranlagungszeitraum const& vz,
                                  std::string const& feldkennung,
                                  common::Formular& formular) const override {
        auto const* feld = finde(feldkennung);
        if (feld == nullptr) return false;
        formular = feld->blatt->alsFormular(ufa, vz);
        return true;
    }
};

/// A template has no placeholder for the sub-area. No sheet is filed twice, so the one for the
/// running form number is free to count the apiaries.
class Pfade final : public service::IXPathMappingService {
public:
    Pfade() {
        for (auto const& [feldkennung, feld] : felder())
            mapper_.addMapping(feld.xpath, feldkennung);
    }

    bool getFeldSchluessel(std::string const& xpath, FeldSchluessel& key) const override {
        if (!mapper_.getFeldSchluessel(xpath, key)) return false;
        if (finde(key.Feldkennung)->blatt == &kStand) key.USB = std::exchange(key.LfNrVordruck, 1);
        return true;
    }

    std::string getXPath(FeldSchluessel const& key) const override {
        if (key.LfNrVordruck > 1) return {};
        return mapper_.getXPath({0, key.Feldkennung, key.USB, key.ZeilenIndex});
    }

private:
    common::XPathMapper mapper_;
};

}  // namespace

std::unique_ptr<service::FeldInfoDatenService> neueFeldInfo() {
    return std::make_unique<FeldInfo>();
}

std::unique_ptr<service::IXPathMappingService> neuePfade() {
    return std::make_unique<Pfade>();
}

}  // namespace imkerei
