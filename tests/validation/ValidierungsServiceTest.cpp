#include <cstdlib>
#include <locale>
#include <memory>
#include <stdexcept>

#include <gmock/gmock.h>

#include <zelk/zelk.h>

#include "core/herstellernummern.h"
#include "tests/support/CaseBuilder.h"
#include "tests/support/FakeFeldInfo.h"
#include "tests/support/GermanLocale.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Sicht.h"
#include "tests/validation/Mitschrift.h"

namespace zelk::service {
namespace {

using test::CaseBuilder;
using test::Codes;
using test::FakePlugin;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using Aufruf = FakePlugin::Aufruf;
using Texte = std::vector<std::string>;

constexpr auto kAnreicherung = ValidierungsService::FeatureId::NurDatenAnreicherung;
constexpr std::string_view kCategory = "zelk.service.ZElKUfaVzValidierungsService";
constexpr char const* kFeld = "0100201";

struct Validierung : testing::Test {
    ~Validierung() override { common::ZelkRuntime::getRuntime()->setHerstellerId(0); }

    /// Installs one field and rules that note their call. Conditions can still be added.
    ZElKValidierungsServiceErweiterung& installiere(FakePlugin& neues,
                                                    FakePlugin::Regeln regeln = {},
                                                    FakePlugin::Sammelregeln sammelregeln = {}) {
        bieteFelder(neues, {{.name = kFeld, .format = zelkbasis::FeldFormatJa("X", 'J')}});
        auto& erweiterung = neues.bieteRegeln(
            [this, regeln = std::move(regeln)](Aufruf const& aufruf) {
                aufrufe.push_back(name(aufruf.ufa, aufruf.vz));
                return regeln ? regeln(aufruf) : ZELK_CHECK_OK;
            },
            std::move(sammelregeln));
        neues.installiere();
        return erweiterung;
    }

    static std::string name(Unterfallart const& ufa, Veranlagungszeitraum const& vz) {
        return ufa.text + '/' + vz.text;
    }
    static std::string name(FakePlugin const& eines) { return name(eines.ufa, eines.vz); }
    static FakePlugin::Regeln antwort(zelk_check_result_t resultat) {
        return [resultat](Aufruf const&) { return resultat; };
    }

    zelk_check_result_t validiere() { return master.validate(*fall, ergebnis); }

