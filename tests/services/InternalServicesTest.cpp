/*
 * Tests the classes behind the public tax office services, and the check that decides whether a
 * sub-case supports check and print. It builds the implementation classes directly, once with the
 * local directory, once through an installed extension and once with an extension that yields no
 * service.
 */
#include <memory>

#include <gmock/gmock.h>

#include "services/Unterstuetzung.h"
#include "services/ZelkFinanzamtsDatenServiceImpl.h"
#include "tests/support/FakeFeldInfo.h"
#include "tests/support/LogCapture.h"

namespace zelk::service::impl {
namespace {

using testing::ElementsAre;

TEST(FinanzamtsLocal, OpensItsDirectoryBetweenItsOwnTraces) {
    test::LogCapture const log;
    // The log capture has to exist first, because the lines come from the constructor. The
    // directory's lines lie inside the service's own pair, so the directory is opened during
    // construction and not at the first question.
    ZelkFinanzamtsDatenServiceImplLocal const service;
    EXPECT_THAT(log.lines(),
                ElementsAre("enter ctor ZelkFinanzamtsDatenServiceImplLocal",
                            "enter ctor FinanzamtTabelle()", "leave ctor FinanzamtTabelle()",
                            "leave ctor ZelkFinanzamtsDatenServiceImplLocal"));
}

TEST(FinanzamtsPlugin, AnswersOnceItIsInstalled) {
    test::TempHome const home;
    test::LogCapture const log("warn");
    EXPECT_EQ(ZelkFinanzamtsDatenServiceImpl::create(), nullptr);

    test::FakePlugin plugin;
    // The arrow reaches the object inside the fake plug-in and offers a complete extension, not a
    // factory for a single service.
    plugin->biete([] { return std::make_unique<ZelkDataFinanzamtsDatenServiceErweiterungImpl>(); });
    plugin.installiere();
    std::unique_ptr<ZElKFinanzamtsDatenService> const service(
        ZelkFinanzamtsDatenServiceImpl::create());
    ASSERT_TRUE(service);
    EXPECT_TRUE(service->existiertFinanzamt(1010));
    EXPECT_THAT(log.lines(), ElementsAre("FinanzamtsDatenService konnte nicht gefunden werden."));
}

TEST(FinanzamtsPlugin, WithoutAServiceEveryAnswerIsEmpty) {
    struct Empty : ZElKFADatenServiceErweiterung {
        Empty() : ZElKErweiterung([] { return nullptr; }) {}
        MOCK_METHOD(void, release, (Service*), (noexcept, override));
    } erweiterung;
    // Even a null service is handed back exactly once. The expectation is set before the service
    // exists, and the service is declared later than the extension, so it is destroyed first and
    // its release is still counted.
    EXPECT_CALL(erweiterung, release(nullptr));
    test::LogCapture const log("warn");

    ZelkFinanzamtsDatenServiceImpl const service(&erweiterung);
    // Office 9198 serves as a marker: the failed lookups below have to leave it in place.
    common::Finanzamt amt(9198);
    EXPECT_FALSE(service.istGueltig());
    EXPECT_FALSE(service.existiertFinanzamt(1010));
    EXPECT_FALSE(service.getFinanzamt(1010, amt));
    EXPECT_FALSE(service.getNachfolger(1010, amt));
    EXPECT_EQ(amt.bufaNr, 9198);
    EXPECT_TRUE(service.getFinanzaemter(0).empty());
    EXPECT_TRUE(service.getFinanzaemter(0, 0).empty());
    EXPECT_THAT(log.lines(), ElementsAre("Service konnte nicht von Erweiterung geladen werden."));
}

TEST(CheckUndDruck, NeedsRulesFieldsAndATemplate) {
    test::TempHome const home;
    for (std::string const missing : {"rules", "fields", "template", "nothing"}) {
        test::FakePlugin plugin;
        if (missing != "rules") plugin.bieteRegeln();
        if (missing != "fields") bieteFelder(plugin, {});
        // The folder is shared by all four rounds and the files stay in it. The round without a
        // template therefore works only while each fake plug-in has a ufa of its own, which gives
        // it a file name of its own.
        if (missing != "template") home.write("printxml/2011_" + plugin.ufa.text + ".xml", "<a/>");
        plugin.installiere();
        EXPECT_EQ(istCheckUndDruckUnterstuetzt(plugin.ufa, plugin.vz), missing == "nothing")
            << missing;
    }
}

}  // namespace
}  // namespace zelk::service::impl
