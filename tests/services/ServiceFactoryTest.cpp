/*
 * Tests the factory that hands out the process-wide services, with a real shared object copied
 * into the plug-in folder of a temporary home. The tests cover creation by several threads at
 * once, unknown kinds, answers that come from the loaded object, and use of the services while the
 * process is ending. Folder and template are put in place by the fixture's constructor, before a
 * test body asks for the first service.
 */
#include <array>
#include <cstdlib>
#include <iostream>
#include <latch>
#include <memory>
#include <thread>

#include <gmock/gmock.h>

#include <zelk/service/ZElKServiceFactory.h>

#include "tests/support/LogCapture.h"
#include "tests/support/Sandbox.h"

namespace zelk::service {
namespace {

using testing::ElementsAre;

constexpr std::string_view kCategory = "zelk.service.ZElKServiceFactory";

struct ServiceFactory : testing::Test {
    ServiceFactory() {
        // copy_file does not create missing directories, so the folder has to exist before the
        // shared object is copied into it.
        std::filesystem::create_directory(home / "plugins");
        std::filesystem::copy_file(SERVICES_PLUGIN, home / "plugins/vermietung.so");
        home.write("printxml/2011_10.xml", "<druck/>");
    }

    test::TempHome home;
    Unterfallart const est{10};
    Veranlagungszeitraum const vz{2011, "YYYY"};
};

TEST_F(ServiceFactory, MakesEachServiceOnceWhenThreadsAskTogether) {
    test::LogCapture const log;
    std::array<std::array<Service*, 4>, 8> seen{};
    // The latch holds each thread until all eight have arrived, so their first requests fall as
    // close together as possible.
    std::latch start(seen.size());
    {
        // The threads join at the end of this block, so seen is read only after all writing is
        // done. Each thread writes just its own row, which needs no lock.
        std::vector<std::jthread> threads;
        threads.reserve(seen.size());
        for (auto& services : seen) {
            threads.emplace_back([&] {
                start.arrive_and_wait();
                services = {getMasterDatenService(), getPrintXMLService(),
                            getFehlerTextDatenService(), getFinanzamtsDatenService()};
                EXPECT_TRUE(getMasterDatenService()->existiertFeldkennung("0700201", est, vz));
            });
        }
    }
    EXPECT_THAT(seen, testing::Each(seen.front()));
    // The kinds 1 to 4 follow the order of the getters in the row: master, print templates, error
    // texts, tax offices. Asking the factory by number has to give the same object as the getter.
    for (std::int32_t kind = 1; auto* service : seen.front()) {
        EXPECT_NE(service, nullptr);
        EXPECT_EQ(service, ZElKServiceFactory::getService(zelk_service_typ_t{kind++}));
    }

    auto lines = log.lines(kCategory);
    // The entry traces of all requests are dropped, leaving one creation line for each service.
    // Their order is fixed because each thread asks for the services in the same order. The lines
    // appear only if none of these services was made earlier in the process.
    std::erase(lines, "enter getService");
    EXPECT_THAT(lines, ElementsAre("Erzeuge Service: ZElKMasterDatenService",
                                   "Erzeuge Service: ZElKPrintXMLService",
                                   "Erzeuge Service: ZElKFehlerTextService",
                                   "Erzeuge Service: ZElKFinanzamtsDatenService"));
}

TEST_F(ServiceFactory, AnUnknownKindHasNoService) {
    test::LogCapture const log;
    // The values 5 and -1 lie outside the known kinds 1 to 4. The answer is null, and nothing is
    // logged beyond the entry trace.
    EXPECT_EQ(ZElKServiceFactory::getService(zelk_service_typ_t{5}), nullptr);
    EXPECT_EQ(ZElKServiceFactory::getService(zelk_service_typ_t{-1}), nullptr);
    EXPECT_THAT(log.lines(), ElementsAre("enter getService", "enter getService"));
}

TEST_F(ServiceFactory, AnErrorTextIsReplacedOnlyByOneThatExists) {
    auto const& texts = *getFehlerTextDatenService();
    std::string text = "vorher";
    // No text exists for result 1, so the call answers false and leaves the caller's string as it
    // was.
    EXPECT_FALSE(texts.getFehlerText(est, vz, RegelId(1), PruefErgebnisId(1), text));
    EXPECT_EQ(text, "vorher");

    PruefErgebnisId const id("9980");
    EXPECT_TRUE(texts.getFehlerText(est, vz, RegelId(1), id, text));
    EXPECT_EQ(text, "Feld mehrfach vorhanden.");
    EXPECT_EQ(id.code, 9980);
}

TEST_F(ServiceFactory, ASharedObjectInTheHomeFolderAnswers) {
    auto const& master = *getMasterDatenService();
    common::Formular formular;
    data::KennzahlMetaInformation meta;
    std::string xml;
    ASSERT_TRUE(master.istUnterstuetzt(est, vz));
    EXPECT_TRUE(master.getFormularZuFeldkennung(est, vz, "0700201", formular));
    EXPECT_EQ(formular.getVordruckName(), "V");
    EXPECT_TRUE(master.getKennzahlMetaInformationen(est, vz, "0700201", 2, 3, meta));
    // The name built by the shared object shows which numbers arrived: 2 and 3 from the master's
    // call. The service below takes one more number, and its 1 appears after the @ sign.
    EXPECT_EQ(meta.feldName, "0700201/2.3");
    EXPECT_TRUE(master.getPrintXML(est, vz, xml));
    EXPECT_EQ(xml, "<druck/>");

    std::unique_ptr<ZElKUfaVzDatenService> const daten(
        getUfaVzDatenService(est, {201142, "YYYYZZ"}));
    ASSERT_TRUE(daten);
    EXPECT_TRUE(daten->getKennzahlMetaInformationen("0700201", 1, 2, 3, meta));
    EXPECT_EQ(meta.feldName, "0700201@1/2.3");

    std::unique_ptr<IXPathMappingService> const pfade(getXPathMappingService(est, vz));
    ASSERT_TRUE(pfade);
    FeldSchluessel key;
    // The path is turned into a key and back again, so the key has to keep the index 4 of the
    // form.
    EXPECT_TRUE(pfade->getFeldSchluessel("/ESt[1]/V[4]/@Miete", key));
    EXPECT_EQ(pfade->getXPath(key), "/ESt[1]/V[4]/@Miete");
    EXPECT_FALSE(pfade->getFeldSchluessel("kein Pfad", key));
}

TEST_F(ServiceFactory, TheServicesOutliveTheHostsStaticObjects) {
    // The lambda captures nothing, so it converts to the plain function pointer that atexit takes.
    static constexpr auto kAsk = [] {
        Unterfallart const ufa(10);
        Veranlagungszeitraum const year(2011, "YYYY");
        std::unique_ptr<IXPathMappingService> const pfade(getXPathMappingService(ufa, year));
        std::string xml;
        // Operands of << are evaluated from left to right, so getPrintXML has filled xml before it
        // is printed. The two true answers appear as 11, and the output goes to the error stream
        // because that is what EXPECT_EXIT compares.
        std::cerr << getMasterDatenService()->existiertFeldkennung("0700201", ufa, year)
                  << getMasterDatenService()->getPrintXML(ufa, year, xml) << xml
                  << pfade->getXPath({0, "0700201", 2, 1}) << ';';
    };
    auto const askNowAndLastOfAll = [] {
        // Exit handlers and static objects are undone in reverse order. As kAsk is registered
        // before its first direct call, static objects first built during that call are already
        // destroyed when it runs again at exit. The second answer is right only if the services do
        // not depend on such objects.
        std::atexit(kAsk);
        kAsk();
        std::exit(0);
    };
    EXPECT_EXIT(askNowAndLastOfAll(), testing::ExitedWithCode(0),
                testing::Eq("11<druck/>/ESt[1]/V[2]/@Miete;11<druck/>/ESt[1]/V[2]/@Miete;"));
}

}  // namespace
}  // namespace zelk::service