    ZElKMasterValidierungsService const& master = *getMasterValidierungsService();
    FakePlugin plugin;
    CaseBuilder fall{plugin.ufa, plugin.vz};
    test::Mitschrift ergebnis;
    Texte aufrufe;
};

TEST_F(Validierung, TakesACaseThroughEveryStageToItsReport) {
    installiere(plugin,
                [](Aufruf const& aufruf) {
                    aufruf.ergebnis.addFehler(RegelId(7), PruefErgebnisId(8), 0, kFeld, 1, 1,
                                              "Regel");
                    return ZELK_CHECK_FEHLER;
                })
        .vorbedingung(Bedingung::formalePruefung())
        .vorbedingung(Bedingung::vorsatzPruefung());
    auto const bericht = [this] {
        std::unique_ptr<PruefErgebnis> const echtes(
            PruefErgebnisFactory::createPruefErgebnis(*fall));
        EXPECT_EQ(master.validate(*fall, *echtes), ZELK_CHECK_FEHLER);
        return zelkutil::latin9ToUtf8(echtes->getText());
    };
    fall->setNutzdatenticket("T1");

    fall.put(kFeld, "").steuerId("2801012345670");
    EXPECT_EQ(bericht(), "T1|0100201|000000|01|00001||1|9991|Wertlänge 0 ist nicht erlaubt.");
    fall.put(kFeld, "X");
    EXPECT_EQ(bericht(), "T1|???????|000000|??|?????||0|5|Ungültige Steuernummer.");
    fall.steuerId(CaseBuilder::kSteuernummer);
    EXPECT_EQ(bericht(), "T1|0100201|000000|01|00001||7|8|Regel");
}

TEST_F(Validierung, NeedsBothRulesAndFields) {
    plugin.bieteRegeln();
    plugin.installiere();
    FakePlugin anderes;
    installiere(anderes);
    test::LogCapture const log;

    EXPECT_EQ(validiere(), ZELK_CHECK_KEIN_SERVICE);
    EXPECT_EQ(master.validate(*fall, anderes.ufa, anderes.vz, ergebnis), ZELK_CHECK_OK);
    EXPECT_THAT(aufrufe, ElementsAre(name(anderes)));
    EXPECT_THAT(
        log.lines("zelk.service.ZElKServiceFactory"),
        ElementsAre("Dieser Service konnte nicht erzeugt werden: ZElKUfaVzValidierungsService",
                    "Erzeuge Service: ZElKUfaVzValidierungsService"));
    EXPECT_FALSE(master.istCheckUnterstuetzt(plugin.ufa, plugin.vz));
    EXPECT_TRUE(master.istCheckUnterstuetzt(anderes.ufa, anderes.vz));
}

TEST_F(Validierung, AnswersNoServiceWithoutAPlugIn) {
    test::LogCapture const log;
    ZElKUfaVzValidierungsService dienst(Unterfallart(21), plugin.vz);
    EXPECT_THAT(log.lines(logger::Level::Error),
                ElementsAre("ZElKUfaVzValidierungsService:  Serviceerweiterung für Ufa 21 und Vz "
                            "2011 nicht gefunden",
                            "ZElKUfaVzValidierungsService:  ValidierungsService für Ufa 21 und Vz "
                            "2011 nicht gefunden"));

    data::SteuerfallListe const keine;
    EXPECT_THAT((std::array{dienst.validiereSteuerfall(*fall, ergebnis),
                            dienst.pruefeVorbedingungen(*fall, ergebnis),
                            dienst.pruefeNachbedingungen(*fall, ergebnis),
                            dienst.validiereSteuerfaelle(keine, ergebnis),
                            dienst.checkSammeldatenKonsistenz(keine, ergebnis)}),
                testing::Each(ZELK_CHECK_KEIN_SERVICE));
    EXPECT_FALSE(dienst.setFeature(kAnreicherung, true));
    EXPECT_FALSE(dienst.isFeatureSupported(kAnreicherung));
}

TEST_F(Validierung, StopsAtTheFirstFailingConditionButStillLogsUnknownOnes) {
    installiere(plugin)
        .vorbedingung(Bedingung::formalePruefung())
        .vorbedingung(Bedingung(Bedingung::Art{2}))
        .vorbedingung(Bedingung::vorsatzPruefung());
    fall.put(kFeld, "")->setHerstellerId("");
    test::LogCapture const log("info");

    EXPECT_EQ(validiere(), ZELK_CHECK_FEHLER);
    EXPECT_EQ(ergebnis.codes(), Codes{9991});
    EXPECT_EQ(aufrufe, Texte{});
    EXPECT_THAT(log.lines(kCategory),
                ElementsAre(HasSubstr("gestartet"), HasSubstr("beendet"),
                            "pruefeVorbedingungen Formale Pruefung fehlgeschlagen! Weitere "
                            "Verarbeitung wird abgebrochen.",
                            "Es ist keine Prüfung für Vorbedingungen vom Typ 2 implementiert. Die "
                            "Bedingung kann nicht geprueft werden."));
}

TEST_F(Validierung, RunsPostconditionsAfterRulesThatPass) {
    auto resultat = ZELK_CHECK_KEIN_SERVICE;
    FakePlugin anderes;
    installiere(anderes);
    installiere(plugin, [&resultat](Aufruf const&) { return resultat; })
        .nachbedingung(Bedingung::vorsatzPruefung())
        .nachbedingung(Bedingung::formalePruefung())
        .nachbedingung(UfaPruefungBedingung(anderes.ufa));
    fall.put(kFeld, "")->setHerstellerId("");

    EXPECT_EQ(validiere(), ZELK_CHECK_KEIN_SERVICE);
    EXPECT_EQ(ergebnis.codes(), Codes{});
    resultat = ZELK_CHECK_OK;
    EXPECT_EQ(validiere(), ZELK_CHECK_FEHLER);
    EXPECT_EQ(ergebnis.codes(), Codes{9991});
    EXPECT_THAT(aufrufe, ElementsAre(name(plugin), name(plugin)));
}

TEST_F(Validierung, PassesOnlyTheMasterServicesAskedFor) {
    using Master = ZElKValidierungsServiceErweiterung::MasterService;
    std::vector<std::pair<Service*, Service*>> erhalten;
    auto& erweiterung = installiere(plugin, [&erhalten](Aufruf const& aufruf) {
        erhalten.emplace_back(aufruf.masterDaten, aufruf.masterValidierung);
        return ZELK_CHECK_OK;
    });
    validiere();
    erweiterung.benoetigt(Master::Validierung);
    validiere();
    erweiterung.benoetigt(Master::Daten);
    validiere();

    auto* const selbst = ZElKServiceFactory::getService(ZELK_SERVICE_MASTER_VALIDIERUNG);
    EXPECT_THAT(erhalten,
                ElementsAre(testing::Pair(nullptr, nullptr), testing::Pair(nullptr, selbst),
                            testing::Pair(getMasterDatenService(), selbst)));
}

TEST_F(Validierung, ValidatesUnderOtherSubCasesInTheirOrTheOwnPeriod) {
    FakePlugin anderes;
    FakePlugin vorjahr(plugin.ufa, 2010);
    installiere(anderes);
    installiere(vorjahr, antwort(ZELK_CHECK_FEHLER));
    installiere(plugin)
        .vorbedingung(UfaPruefungBedingung(anderes.ufa))
        .nachbedingung(UfaPruefungBedingung(anderes.ufa))
        .nachbedingung(UfaPruefungBedingung(vorjahr.ufa, vorjahr.vz));

    EXPECT_EQ(validiere(), ZELK_CHECK_FEHLER);
    EXPECT_THAT(aufrufe, ElementsAre(name(anderes), name(plugin), name(anderes), name(vorjahr)));
}

TEST_F(Validierung, CatchesOnlyTheLibrarysExceptionsOfANestedValidation) {
    std::exception_ptr ausnahme;
    FakePlugin anderes;
    installiere(anderes, [&ausnahme](Aufruf const&) -> zelk_check_result_t {
        std::rethrow_exception(ausnahme);
    });
    installiere(plugin).vorbedingung(UfaPruefungBedingung(anderes.ufa));

    ausnahme = std::make_exception_ptr(std::runtime_error("x"));
    EXPECT_THROW(validiere(), std::runtime_error);
    ausnahme = std::make_exception_ptr(exception::ZelkException(ZELK_ALLGEMEINER_FEHLER, "x"));
    EXPECT_EQ(validiere(), ZELK_CHECK_KEIN_SERVICE);
    EXPECT_THAT(aufrufe, ElementsAre(name(anderes), name(anderes)));
}

TEST_F(Validierung, RefusesAConditionThatLeadsInACircle) {
    FakePlugin zurueck;
    FakePlugin ueberRegeln;
    installiere(ueberRegeln, [&](Aufruf const& aufruf) {
        return master.validate(aufruf.fall, zurueck.ufa, zurueck.vz, aufruf.ergebnis);
    });
    installiere(zurueck).nachbedingung(UfaPruefungBedingung(plugin.ufa));
    installiere(plugin).vorbedingung(UfaPruefungBedingung(ueberRegeln.ufa));
    test::LogCapture const log;

    EXPECT_EQ(validiere(), ZELK_CHECK_KEIN_SERVICE);
    EXPECT_THAT(aufrufe, ElementsAre(name(ueberRegeln), name(zurueck)));
    EXPECT_THAT(log.lines(logger::Level::Error), ElementsAre(HasSubstr("Ufa " + plugin.ufa.text)));
}

TEST_F(Validierung, OnlyEnrichesUnderThatPolicyAndNotAfterIt) {
    std::vector<bool> angereichert;
    FakePlugin anderes;
    installiere(anderes);
    installiere(plugin,
                [&angereichert](Aufruf const& aufruf) {
                    angereichert.push_back(aufruf.service.isFeatureSet(kAnreicherung));
                    return ZELK_CHECK_OK;
                })
        .vorbedingung(Bedingung::formalePruefung())
        .vorbedingung(Bedingung::vorsatzPruefung())
        .vorbedingung(UfaPruefungBedingung(anderes.ufa))
        .nachbedingung(Bedingung::formalePruefung());
    ZElKUfaVzValidierungsService dienst(plugin.ufa, plugin.vz);

    common::ZelkRuntime::getRuntime()->setHerstellerId(hersteller::kDatenAnreicherung);
    fall.put(kFeld, "")->setHerstellerId("");
    EXPECT_EQ(dienst.validiereSteuerfall(*fall, ergebnis), ZELK_CHECK_FEHLER);
    EXPECT_THAT(aufrufe, ElementsAre(name(anderes), name(plugin)));
    EXPECT_EQ(ergebnis.codes(), Codes{9991});

    common::ZelkRuntime::getRuntime()->setHerstellerId(0);
    EXPECT_EQ(dienst.validiereSteuerfall(*CaseBuilder(), ergebnis), ZELK_CHECK_OK);
    EXPECT_THAT(angereichert, ElementsAre(true, false));
}

TEST_F(Validierung, HandsTheServiceBackOnceAndAsItWasFound) {
    struct Regeln final : ValidierungsService {
        explicit Regeln(std::vector<bool>& zustaende) : zurueck(zustaende) {}
        ~Regeln() override { zurueck.push_back(isFeatureSet(kAnreicherung)); }
        zelk_check_result_t validiereSteuerfall(data::ZElKSteuerFallBase&, Unterfallart const&,
                                                Veranlagungszeitraum const&, PruefErgebnis&,
                                                ZElKMasterDatenService*,
                                                ZElKMasterValidierungsService*) override {
            return ZELK_CHECK_OK;
        }
        std::vector<bool>& zurueck;
    };
    std::vector<bool> zurueck;
    plugin.biete([&zurueck] { return std::make_unique<Regeln>(zurueck); });
    plugin.installiere();
    {
        ZElKUfaVzValidierungsService dienst(plugin.ufa, plugin.vz);
        EXPECT_TRUE(dienst.setFeature(kAnreicherung, true));
        EXPECT_TRUE(dienst.isFeatureSet(kAnreicherung));
        dienst.serviceFreigeben();
        EXPECT_EQ(dienst.validiereSteuerfall(*fall, ergebnis), ZELK_CHECK_KEIN_SERVICE);
    }
    EXPECT_THAT(zurueck, ElementsAre(false));
}

/// Notes what it is asked to show.
struct Anzeige final : GUIService {
    Anzeige() { setDialogEnabled(true); }
    ~Anzeige() override { UtilServiceFactory::setGUIService(vorige); }

