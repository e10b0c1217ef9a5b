#include <functional>
#include <typeinfo>

#include <gmock/gmock.h>

#include <zelk/data/ZelkAnmeldeSteuerfallImpl.h>
#include <zelk/zelkbasis/VorsatzPruefer.h>

#include "core/herstellernummern.h"
#include "tests/support/CaseBuilder.h"
#include "tests/support/LogCapture.h"
#include "tests/validation/Mitschrift.h"

namespace zelk::zelkbasis {
namespace {

using test::CaseBuilder;
using Fall = data::ZElKErklSteuerFall;
using Aenderung = std::function<void(CaseBuilder&)>;

constexpr char const* kIdNr = "42345678907";
constexpr char const* kFalscheIdNr = "42345678900";
constexpr char const* kFalscheSteuernummer = "2801012345670";

/// The findings as "rule:code", in their order.
std::string befunde(CaseBuilder const& fall, Unterfallart const& ufa = unterfallart::kESt,
                    std::int32_t jahr = 2011) {
    test::Mitschrift ergebnis;
    bool const fehler = VorsatzPruefer().pruefeVorsatz(*fall, ufa, {jahr, "YYYY"}, ergebnis);
    EXPECT_EQ(fehler, !ergebnis.fehler.empty());
    std::string text;
    for (auto const& einer : ergebnis.fehler) {
        text += (text.empty() ? "" : " ") + einer.regel + ':' + std::to_string(einer.code);
    }
    return text;
}

struct Beispiel {
    std::vector<Aenderung> aenderungen;
    char const* erwartet;
};

void erwarte(std::vector<Beispiel> const& beispiele) {
    for (int zeile = 1; auto const& [aenderungen, erwartet] : beispiele) {
        CaseBuilder fall;
        for (auto const& aendere : aenderungen) aendere(fall);
        EXPECT_EQ(befunde(fall), erwartet) << "row " << zeile;
        ++zeile;
    }
}

template <typename Klasse, typename Wert>
auto setzer(void (Klasse::*setter)(Wert const&)) {
    return [=](Wert const& wert) -> Aenderung {
        return [=](CaseBuilder& fall) { (*fall.*setter)(wert); };
    };
}

Aenderung absender(std::string DatenLieferant::*feld, std::string const& wert) {
    return [=](CaseBuilder& fall) {
        auto lieferant = fall->getDatenLieferant();
        lieferant.*feld = wert;
        fall->setDatenLieferant(lieferant);
    };
}

Aenderung nummern(std::string const& steuernummer, std::string const& idNr = {},
                  std::string const& idNrEhefrau = {}) {
    return [=](CaseBuilder& fall) { fall.steuerId(steuernummer, idNr, idNrEhefrau); };
}

Aenderung als(char const* ufa, char const* zeitraum, char const* format = "YYYY") {
    return [=](CaseBuilder& fall) {
        fall->changeSteuerFallId({fall->getSteuerFallId().steuerId, Unterfallart(ufa),
                                  Veranlagungszeitraum::ausText(zeitraum, format)});
    };
}

auto const art = setzer(&Fall::setArtOrdnungsnummer);
auto const abholung = setzer(&Fall::setRueckuebermittlungBescheid);
auto const schluessel = setzer(&Fall::setSchluesselBescheidabholung);
auto const adressart = setzer(&Fall::setArtAdresseRueckuebermittlung);
auto const email = setzer(&Fall::setEmailBescheidbenachrichtigung);
auto const copyright = setzer(&Fall::setHerstellerAngaben);
auto const herstellerId = setzer(&Fall::setHerstellerId);
auto const version = setzer(&Fall::setDatensatzformatVersion);
auto const finanzamt = setzer(&Fall::setFinanzamtsnummer);
auto const format = setzer(&Fall::setDatensatzformat);

TEST(VorsatzPruefer, ReportsTheFirstMissingValueOfEachGroup) {
    erwarte({
        {{}, ""},
        {{copyright(" \t"), absender(&DatenLieferant::name, "")}, "1:6"},
        {{copyright(""), version(" ")}, "1:6 1:10421"},
        {{herstellerId("")}, "1:10141"},
        {{herstellerId(" ")}, "1:10140"},
        {{absender(&DatenLieferant::name, " ")}, "1:10100"},
        {{absender(&DatenLieferant::strasse, "\n")}, "1:10110"},
        {{absender(&DatenLieferant::ort, ""), finanzamt(0)}, "1:10130"},
        {{version(""), finanzamt(0)}, "1:10421"},
        {{finanzamt(0), art("")}, "1:10422"},
        {{art(" ")}, "1:10423"},
        {{als(" ", "2011")}, "1:10425"},
        {{als("10", "20x1")}, "1:10426"},
        {{setzer(&Fall::setVorgangVeranlagung)(" ")}, "1:10427"},
    });

    CaseBuilder fall;
    test::Mitschrift ergebnis;
    fall.steuerId(kFalscheSteuernummer);
    EXPECT_TRUE(VorsatzPruefer().pflichtfeldPruefungen(*fall, {}, {}, ergebnis));
    fall->setHerstellerId("");
    EXPECT_FALSE(VorsatzPruefer().pflichtfeldPruefungen(*fall, {}, {}, ergebnis));
    EXPECT_EQ(ergebnis.codes(), test::Codes{10141});
}

TEST(VorsatzPruefer, ChecksTaxNumberAndOffice) {
    erwarte({
        {{art(" S"), nummern("")}, "0:10009"},
        {{copyright(""), nummern("")}, "1:6 1:16 0:5"},
        {{nummern(kFalscheSteuernummer), adressart("POST")}, "0:5"},
        {{nummern(CaseBuilder::kSteuernummer + std::string("\0x", 2))}, "0:5"},
        {{finanzamt(2802)}, "1:10010"},
        {{finanzamt(280), nummern(kFalscheSteuernummer)}, "1:10010 0:5"},
        {{finanzamt(28), nummern(std::string("28\0", 3) + "0123456789")}, "1:10010 0:5"},
        {{finanzamt(28010)}, "0:10011"},
        {{art("O"), nummern("")}, ""},
        {{art("O"), als("30", "2011")}, "1:10012"},
        {{art("O"), als("30", "2011"), finanzamt(1)}, "1:10012 0:10011"},
    });
}

TEST(VorsatzPruefer, HasRulesOfItsOwnForTheDesignatedManufacturer) {
    auto const vrz = std::to_string(hersteller::kVrzDreistellig);
    erwarte({
        {{herstellerId(vrz), nummern(kFalscheSteuernummer)}, "1:10140"},
        {{herstellerId(vrz), nummern("2801112345678")}, "0:5"},
        {{herstellerId("00" + vrz), nummern(kFalscheSteuernummer)}, "0:5"},
        {{herstellerId("00" + vrz), adressart("PK")}, ""},
        {{adressart("PK")}, "0:10150"},
    });
    EXPECT_TRUE(VorsatzPruefer().checkSteuernummerFormal(kFalscheSteuernummer));
    EXPECT_FALSE(VorsatzPruefer().checkSteuernummerFormal("280101234567"));
    EXPECT_FALSE(VorsatzPruefer().checkSteuernummerFormal("280101234567x"));
}

TEST(VorsatzPruefer, AdmitsIdentificationNumbersByWhatTheCaseIsValidatedAs) {
    struct {
        int ufa;
        int jahr;
        char const* idNr;
        char const* idNrEhefrau;
        char const* erwartet;
    } const beispiele[]{
        {10, 2006, kIdNr, "", "0:10080"},
        {10, 2007, kIdNr, kIdNr, ""},
        {10, 2007, "", kFalscheIdNr, "0:10082"},
        {10, 2007, kFalscheIdNr, kFalscheIdNr, "0:10081 0:10082"},
        {12, 2010, kIdNr, "", "0:10080"},
        {12, 2011, kIdNr, "", ""},
        {12, 2011, kIdNr, kIdNr, "0:10080"},
        {50, 2011, kFalscheIdNr, "", "0:10080"},
        {50, 2011, "", "", ""},
    };
    for (auto const& [ufa, jahr, idNr, idNrEhefrau, erwartet] : beispiele) {
        CaseBuilder fall;
        fall.steuerId(CaseBuilder::kSteuernummer, idNr, idNrEhefrau);
        EXPECT_EQ(befunde(fall, Unterfallart(ufa), jahr), erwartet) << ufa << ' ' << jahr;
    }

    CaseBuilder fall;
    fall.steuerId(kFalscheSteuernummer, kFalscheIdNr);
    EXPECT_EQ(befunde(fall), "0:5");
    EXPECT_EQ(befunde(fall, unterfallart::kUSt), "0:5 0:10080");
}

TEST(VorsatzPruefer, ChecksRecordFormatAndNoticeDownload) {
    auto const ohneAuthentifizierung = setzer(&Fall::setVersandVorgang)(1);
    erwarte({
        {{adressart(" INTERNET")}, ""},
        {{adressart("POST"), version("1")}, "0:10150"},
        {{version("1"), abholung("")}, "0:10432"},
        {{abholung("")}, "0:10151"},
        {{abholung("Ja")}, "0:10152"},
        {{abholung("ja")}, ""},
        {{abholung("ja"), ohneAuthentifizierung}, "0:10153"},
        {{abholung("ja"), ohneAuthentifizierung, schluessel("k")}, ""},
        {{schluessel("k")}, "0:10155"},
        {{format(2), version("0004"), abholung("")}, ""},
        {{format(2), version("0005")}, ""},
        {{format(2), version("0006"), herstellerId("1")}, "0:10431"},
        {{format(3), version("9")}, ""},
    });
}

TEST(VorsatzPruefer, ChecksDigitsAndThenEveryLength) {
    auto const plz = std::bind_front(absender, &DatenLieferant::plz);
    auto const laengen = [&plz](std::size_t mehr) {
        auto const text = [mehr](std::size_t laenge) { return std::string(laenge + mehr, ' '); };
        return std::vector{absender(&DatenLieferant::name, "n" + text(44)),
                           absender(&DatenLieferant::strasse, "s" + text(29)),
                           plz(text(5)),
                           absender(&DatenLieferant::ort, "o" + text(28)),
                           copyright("c" + text(49)),
                           adressart("INTERNET" + text(2)),
                           abholung("ja"),
                           schluessel(text(2997)),
                           email(text(290))};
    };
    erwarte({
        {{plz("")}, ""},
        {{plz(" 12345"), herstellerId("1")}, "1:10121"},
        {{plz("123456"), herstellerId("1234")}, "1:10140"},
        {{herstellerId("1234x")}, "1:10140"},
        {laengen(0), ""},
        {laengen(1), "1:10407 1:10408 1:10409 1:10410 1:10411 1:10412 1:10413 1:10414"},
        {{als("10", "201103", "YYYYMM")}, "1:10404"},
    });
}

TEST(VorsatzPruefer, LogsItsStartForDeclarationsOnly) {
    data::anmst::impl::ZelkAnmeldeSteuerfallImpl const anmeldung;
    CaseBuilder fall;
    fall.steuerId(kFalscheSteuernummer);
    test::Mitschrift ergebnis;
    test::LogCapture const log;

    EXPECT_THROW(VorsatzPruefer().pruefeVorsatz(anmeldung, {}, {}, ergebnis), std::bad_cast);
    befunde(fall);
    EXPECT_THAT(log.lines("VorsatzPruefer"),
                testing::ElementsAre("enter VorsatzPruefer::pruefeVorsatz",
                                     "enter VorsatzPruefer::pruefeVorsatz",
                                     "ZElKMasterValidierungsService Formale Prüfung gestartet, " +
                                         fall->getID().getStringValue(),
                                     "Falsche Steuernummer: 2801012345670"));
}

}  // namespace
}  // namespace zelk::zelkbasis
