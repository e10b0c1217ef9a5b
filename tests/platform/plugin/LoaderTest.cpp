#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>

#include <gmock/gmock.h>

#include <zelk/FeldSchluessel.h>
#include <zelk/plugin/ZElKErweiterungsManager.h>
#include <zelk/util/Files.h>

#include "tests/support/Library.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Sandbox.h"

namespace zelk {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

/// The name of the plug-in that serves a sub-case in 2011, as its service tells it.
std::string anbieterVon(std::int32_t ufa) {
    auto* erweiterung = ZElKErweiterungsManager::getInstanz()->findeXPathMappingServiceErweiterung(
        Unterfallart(ufa), Veranlagungszeitraum(2011, "YYYY"));
    if (erweiterung == nullptr) return "";
    auto* service = erweiterung->holeService();
    auto name = service->getXPath(FeldSchluessel());
    erweiterung->release(service);
    return name;
}

/// What the first use of the library has done. A process loads only once, so the tests share it.
struct Ladung {
    Ladung() {
        test::TempHome const home;
        std::filesystem::copy(PLUGIN_DIR, home / "plugins");
        // A plug-in need not fit in memory to be checked and loaded.
        std::filesystem::resize_file(home / "plugins/late.so", test::kTebibyte);
        auto const good = zelkutil::readBinaryFromFile(home / "plugins/good.so").value();
        home.write("plugins/cut.so", good.substr(0, good.size() / 8));
        home.write("plugins/empty.so", "");
        home.write("plugins/good.so.bak", good);
        home.write("plugins/old/good.so", good);
        home.write("good.so", good);

        test::LogCapture const log;
        {
            std::vector<std::jthread> threads;
            for (auto& name : anbieter) threads.emplace_back([&name] { name = anbieterVon(20); });
        }
        ordner = home / "plugins/";
        fehler = log.lines(logger::Level::Error);
        warnungen = log.lines(logger::Level::Warn);
    }

    std::array<std::string, 4> anbieter;  ///< as seen by threads that came at the same time
    std::string ordner;
    test::LogCapture::Lines fehler;
    test::LogCapture::Lines warnungen;
};

Ladung const& geladen() {
    static Ladung const ladung;
    return ladung;
}

TEST(PluginLoader, LoadsThePluginFolderAloneInNameOrder) {
    auto const& ordner = geladen().ordner;
    auto const& plugins = ZElKPluginManager::getInstanz()->getRegistriertePlugins();
    ASSERT_EQ(plugins.size(), 2U);
    EXPECT_EQ(plugins.back()->getName(), "late");

    auto const& good = *plugins.front();
    EXPECT_EQ(good.getName(), "good");
    EXPECT_EQ(good.getSharedLib()->getName(), ordner + "good.so");
    EXPECT_THAT(good.getLabels(),
                ElementsAre(testing::Field(&ZElKPlugin::LabelEintrag::label, "1.2")));
}

TEST(PluginLoader, LeavesOutABrokenFileWithOneErrorLine) {
    auto const zeile = [](std::string const& datei, auto const& grund) {
        return AllOf(HasSubstr(geladen().ordner + datei + " wurde nicht geladen: "), grund);
    };
    EXPECT_THAT(
        geladen().fehler,
        ElementsAre(zeile("cut.so", testing::_), zeile("empty.so", testing::_),
                    zeile("no_entry.so", EndsWith("Einstiegspunkt zelk_plugin_einstieg fehlt.")),
                    zeile("other_version.so", EndsWith("Schnittstellenversion 2 statt 1.")),
                    zeile("throws.so", EndsWith("Regeln fehlen")),
                    zeile("throws_int.so", EndsWith("Unbekannte Ausnahme.")),
                    zeile("unresolved.so", HasSubstr("nirgends"))));
    EXPECT_EQ(anbieterVon(30), "");
}

// The system's loader maps what the headers promise and dies of a bus error where it touches a page
// past the end of the file, so each folder is loaded in a process of its own.
TEST(PluginLoader, RefusesALibraryThatLacksWhatTheSystemWouldMap) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto const good = zelkutil::readBinaryFromFile(PLUGIN_DIR "/good.so").value();
    auto const halb = test::halfOfTheSegments(good);
    struct Case {
        char const* schaden;
        test::SectionTable abschnitte;
        std::size_t laenge;
    };
    for (auto const& fall : {
             Case{"halved, no section table", test::SectionTable::Gone, halb},
             Case{"halved, section table at 0", test::SectionTable::OffsetGone, halb},
             Case{"cut in the program headers", test::SectionTable::Gone, 100},
         }) {
        auto const ladeOrdner = [&] {
            test::TempHome const home;
            home.write("plugins/good.so", good);
            home.write("plugins/half.so",
                       test::withDamagedSectionTable(good, fall.abschnitte).substr(0, fall.laenge));
            test::LogCapture const log;
            for (auto const* plugin : ZElKPluginManager::getInstanz()->getRegistriertePlugins()) {
                std::cerr << plugin->getName() << '\n';
            }
            for (auto const& zeile : log.lines(logger::Level::Error)) std::cerr << zeile << '\n';
            std::exit(0);
        };
        EXPECT_EXIT(
            ladeOrdner(), testing::ExitedWithCode(0),
            testing::MatchesRegex("good\nPlugin [^\n]*/plugins/half\\.so wurde nicht "
                                  "geladen: Die Datei ist keine vollständige Bibliothek\\.\n"))
            << fall.schaden;
    }
}

TEST(PluginLoader, KeepsTheFirstOfTwoPlugins) {
    EXPECT_THAT(geladen().warnungen,
                ElementsAre("Plugin late: Die Erweiterung vom Typ 4 für Ufa 10 und Jahr 2011 wird "
                            "übergangen, Plugin good bietet sie bereits an."));
    EXPECT_EQ(anbieterVon(10), "good");
}

// The plug-in offers this sub-case only after it has asked the manager that is loading it.
TEST(PluginLoader, FirstUseWaitsForTheLoadingOnEveryThreadButTheLoadingOne) {
    EXPECT_THAT(geladen().anbieter, testing::Each("late"));
}

TEST(PluginLoader, PluginsOutliveTheStaticsOfTheHost) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto const beendeMitLetzterFrage = [] {
        std::atexit([] { std::_Exit(anbieterVon(10) == "good" ? 42 : 1); });
        geladen();
        std::exit(0);
    };
    EXPECT_EXIT(beendeMitLetzterFrage(), testing::ExitedWithCode(42), "");
}

}  // namespace
}  // namespace zelk
