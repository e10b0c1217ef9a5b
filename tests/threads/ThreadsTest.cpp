// What the headers call safe for several threads. Each test has a process of its own, so its
// threads make the first use. The preset `threads` runs them under ThreadSanitizer.

#include <array>
#include <atomic>
#include <cstddef>
#include <latch>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include <zelk/zelk.h>

#include "tests/support/CaseBuilder.h"
#include "tests/support/FakeFeldInfo.h"
#include "tests/support/LogCapture.h"

// The matcher's library is compiled without the sanitizer, and it hands blocks of backtracking
// memory from one thread to the next through atomics of its own, which the sanitizer cannot see.
extern "C" char const* __tsan_default_suppressions() {
    return "race:boost/regex/v4/perl_matcher\n";
}

namespace zelk {
namespace {

using namespace service;
using namespace testing;
using namespace zelkbasis;
using zelkutil::Einstellung;
using zelkutil::Einstellungen;

constexpr std::size_t kThreads = 8;

/// What each thread answered, given its number. They all start at once.
auto fromEachThread(auto const& action) {
    std::array<decltype(action(kThreads)), kThreads> answers{};
    std::latch start(kThreads);
    std::vector<std::jthread> threads;
    for (std::size_t i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            answers[i] = action(i);
        });
    }
    threads.clear();
    return answers;
}

/// Expects that all threads get the answer that a lone caller gets after them. Each question has
/// threads of its own, so that a lock in one does not order the accesses of the next.
void expectUndisturbed(auto const&... questions) {
    auto const ask = [](auto const& question) {
        auto const answers = fromEachThread([&](std::size_t) { return question(); });
        EXPECT_THAT(answers, Each(question()));
    };
    (ask(questions), ...);
}

