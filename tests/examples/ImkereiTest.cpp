/*
 * Runs the beekeeping example through the library's public services: a case's text is read,
 * validated and reported, and the form's description and XPath mapping are queried. pruefe takes a
 * text all the way to its report, and fehler shortens that report to a list that tables can
 * compare. The home setting must be in place before the first case is made, because the plug-in is
 * found through it.
 */
#include <memory>
#include <set>

#include <gmock/gmock.h>

#include <zelk/zelk.h>

#include "tests/examples/Faelle.h"
#include "tests/support/Sandbox.h"

namespace zelk {
namespace {

using namespace testing;
using test::gueltigerFall;

/// The example's plug-in, loaded from its file.
class Imkerei : public Test {
protected:
    /// The result code, and the report in UTF-8.
    std::pair<int, std::string> pruefe(std::string const& text) {
        // The factories hand over raw pointers, which the unique_ptrs delete in reverse order, so
        // the result goes before the case it was made from.
        std::unique_ptr<service::DatensatzReaderService> const leser(
            service::getDatensatzReaderService(ufa, vz));
        std::unique_ptr<data::ZElKSteuerFallBase> const fall(
            data::ZElKSteuerFallFactory::getFactory()->createSteuerFall(
                data::STEUERFALL_ERKLAERUNG));
        std::unique_ptr<PruefErgebnis> const ergebnis(
            PruefErgebnisFactory::createPruefErgebnis(*fall));

        leser->setFeature("Datei", "f");
        leser->setInput(text.data(), static_cast<std::uint32_t>(text.size()));
        EXPECT_EQ(leser->readDatensatz(*fall, *ergebnis), ZELK_OK) << ergebnis->getText();
        // The text must hold exactly one case; a second one would go unchecked.
        EXPECT_FALSE(leser->hasNextDatensatz());
        auto const code = service::getMasterValidierungsService()->validate(*fall, *ergebnis);
        // The result's text is in Latin-9, while the expected texts in this source are UTF-8.
        return {code, zelkutil::latin9ToUtf8(ergebnis->getText())};
    }

    /// "field@sub-area:code" of each error.
    std::string fehler(std::string const& text) {
        auto const [code, bericht] = pruefe(text);
        auto const spalten = zelkutil::splitString(bericht, "|");
        std::string liste;
        // A finding takes nine columns, with the field in column 1, the sub-area in 2 and the code
        // in 7, counted from 0. "Beispiel|9900202|000002|01|00001|f:31|1|10003|..." becomes
        // "9900202@2:10003". Only the sub-area's last digit is kept, so 12 would read as 2, and a
        // "|" within a text would shift the columns after it.
        for (std::size_t i = 0; i + 9 <= spalten.size(); i += 9) {
            liste += ' ' + spalten[i + 1] + '@' + spalten[i + 2].back() + ':' + spalten[i + 7];
        }
        // The result code must agree with the report: 0 without findings, 1 with them.
        EXPECT_EQ(code, liste.empty() ? 0 : 1) << bericht;
        return zelkutil::trim(liste);
    }

