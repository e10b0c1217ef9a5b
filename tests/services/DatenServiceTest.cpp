/*
 * Tests the data service bound to one sub-case and period, the master service that takes both with
 * each question, and the directory of tax offices they share. The fixture installs a fake plug-in
 * with two fields before each test body runs. Its FakeFeldInfo counts how many services were
 * handed out and how many are still open, and it can be made to throw, so the tests can check that
 * borrowed services go back on every path.
 */
#include <memory>
#include <stdexcept>

#include <gmock/gmock.h>

#include <zelk/service/ZElKServiceFactory.h>

#include "tests/support/FakeFeldInfo.h"
#include "tests/support/LogCapture.h"

namespace zelk::service {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;

// Members are built in the order they are declared: info needs plugin, and the constructor body
// installs the plug-in only after both fields have been offered.
struct DatenService : testing::Test {
    DatenService() { plugin.installiere(); }

    [[nodiscard]] auto create(Veranlagungszeitraum const& vz) const {
        return std::unique_ptr<ZElKUfaVzDatenService>(getUfaVzDatenService(plugin.ufa, vz));
    }

    test::TempHome home;
    test::FakePlugin plugin;
    // The reference stays in use after installation: tests set beiFrage through it and read the
    // counters ausgegeben and offen.
    test::FakeFeldInfo& info =
        bieteFelder(plugin, {{.name = "0700103", .vordruck = "V", .maxLaenge = 25, .maxLfNr = 7},
                             {.name = "0100402", .auswahl = {"ev", "rk"}}});
    Veranlagungszeitraum const march{201103, "YYYYMM"};
    common::Formular formular;
    data::KennzahlMetaInformation meta;
};

TEST_F(DatenService, AsksThePluginAboutItsOwnSubCaseAndPeriod) {
    auto const service = create(march);
    ASSERT_TRUE(service);

    EXPECT_TRUE(service->existertFeldkennung("0700103"));
    EXPECT_FALSE(service->existertFeldkennung("0700104"));
    // The second field names no vordruck of its own, and its form is expected under the name ESt1A
    // at the end of the order.
    EXPECT_EQ(service->getFormularReihenfolge().back().getVordruckName(), "ESt1A");
    ASSERT_TRUE(service->getFormularZuFeldkennung("0700103", formular));
    EXPECT_EQ(formular.getMaxLfNrVordruck(), 7U);

    // Of the three numbers, 2 comes back as the running number of the form and 3 as the line
    // index. The length 25 is the maxLaenge given to this field in the fixture.
    ASSERT_TRUE(service->getKennzahlMetaInformationen("0700103", 1, 2, 3, meta));
    EXPECT_EQ(std::tie(meta.unterfallart, meta.veranlagungszeitraum), std::tie(plugin.ufa, march));
    EXPECT_EQ(std::tuple(meta.lfdNrVordruck, meta.zeilenindex, meta.maxLaenge),
              std::tuple(2U, 3U, 25));

    std::list<data::AuswahllistenInformation> listen;
    // A field without choices answers false and must add nothing to the list, because the same
    // list is passed again and then has to hold the entry of 0100402 alone.
    EXPECT_FALSE(service->getAuswahllistenInformationen("0700103", listen));
    EXPECT_TRUE(service->getAuswahllistenInformationen("0100402", listen));
    EXPECT_EQ(AuswahllistenHelper::getAuswahllistenInfoAsPsl(listen), "0100402:ev|rk");

    std::string xml;
    // The period is March 2011, yet the expected name carries just the year, so the template is
    // stored under that name.
    home.write("printxml/2011_" + plugin.ufa.text + ".xml", "<druck/>");
    EXPECT_EQ(service->getPrintXMLName(), "2011_" + plugin.ufa.text + ".xml");
    EXPECT_TRUE(service->getPrintXML(xml));
    EXPECT_EQ(xml, "<druck/>");
}

TEST_F(DatenService, TracesBeforeItAsksAndHandsTheServiceBack) {
    // From here on the plug-in throws whenever it is asked, so the failure happens in the middle
    // of a question and not while the service is being made.
    info.beiFrage = [](auto const&) { throw std::runtime_error("kaputt"); };
    test::LogCapture const log;

    // The service is a temporary, so it is destroyed while the exception leaves the expression.
    // That is why the destructor's traces are already in the log and offen is back to 0 below.
    EXPECT_THROW(create(march)->getFormularZuFeldkennung("0700103", formular), std::runtime_error);
    EXPECT_EQ(info.ausgegeben, 1);
    EXPECT_EQ(info.offen, 0);

    // The traces of constructor and destructor end in the object's address, which differs from run
    // to run, so they are matched by pattern.
    auto const object = [](std::string const& trace) {
        return MatchesRegex(trace + " ZElKUfaVzDatenService\\(0x[0-9a-f]+\\)");
    };
    EXPECT_THAT(
        log.lines("zelk.data.ZElKUfaVzDatenService"),
        ElementsAre(object("enter ctor"), object("leave ctor"), "enter getFormularZuFeldkennung",
                    "leave getFormularZuFeldkennung", object("enter dtor"), object("leave dtor")));
}

TEST_F(DatenService, SaysWhyItCannotBeMade) {
    test::FakePlugin broken(Unterfallart(10), 2011);
    broken.biete([] { return std::unique_ptr<FeldInfoDatenService>(); });
    broken.installiere();
    test::LogCapture const log("error");

    // No plug-in covers 2012, so this fails at the search. The next call finds the plug-in for
    // 2011 but gets a null service from it, and the log has to name a different reason.
    EXPECT_EQ(getUfaVzDatenService(broken.ufa, {2012, "YYYY"}), nullptr);
    EXPECT_EQ(getUfaVzDatenService(broken.ufa, broken.vz), nullptr);
    EXPECT_THAT(log.lines("zelk.service.ZElKUfaVzDatenService::create"),
                ElementsAre("FeldInfoServiceErweiterung für 10, 2012 konnte nicht gefunden werden.",
                            "DatenService für 10,2011 konnte nicht instanziert werden. Grund="
                            "Ungültiger Zustand: Service konnte nicht aus Plugin geladen werden!"));
    // The constructor throws where the getter returns null, so code that builds the service
    // directly has to expect an exception.
    EXPECT_THROW(ZElKUfaVzDatenService(broken.ufa, broken.vz, nullptr), exception::ZelkException);
}

TEST_F(DatenService, TheMasterServiceBorrowsOneForEachQuestion) {
    auto const& master = *getMasterDatenService();
    EXPECT_TRUE(master.istUnterstuetzt(plugin.ufa, march));
    EXPECT_TRUE(master.existiertFeldkennung("0700103", plugin.ufa, march));
    EXPECT_EQ(master.getFormularReihenfolge(plugin.ufa, march).size(), 2U);
    EXPECT_TRUE(master.getFormularZuFeldkennung(plugin.ufa, march, "0700103", formular));
    EXPECT_EQ(formular.getVordruckName(), "V");
    // The master takes two numbers here, not three: 2 is the running number of the form and 3 the
    // line index.
    EXPECT_TRUE(master.getKennzahlMetaInformationen(plugin.ufa, march, "0700103", 2, 3, meta));
    EXPECT_EQ(std::pair(meta.lfdNrVordruck, meta.zeilenindex), std::pair(2U, 3U));

    info.beiFrage = [](auto const&) { throw std::runtime_error("kaputt"); };
    EXPECT_THROW(master.getFormularZuFeldkennung(plugin.ufa, march, "", formular),
                 std::runtime_error);
    // The master was called six times, but five services were handed out, which fits
    // istUnterstuetzt answering without one. The throwing call is among the five, and offen at 0
    // shows that its service went back too.
    EXPECT_EQ(info.ausgegeben, 5);
    EXPECT_EQ(info.offen, 0);
}

TEST_F(DatenService, TheMasterServiceWarnsWithoutAPlugin) {
    auto const& master = *getMasterDatenService();
    Veranlagungszeitraum const vz(2012, "YYYY");
    test::LogCapture const log("warn");

    // Asking whether a period is supported is an ordinary question and leaves no warning. The four
    // calls after it leave one each, in the order they are made.
    EXPECT_FALSE(master.istUnterstuetzt(plugin.ufa, vz));
    EXPECT_FALSE(master.getFormularZuFeldkennung(plugin.ufa, vz, "0700103", formular));
    EXPECT_TRUE(master.getFormularReihenfolge(plugin.ufa, vz).empty());
    EXPECT_FALSE(master.existiertFeldkennung("0700103", plugin.ufa, vz));
    EXPECT_FALSE(master.getKennzahlMetaInformationen(plugin.ufa, vz, "0700103", 1, 1, meta));

    std::string const missing = "Erweiterung für angeforderte Daten nicht verfügbar!";
    EXPECT_THAT(
        log.lines(logger::Level::Warn),
        ElementsAre("getFormularZuFeldkennung():" + missing, "getFormularReihenfolge(): " + missing,
                    "existiertFeldkennung(): " + missing,
                    "getKennzahlMetaInformationen(): " + missing));
}

TEST_F(DatenService, EveryServiceAnswersFromTheSameDirectoryOfOffices) {
    // The lambda is generic so that the same checks run against all three services, whichever
    // class they have.
    auto const expectOffices = [](auto const& service) {
        common::Finanzamt amt;
        EXPECT_TRUE(service.existiertFinanzamt(1010));
        EXPECT_FALSE(service.existiertFinanzamt(1));
        EXPECT_TRUE(service.getFinanzamt(1010, amt));
        EXPECT_EQ(amt.bufaNr, 1010);
        // A failed lookup also clears the result: amt still held office 1010 from the successful
        // call and has to be empty afterwards.
        EXPECT_FALSE(service.getFinanzamt(1, amt));
        EXPECT_TRUE(amt.leer);
    };
    expectOffices(*getFinanzamtsDatenService());
    expectOffices(*getMasterDatenService());
    expectOffices(*create(march));

    auto const all = getMasterDatenService()->getFinanzaemter();
    EXPECT_THAT(all, testing::Contains(testing::Field(&common::Finanzamt::bufaNr, 9259)));
    // The arguments 0, 0 do not narrow the list, so its size has to equal that of the master's
    // full list.
    EXPECT_EQ(getFinanzamtsDatenService()->getFinanzaemter(0, 0).size(), all.size());
}

}  // namespace
}  // namespace zelk::service