/// What a function writes into a buffer.
std::string written(auto const& write) {
    std::string buffer(10'000, ' ');
    write(buffer.data());
    return buffer.c_str();
}

/// The home folder is that of the example's plug-in and template.
struct Threads : Test {
    test::ScopedSetting const home{Einstellung::HomeDir, BUILD_HOME};
    Unterfallart const ufa{10};
    Veranlagungszeitraum const vz{2011, "YYYY"};
};

TEST_F(Threads, LogWhileTheSettingsChange) {
    test::LogCapture const log;
    fromEachThread([](std::size_t i) {
        Einstellungen::setze(Einstellung::LogFile, "/dev/null");
        Einstellungen::setze(Einstellung::LogLevel, i % 2 == 0 ? "info" : "debug");
        logger::Logger::getInstance("all")->info("shared");
        logger::Logger::getInstance(std::to_string(i))->info("own");
        return Einstellungen::holeZelkEinstellungenWerte();
    });
    EXPECT_THAT(log.lines("all"), SizeIs(kThreads));
}

TEST_F(Threads, ReplaceTheLogsCallbackWhileItIsCalled) {
    std::size_t calls = 0;
    fromEachThread([&calls](std::size_t) {
        logger::setCallback([&calls](logger::Entry const&) { ++calls; });
        logger::Logger::getInstance("all")->error("text");
        return true;
    });
    logger::setCallback({});
    EXPECT_EQ(calls, kThreads);
}

TEST_F(Threads, GetTheSameProcessWideObjects) {
    expectUndisturbed(
        common::ZelkRuntime::getRuntime, getMasterValidierungsService, getMasterDatenService,
        getPrintXMLService, getFehlerTextDatenService, getFinanzamtsDatenService,
        ZElKErweiterungsManager::getInstanz,
        [] { return UtilServiceFactory::getService(UtilServiceFactory::kGUIService); },
        [] { return ObjectLifetimeManager::instance().addObject("n", std::make_unique<int>()); });
}

TEST_F(Threads, DrawDifferentIds) {
    auto const ids = fromEachThread([](std::size_t) {
        return std::vector{common::QTID().getStringValue(), common::UUID::create().getStringValue(),
                           RandomGenerator::getGenerator().generate(30)};
    });
    std::set<std::string> different;
    for (auto const& drawn : ids) different.insert(drawn.begin(), drawn.end());
    EXPECT_THAT(different, SizeIs(ids.size() * ids.front().size()));
}

TEST_F(Threads, ReadTheCataloguesAndTables) {
    expectUndisturbed(
        getUnterstuetzteVerfahren, zelk::getUnterstuetzteVorgaenge,
        zelkbasis::getUnterstuetzteVorgaenge, getUnterstuetzeDatenarten,
        [this] { return getDatenartForUnterfallart(ufa) + getVerfahrenForUnterfallart(ufa); },
        [] { return VordruckId("ESt1A").nummer; },
        [] { return common::LaenderListe().istAlpha2Bekannt("DE"); },
        [] { return SecurityProvider().isHersteller(12345, Hersteller::VrzGruppe); },
        [] { return common::ZelkRuntime::getRuntime()->getRichtlinien().nurDatenAnreicherung(); },
        [] { return getFinanzamtsDatenService()->getFinanzaemter(28).size(); },
        [] { return checkTestFinanzamt("9198"); },
        [] { return written([](char* out) { utiFinanzamtNo("28", out); }); },
        [this] {
            std::string text;
            getFehlerTextDatenService()->getFehlerText(ufa, vz, RegelId(0), PruefErgebnisId(5),
                                                       text);
            return text;
        },
        [this] { return print::KennzahlHelper::getKorrigierteLfNrVordruck(ufa, vz, "1", 2, "N"); });
}

TEST_F(Threads, CheckIdentifiers) {
    BICPruefer bic;
    expectUndisturbed(
        [&bic] { return bic.istGueltig("ABCDDEFF"); },
        [] { return IBANPruefer().istGueltig("DE54100000000000012345"); },
        [] { return IBANPruefer().istLandesformatGueltig("a*"); },
        [] { return written([](char* out) { Pruefe_SteuerId("42345678907", out); }); },
        [] { return written([](char* out) { Pruefe_Steuernummer("9198081508152", out, out); }); },
        [] { return written([](char* out) { Format_StNr("9198081508152", out); }); },
        [] {
            return written([](char* out) {
                Intern_MakeQuendaStnr("198/815/08152", "91", "9198", nullptr, out);
            });
        },
        [] { return SteuernummerFormat(28, 2801, 123).getFaktoren(); },
        [] { return NeuaufnahmenGesperrt(2801, 0, "10"); });
}

TEST_F(Threads, ReadOneUnreducedNumber) {
    ZelkNumber zahl(1, 1);
    zahl.zaehler = 50;
    zahl.nenner = 100;
    zahl.gekuerzt = false;
    expectUndisturbed([&zahl] { return (zahl + zahl * zahl / zahl - zahl).toString(); },
                      [&zahl] { return zahl < ZelkNumber::undefined || zahl == 1; },
                      [&zahl] { return zahl.toString(1, false, ZelkNumber::AUFRUNDEN); });
}

TEST_F(Threads, CheckValuesAgainstOneFormatAndItsClones) {
    auto const expectValid = [](FeldFormat const& format, std::string const& wert) {
        auto const valid = fromEachThread([&](std::size_t i) {
            std::unique_ptr<FeldFormat> const klon(format.clone());
            std::unique_ptr<FeldFormatValidator> const validator(
                (i % 2 == 0 ? format : *klon).getValidator());
            return validator->pruefeFormat(wert, "2011").empty();
        });
        EXPECT_THAT(valid, Each(true)) << wert;
    };
    expectValid(FeldFormatString(9, "(ab)+", 'H'), "abab");
    expectValid(FeldFormatVordefiniert(99, "Email", 'H'), "erika@example.org");
    expectValid(FeldFormatVordefiniert(6, "DATUM_TTMMJJ", 'H'), "29.02.08");
    expectValid(FeldFormatDatumBereich("JJJJ/JJJJ", 'D'), "2010/2011");
    expectValid(FeldFormatGeldMitCent(12, "", 2, -1, 7, 'Y', 'N', 'G'), "-1,50");
}

TEST_F(Threads, QueryOneXPathMapper) {
    auto const makeMapper = [] {
        common::XPathMapper mapper;
        mapper.addMapping("/a[$#Zeile$]/@b", "F");
        return mapper;
    };
    auto const mapper = fromEachThread([&](std::size_t) { return makeMapper(); }).front();
    expectUndisturbed([&mapper] {
        FeldSchluessel schluessel;
        return mapper.getFeldSchluessel("/a[2]/@b", schluessel) ? mapper.getXPath(schluessel) : "";
    });
}

TEST_F(Threads, AskThePlugInWhileItIsLoaded) {
    auto const answers = fromEachThread([this](std::size_t) {
        FeldSchluessel const schluessel(0, "9900101", 1, 1);
        data::KennzahlMetaInformation information;
        std::string xml;
        std::unique_ptr<IXPathMappingService> const pfade(getXPathMappingService(ufa, vz));
        return pfade != nullptr && !pfade->getXPath(schluessel).empty() &&
               getMasterDatenService()->getKennzahlMetaInformationen(ufa, vz, schluessel,
                                                                     information) &&
               getMasterDatenService()->getPrintXML(ufa, vz, xml);
    });
    EXPECT_THAT(answers, Each(true));
}

TEST_F(Threads, RegisterPlugInsWhileOthersAreAsked) {
    std::array<test::FakePlugin, kThreads> plugins;
    auto const answers = fromEachThread([&plugins](std::size_t i) {
        auto& plugin = plugins[i];
        bieteFelder(plugin, {{.name = "F"}});
        plugin.installiere();
        return getMasterDatenService()->existiertFeldkennung("F", plugin.ufa, plugin.vz);
    });
    EXPECT_THAT(answers, Each(true));
}

TEST_F(Threads, TakeTheInventory) {
    test::TempHome const installation;
    installation.write(*getListOfZelkMandatory(), "");
    installation.write("printxml/2011_10.xml", std::string(2'000, ' '));
    expectUndisturbed([] { return patchVersion(true); },
                      [] {
                          std::pair<std::string, std::string> versionen;
                          getHighestVersions(versionen.first, versionen.second);
                          return versionen;
                      },
                      [] { return written(getZelkSharedLibProductversion); },
                      [] { return basis::makeSystemCheck(false); });
}

/// Counts the deletions of the cases that own one.
struct Zeuge : MerkeFeldSchluesselListener {
    explicit Zeuge(std::atomic<int>& count) : deleted(count) {}
    ~Zeuge() override { ++deleted; }

    std::atomic<int>& deleted;
};

TEST_F(Threads, ShareTheCaseFactory) {
    constexpr int kRunden = 50;
    constexpr int kFaelleJeRunde = 5;
    auto& factory = *data::ZElKSteuerFallFactory::getFactory();
    std::atomic<int> deleted = 0;
    auto const answers = fromEachThread([&](std::size_t i) {
        // Each thread finds only its own cases, so that it may read what it finds.
        SteuerFallId const id(SteuerId(SteuerNummer(std::to_string(i))), ufa, vz);
        auto const create = [&](data::ZElKSteuerfallType typ) {
            auto* const fall = factory.createSteuerFall(typ, id);
            fall->addFeldWertListener(new Zeuge(deleted), true);
            return fall;
        };
        bool findet = true;
        data::SteuerfallListe liste;
        for (int runde = 0; runde < kRunden; ++runde) {
            auto* const gelistet = create(data::STEUERFALL_ERKLAERUNG);
            auto* const anmeldung = create(data::STEUERFALL_ANMELDUNG);
            auto* const geloest = create(data::STEUERFALL_ERKLAERUNG);
            auto* const zurueck = create(data::STEUERFALL_ERKLAERUNG);
            auto* const geloescht = create(data::STEUERFALL_ERKLAERUNG);
            findet = findet && factory.getSteuerFall(data::STEUERFALL_ERKLAERUNG, id) == gelistet &&
                     factory.getSteuerFall(data::STEUERFALL_ANMELDUNG, id) == anmeldung &&
                     factory.getFirstSteuerFallFromZelkData() != nullptr &&
                     factory.getLastSteuerFall() != nullptr &&
                     factory.getSteuerfallAnzahl() >= kFaelleJeRunde;

            liste.push_back(gelistet);
            factory.detachSteuerFall(geloest);
            factory.detachSteuerFall(zurueck);
            findet = findet && factory.getSteuerFall(data::STEUERFALL_ERKLAERUNG, id) == geloescht;
            delete geloest;
            factory.insertInSteuerfallMap(zurueck, true);
            factory.updateIndex();
            factory.releaseSteuerFall(zurueck);
            factory.releaseSteuerFall(anmeldung);
            delete geloescht;
            if (runde % 10 == 0) liste.clear();
        }
        return findet;
    });
    EXPECT_THAT(answers, Each(true));
    EXPECT_EQ(deleted.load(), static_cast<int>(kThreads) * kRunden * kFaelleJeRunde);
    EXPECT_EQ(factory.getSteuerfallAnzahl(), 0U);
}

/// Reads and validates the example's two cases, each in half of the threads, as a host does: each
/// thread reads a case of its own into a list.
struct ValidatingThreads : Threads {
    void expectEachOwnReport() {
        auto const answers = fromEachThread([&](std::size_t i) {
            return pruefe(i % 2 == 0 ? "/gueltig.fall" : "/fehlerhaft.fall");
        });
        EXPECT_EQ(answers[0].first, ZELK_CHECK_OK);
        EXPECT_THAT(answers[1], Pair(ZELK_CHECK_FEHLER, HasSubstr("9900110")));
        for (std::size_t i = 2; i < kThreads; ++i) EXPECT_EQ(answers[i], answers[i % 2]);
    }

    std::pair<zelk_check_result_t, std::string> pruefe(std::string const& datei) const {
        auto const text = zelkutil::readBinaryFromFile(FAELLE + datei).value();
        data::SteuerfallListe faelle;  // outlives the check result, which refers to its case
        auto* const fall = data::ZElKSteuerFallFactory::getFactory()->createSteuerFall(
            data::STEUERFALL_ERKLAERUNG);
        std::unique_ptr<PruefErgebnis> const ergebnis(
            PruefErgebnisFactory::createPruefErgebnis(*fall));
        std::unique_ptr<DatensatzReaderService> const leser(getDatensatzReaderService(ufa, vz));
        leser->setInput(text.data(), static_cast<std::uint32_t>(text.size()));
        leser->readDatensatz(*fall, *ergebnis);
        faelle.push_back(fall);
        auto const code = getMasterValidierungsService()->validate(*fall, *ergebnis);
        return {code, code == ZELK_CHECK_OK ? "" : ergebnis->getText()};
    }
};

TEST_F(ValidatingThreads, GetTheReportsOfTheirOwnCases) {
    expectEachOwnReport();
}

TEST_F(ValidatingThreads, ShareTheLog) {
    test::LogCapture const log;
    expectEachOwnReport();
}

TEST_F(ValidatingThreads, ValidateListsOfTheirOwn) {
    std::array<data::SteuerfallListe, kThreads> listen;
    for (auto& liste : listen) {
        for (auto const* ticket : {"Eins", "Zwei$"}) {
            test::CaseBuilder fall(ufa, vz);
            fall->setNutzdatenticket(ticket);
            liste.push_back(fall.put("9900103", "30.02.2011").release());
        }
    }
    auto const answers = fromEachThread([&listen](std::size_t i) {
        std::unique_ptr<PruefErgebnis> const ergebnis(
            PruefErgebnisFactory::createPruefErgebnis(**listen[i].begin()));
        auto const& master = *getMasterValidierungsService();
        return std::array{master.pruefeNutzdatenTickets(listen[i], *ergebnis),
                          master.validate(listen[i], *ergebnis)};
    });
    EXPECT_THAT(answers, Each(Each(ZELK_CHECK_FEHLER)));
}

}  // namespace
}  // namespace zelk