    test::ScopedSetting const home{zelkutil::Einstellung::HomeDir, BUILD_HOME};
    Unterfallart const ufa{10};
    Veranlagungszeitraum const vz{2011, "YYYY"};
};

TEST_F(Imkerei, TakesACaseFromItsFileToTheReport) {
    auto const [code, bericht] =
        pruefe(zelkutil::readBinaryFromFile(FAELLE "/fehlerhaft.fall").value());
    // The findings don't follow the order of the file: their source lines are 31, 27, 19 and 23.
    EXPECT_EQ(code, 1);
    EXPECT_EQ(bericht,
              "Beispiel|9900202|000002|01|00001|f:31|1|10003|Kein vorzeichenloser numerischer Wert "
              "ohne Nachkommastellen und ohne dem Wert 0 .|"
              "Beispiel|9900110|000000|01|00001|f:27|1|1025|Ungültige IBAN: Die "
              "Prüfziffernberechnung zur angegebenen IBAN führ zu einer abweichenden Prüfziffer.|"
              "Beispiel|9900103|000000|01|00001|f:19|1|9978|Datumsfehler: Der Monat Februar hat "
              "nur 28 Tage!|"
              "Beispiel|9900106|000000|02|00001|f:23|1|9997|Kein Betrag mit 2 Nachkommastellen der "
              "Form 123,45 oder -123,45 .");
}

TEST_F(Imkerei, OneChangeToTheValidCaseGivesItsFinding) {
    struct {
        char const* alt;
        char const* neu;
        char const* erwartet;
    } const cases[]{
        // The formal check
        {"Sonnenhügel", "äöüäöüäöüäöüäöüäöüäöüäöüäöüäöü€€", ""},
        {"Sonnenhügel", "äöüäöüäöüäöüäöüäöüäöüäöüäöüäöü€€€", "9900101@0:9984"},
        {"Liebhaberei", "Hobby", "9900102@0:9920"},
        {"01.04-30.09", "01.04-31.09", "9900104@0:9968"},
        {"9900105 = 1", "9900105 = 3", "9900105@0:9994"},
        {"9900106.3", "9900106.13", "9900106@0:9988"},
        {"= 320", "= -320", "9900108@0:9998"},
        {"= X", "= x", "9900109@0:9993"},
        {"9900108", "9900108/2", "9900108@0:9981"},
        {"9900108", "9900108@1", "9900108@1:10077"},
        {"9900108", "9900199", "9900199@0:10061"},
        // The header check
        {"9198081508152", "9198081508153", "???????@0:5"},
        {"42345678907", "42345678908", "???????@0:10081"},
        {"Absender", "#", "???????@0:10100"},
        // The rules
        {"9900101", "#", "9900101@0:99001"},
        {"9900107", "#", "9900107@0:99002"},
        {"500,05", "500,04", "9900107@0:99003"},
        {"9900106.3", "9900106.12", ""},
        {"9900110", "#", "9900109@0:99004"},
        {"@1", "", "9900201@0:99005 9900202@0:99005"},
        {"9900201@2", "9900201@9", "9900201@9:99006 9900202@2:99006"},
        {"9900202@2 = 12", "9900202@2 = 13", "9900102@0:99007"},
    };
    // The sample itself must be free of findings, or those below couldn't be put down to the
    // change.
    EXPECT_EQ(fehler(gueltigerFall()), "");
    for (auto const& [alt, neu, erwartet] : cases) {
        EXPECT_EQ(fehler(gueltigerFall({{alt, neu}})), erwartet) << alt << " -> " << neu;
    }
    // The last row fails with 13 in 9900202; the same 13 passes once the other field says
    // Nebenerwerb, so the rule weighs both fields together.
    EXPECT_EQ(fehler(gueltigerFall({{"@2 = 12", "@2 = 13"}, {"Liebhaberei", "Nebenerwerb"}})), "");
}

TEST_F(Imkerei, DescribesItsFormWithAllTenFormats) {
    std::unique_ptr<service::ZElKUfaVzDatenService> const daten(
        service::getUfaVzDatenService(ufa, vz));
    std::set<int> formate;
    // Most numbers in this range are no fields; the service returns false for them and they are
    // skipped. The set keeps each format type once, so its size counts the different formats.
    for (int feld = 9900101; feld <= 9900202; ++feld) {
        data::KennzahlMetaInformation meta;
        if (daten->getKennzahlMetaInformationen(std::to_string(feld), 0, 1, 1, meta)) {
            formate.insert(meta.format->getIDTyp());
        }
    }
    EXPECT_THAT(formate, SizeIs(10));

    std::list<data::AuswahllistenInformation> listen;
    EXPECT_TRUE(daten->getAuswahllistenInformationen("9900102", listen));
    EXPECT_EQ(AuswahllistenHelper::getAuswahllistenInfoAsPsl(listen),
              "9900102:Haupterwerb|Liebhaberei|Nebenerwerb");

    std::string vorlage;
    EXPECT_TRUE(daten->getPrintXML(vorlage));
    EXPECT_THAT(vorlage, HasSubstr("Anlage Imkerei 2011"));
}

TEST_F(Imkerei, MapsLinesAndSubAreasToXPathAndBack) {
    std::unique_ptr<service::IXPathMappingService> const pfade(
        service::getXPathMappingService(ufa, vz));
    std::pair<FeldSchluessel, char const*> const cases[]{
        {{0, "9900106", 1, 3}, "/Imkerei[1]/Verkauf[3]"},
        {{0, "9900110", 1, 1}, "/Imkerei[1]/Konto[1]/@iban"},
        {{2, "9900202", 1, 1}, "/Imkerei[1]/Stand[2]/Voelker[1]"},
    };
    for (auto const& [key, xpath] : cases) {
        // A fresh key for each case, so nothing from the last one can hide a part that the way
        // back fails to set.
        FeldSchluessel zurueck;
        EXPECT_EQ(pfade->getXPath(key), xpath);
        EXPECT_TRUE(pfade->getFeldSchluessel(xpath, zurueck));
        EXPECT_EQ(zurueck.toString(), key.toString());
    }
    // Keys without a place in the form give an empty path: here the third part is 2, and below a
    // field outside the sub-areas is asked for in sub-area 2.
    EXPECT_EQ(pfade->getXPath({2, "9900202", 2, 1}), "");
    EXPECT_EQ(pfade->getXPath({2, "9900101", 1, 1}), "");
}

}  // namespace
}  // namespace zelk