    void initDialog(Texte const& texte, std::int16_t position, std::int16_t count) override {
        updateDialog(texte, position, count);
    }
    void updateDialog(Texte const& texte, std::int16_t position, std::int16_t count) override {
        zeilen.push_back(std::string(texte[0]).append(texte[1]) + ' ' + std::to_string(position) +
                         '/' + std::to_string(count));
    }
    void closeDialog() override { zeilen.emplace_back(isDialogEnabled() ? "zu" : "zu, aus"); }

    GUIService* vorige = UtilServiceFactory::setGUIService(this);
    std::vector<std::string> zeilen;
};

struct Sammeldaten : Validierung {
    data::ZElKSteuerFallBase& fuegeAn(std::string const& ticket, Unterfallart const& ufa,
                                      std::int32_t jahr = 2011) {
        auto* const neuer = CaseBuilder(ufa, jahr).release();
        neuer->setNutzdatenticket(ticket);
        faelle.push_back(neuer);
        return *neuer;
    }
    data::ZElKSteuerFallBase& fuegeAn(std::string const& ticket) {
        return fuegeAn(ticket, plugin.ufa);
    }

    data::SteuerfallListe faelle;
    Anzeige anzeige;
};

TEST_F(Sammeldaten, ValidatesEveryCaseWithThePlugInOfTheFirst) {
    installiere(plugin, [this](Aufruf const& aufruf) {
        EXPECT_EQ(ergebnis.fall, &aufruf.fall);
        EXPECT_FALSE(anzeige.isDialogEnabled());
        return zelk_check_result_t{aufruf.fall.getVorsatzZahl()};
    });
    EXPECT_EQ(master.validate(faelle, ergebnis), ZELK_CHECK_OK);
    fuegeAn("a").setVorsatzZahl(ZELK_CHECK_FEHLER);
    fuegeAn("b");
    fuegeAn("c").setVorsatzZahl(ZELK_CHECK_KEIN_SERVICE);
    fuegeAn("d", unterfallart::kUSt);
    test::LogCapture const log;

    EXPECT_EQ(master.validate(faelle, ergebnis), ZELK_CHECK_KEIN_SERVICE);
    EXPECT_EQ(aufrufe, Texte(4, name(plugin)));
    EXPECT_THAT(anzeige.zeilen,
                ElementsAre("Beginne Validierung 0/4", "Erfolgreich validiert:Steuerfall (2) 2/4",
                            "Erfolgreich validiert:Steuerfall (4) 4/4", "zu"));
    EXPECT_THAT(log.lines(), Contains("validiereSteuerfaelle, Ufa: 50, Vz: 2011"));
}

TEST_F(Sammeldaten, CopesWithoutADisplayAndRestoresItAfterAnException) {
    bool wirft = true;
    installiere(plugin, [&wirft](Aufruf const&) {
        return wirft ? throw std::runtime_error("x") : ZELK_CHECK_OK;
    });
    fuegeAn("a");
    EXPECT_THROW(master.validate(faelle, ergebnis), std::runtime_error);
    EXPECT_THAT(anzeige.zeilen, ElementsAre("Beginne Validierung 0/1", "zu"));

    wirft = false;
    anzeige.setDialogEnabled(false);
    EXPECT_EQ(master.validate(faelle, ergebnis), ZELK_CHECK_OK);
    EXPECT_EQ(anzeige.zeilen.back(), "zu, aus");
    UtilServiceFactory::setGUIService(nullptr);
    EXPECT_EQ(master.validate(faelle, ergebnis), ZELK_CHECK_OK);
}

TEST_F(Sammeldaten, CapsTheNumbersOfTheDisplayButNotItsText) {
    installiere(plugin);
    for (int i = 1; i <= 32'769; ++i) fuegeAn(std::to_string(i));
    EXPECT_EQ(master.validate(faelle, ergebnis), ZELK_CHECK_OK);
    EXPECT_EQ(anzeige.zeilen.front(), "Beginne Validierung 0/32767");
    EXPECT_EQ(anzeige.zeilen.at(32'769), "Erfolgreich validiert:Steuerfall (32769) 32767/32767");
}

TEST_F(Sammeldaten, ReportsTheFirstDisagreementAndOnlyWithoutOneAsksThePlugIn) {
    installiere(plugin, {}, [](auto const&, auto&) { return ZELK_CHECK_KEIN_SERVICE; });
    struct {
        char const* version;
        char const* bundesland;
        char const* ufa;
        int jahr;
        char const* ticket;
        Codes erwartet;
    } const beispiele[]{
        {"11", "BY", "10", 2010, "a", {10171}},
        {"", "BY", "10", 2010, "a", {10172}},
        {"", "BY", "dueabmelden", 2010, "a", {10173}},
        {"", "BY", "QuendaLohn2Daten", 2011, "a", {10174}},
        {"", "", "10", 2011, "b", {10174}},
        {"", "", "10", 2011, "c", {}},
    };
    for (auto const& [version, bundesland, ufa, jahr, ticket, erwartet] : beispiele) {
        faelle.clear();
        ergebnis.fehler.clear();
        fuegeAn("a");
        fuegeAn("b");
        auto& dritter = fuegeAn(ticket, Unterfallart(ufa), jahr);
        dritter.setNutzdatenHeaderVersion(version);
        dritter.setBundesland(bundesland);

        EXPECT_EQ(master.validate(faelle, ergebnis),
                  erwartet.empty() ? ZELK_CHECK_KEIN_SERVICE : ZELK_CHECK_FEHLER);
        EXPECT_EQ(ergebnis.codes(), erwartet);
    }
    EXPECT_EQ(aufrufe, Texte{});
    EXPECT_EQ(anzeige.zeilen, Texte{});
}

TEST_F(Sammeldaten, ReportsEachMalformedTicketForItsOwnCase) {
    auto const& leer = fuegeAn("");
    EXPECT_EQ(master.pruefeNutzdatenTickets(faelle, ergebnis), ZELK_CHECK_KEIN_SERVICE);
    installiere(plugin);
    auto const& lang = fuegeAn(std::string(33, 'a'));
    fuegeAn(std::string(32, 'a'));

    EXPECT_EQ(master.pruefeNutzdatenTickets(faelle, ergebnis), ZELK_CHECK_FEHLER);
    EXPECT_THAT(ergebnis.fehler,
                ElementsAre(testing::FieldsAre("Sammeldaten", 10170, R"(???????/1.1)", "", &leer),
                            testing::FieldsAre("Sammeldaten", 10170, R"(???????/1.1)", "", &lang)));
}

TEST_F(Sammeldaten, AdmitsOnlyPlainCharactersInATicket) {
    constexpr std::string_view kSonderzeichen = "!\"#%&'()*,-./:;?@[\\]_{} \t\n\v\f\r";
    installiere(plugin);
    auto& einziger = fuegeAn("");
    for (int byte = 0; byte < 256; ++byte) {
        auto const zeichen = static_cast<char>(byte);
        bool const erlaubt =
            zelkutil::isAlnum(zeichen) || kSonderzeichen.find(zeichen) != std::string_view::npos;
        einziger.setNutzdatenticket({'a', zeichen});
        EXPECT_EQ(master.pruefeNutzdatenTickets(faelle, ergebnis) == ZELK_CHECK_OK, erlaubt)
            << byte;
    }
}

TEST_F(Sammeldaten, ChecksAListOfTheHostsThroughItsOwnOperations) {
    bool gefragt = false;
    installiere(plugin, {}, [&gefragt](auto const&, auto&) {
        gefragt = true;
        return ZELK_CHECK_OK;
    });
    fuegeAn("");
    test::Sicht const sicht(faelle);

    EXPECT_EQ(master.validate(sicht, ergebnis), ZELK_CHECK_OK);
    EXPECT_TRUE(gefragt);
    EXPECT_EQ(aufrufe, Texte{name(plugin)});
    EXPECT_EQ(master.pruefeNutzdatenTickets(sicht, ergebnis), ZELK_CHECK_FEHLER);
}

// The pattern is made once, at the first check, so this check needs a process of its own.
TEST_F(Sammeldaten, TakesTheLettersOfATicketFromTheGlobalLocale) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    installiere(plugin);
    fuegeAn("Müller-Lüdenscheidt"_latin9);
    auto const pruefeAufDeutsch = [this] {
        std::locale::global(test::germanLocale());
        std::exit(master.pruefeNutzdatenTickets(faelle, ergebnis));
    };
    EXPECT_EXIT(pruefeAufDeutsch(), testing::ExitedWithCode(ZELK_CHECK_OK), "");
}

}  // namespace
}  // namespace zelk::service
