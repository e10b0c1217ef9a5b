/*
 * Has the library load folders of real plug-in files, whole and damaged, and compares which
 * plug-ins are registered, which files are left out and what is logged. Loading happens once per
 * process, on the first use of a manager, so geladen() prepares the folder, triggers the load and
 * keeps its log for the tests that share it. These must call geladen() before they ask a manager
 * themselves. Tests that need another folder run in a child process, which reports through its
 * error output and exit code.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>

#include <gmock/gmock.h>

#include <zelk/FeldSchluessel.h>
#include <zelk/plugin/ZElKErweiterungsManager.h>
#include <zelk/util/Files.h>
#include <zelk/util/Latin9.h>

#include "tests/support/FakePlugin.h"
#include "tests/support/Library.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Sandbox.h"

namespace zelk {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::Field;
using testing::HasSubstr;
using testing::StartsWith;

/// The name of the plug-in that serves a sub-case in 2011, as its service tells it.
std::string anbieterVon(std::int32_t ufa) {
    auto* erweiterung = ZElKErweiterungsManager::getInstanz()->findeXPathMappingServiceErweiterung(
        Unterfallart(ufa), Veranlagungszeitraum(2011, "YYYY"));
    // Nobody serves the sub-case; the empty string cannot be mistaken for a plug-in, as each of
    // them answers its name.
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
        // Keeps only the first eighth: of 16000 bytes, 2000 remain.
        home.write("plugins/cut.so", good.substr(0, good.size() / 8));
        home.write("plugins/empty.so", "");
        home.write("plugins/foreign.so", test::forOtherMachine(good, test::OtherMachine::Class32));
        home.write("plugins/odd.so",
                   test::withContradiction(good, test::Contradiction::DynamicOutsideEverySegment));
        std::filesystem::create_symlink(home / "nowhere", home / "plugins/dangling.so");
        // This copy and the next two must be passed over in silence: one has another ending, one
        // lies in a subfolder and one outside the plug-in folder. None of them may show up as a
        // plug-in or as an error.
        home.write("plugins/good.so.bak", good);
        home.write("plugins/old/good.so", good);
        home.write("good.so", good);

        // Made before the first use of the manager, or the lines of the loading would be missed.
        // The folder has to be complete by now as well.
        test::LogCapture const log;
        {
            // The threads are joined where this block ends, so the log and the answers are read
            // only after all four are done. Each thread writes to its own element and needs no
            // lock.
            std::vector<std::jthread> threads;
            for (auto& name : anbieter) threads.emplace_back([&name] { name = anbieterVon(20); });
        }
        ordner = home / "plugins/";
        fehler = log.lines(logger::Level::Error);
        warnungen = log.lines(logger::Level::Warn);
    }

    std::array<std::string, 4> anbieter;  ///< as seen by threads that came at the same time
    // Ends in a slash, so that a file name can be appended as it is.
    std::string ordner;
    test::LogCapture::Lines fehler;
    test::LogCapture::Lines warnungen;
};

Ladung const& geladen() {
    // Initialised by the first call, whichever test makes it, so a test also works when it is run
    // alone.
    static Ladung const ladung;
    return ladung;
}

TEST(PluginLoader, LoadsThePluginFolderAloneInNameOrder) {
    auto const& ordner = geladen().ordner;
    auto const& plugins = ZElKPluginManager::getInstanz()->getRegistriertePlugins();
    // Stops the test here on another count, since front() and back() need a list that is not
    // empty.
    ASSERT_EQ(plugins.size(), 2U);
    EXPECT_EQ(plugins.back()->getName(), "late");

    auto const& good = *plugins.front();
    EXPECT_EQ(good.getName(), "good");
    EXPECT_EQ(good.getSharedLib()->getName(), ordner + "good.so");
    EXPECT_THAT(good.getLabels(),
                ElementsAre(testing::Field(&ZElKPlugin::LabelEintrag::label, "1.2")));
}

TEST(PluginLoader, LeavesOutABrokenFileWithOneErrorLineAndRemembersWhy) {
    auto const zeile = [](std::string const& datei, auto const& grund) {
        return AllOf(HasSubstr(geladen().ordner + datei + " wurde nicht geladen: "), grund);
    };
    // Exactly one line for each file, in the order of the names. "throws.so" comes before
    // "throws_int.so", because the dot sorts before the underscore.
    EXPECT_THAT(
        geladen().fehler,
        ElementsAre(zeile("cut.so", testing::_), zeile("dangling.so", testing::_),
                    zeile("empty.so", testing::_), zeile("foreign.so", testing::_),
                    zeile("no_entry.so", EndsWith("Einstiegspunkt zelk_plugin_einstieg fehlt.")),
                    zeile("odd.so", testing::_),
                    zeile("other_version.so", EndsWith("Schnittstellenversion 2 statt 1.")),
                    zeile("throws.so", EndsWith("Regeln fehlen")),
                    zeile("throws_int.so", EndsWith("Unbekannte Ausnahme.")),
                    zeile("unresolved.so", HasSubstr("nirgends"))));
    // throws.so and throws_int.so offer sub-case 30 before they throw. The offer must vanish with
    // the plug-in, or this lookup would find it.
    EXPECT_EQ(anbieterVon(30), "");

    using enum AusgelassenePluginDatei::Grund;
    // The manager remembers the same files in the same order as the log. Its texts with umlauts
    // are compared in Latin-9, while the log lines are compared with plain literals.
    auto const datei = [](std::string const& name, AusgelassenePluginDatei::Grund grund,
                          auto const& text) {
        return AllOf(Field(&AusgelassenePluginDatei::datei, geladen().ordner + name),
                     Field(&AusgelassenePluginDatei::grund, grund),
                     Field(&AusgelassenePluginDatei::text, text));
    };
    EXPECT_THAT(
        ZElKPluginManager::getInstanz()->getAusgelasseneDateien(),
        ElementsAre(
            datei("cut.so", Unvollstaendig, "Die Datei ist keine vollständige Bibliothek."_latin9),
            datei("dangling.so", Unlesbar, "Die Datei ist nicht lesbar."),
            datei("empty.so", Unvollstaendig, testing::_),
            datei("foreign.so", FremdeMaschine,
                  "Die Datei ist eine Bibliothek für eine andere Maschine."_latin9),
            datei("no_entry.so", OhneEinstiegspunkt,
                  "Der Einstiegspunkt zelk_plugin_einstieg fehlt."),
            datei("odd.so", Widerspruechlich,
                  "Die Kopfdaten der Bibliothek widersprechen sich (PT_DYNAMIC)."),
            datei("other_version.so", FremdeSchnittstelle, "Schnittstellenversion 2 statt 1."),
            datei("throws.so", RegistrierungGescheitert, "Regeln fehlen"),
            datei("throws_int.so", RegistrierungGescheitert, "Unbekannte Ausnahme."),
            datei("unresolved.so", VomSystemAbgelehnt, HasSubstr("nirgends"))));
}

// A folder that does not exist holds no plug-in; one that cannot be read is named.
TEST(PluginLoader, RemembersAPluginFolderThatCannotBeRead) {
    // In this style the child starts the program anew and runs only this test, so nothing is
    // loaded yet. A plain fork would inherit whatever an earlier test has loaded.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto const ladeOrdner = [] {
        test::TempHome const home;
        // A plain file in the place of the folder: it exists but cannot be listed.
        home.write("plugins", "no folder");
        test::LogCapture const log;
        for (auto const& datei : ZElKPluginManager::getInstanz()->getAusgelasseneDateien()) {
            bool const ordner = datei.grund == AusgelassenePluginDatei::Grund::OrdnerUnlesbar;
            // Cuts off the home folder, whose path is not known beforehand, so that "/plugins"
            // remains for the pattern below.
            std::cerr << datei.datei.substr(home.path().string().size())
                      << (ordner ? " Ordner " : " Datei ") << datei.text << '\n';
        }
        for (auto const& zeile : log.lines(logger::Level::Error)) std::cerr << zeile << '\n';
        // The statement of a death test has to end the process; returning from it would count as a
        // failure.
        std::exit(0);
    };
    // The pattern must match the whole output, so a second entry or a further error line fails the
    // test.
    EXPECT_EXIT(ladeOrdner(), testing::ExitedWithCode(0),
                testing::MatchesRegex("/plugins Ordner Der Ordner ist nicht lesbar\\.\n"
                                      "Der Plugin-Ordner [^\n]*/plugins wurde nicht gelesen: Der "
                                      "Ordner ist nicht lesbar\\.\n"));
}

std::string const& goodPlugin() {
    // Read once and kept for the whole run, so that references to it, such as the one in Case
    // below, stay valid.
    static auto const good = zelkutil::readBinaryFromFile(PLUGIN_DIR "/good.so").value();
    return good;
}

/// The good plug-in, linked with a SysV hash table alone.
std::string const& sysvPlugin() {
    static auto const sysv = zelkutil::readBinaryFromFile(SYSV_PLUGIN_DIR "/good.so").value();
    return sysv;
}

/// Loads a folder of the good plug-in and a damaged copy in a process of its own, since the
/// system's loader may die of the copy, and expects the copy alone to be left out for `grund`.
void erwarteAbgelehnt(std::string const& kopie, std::string const& grund) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto const ladeOrdner = [&] {
        test::TempHome const home;
        // good.so sorts before kopie.so, so the sound plug-in is loaded first and its name heads
        // the output.
        home.write("plugins/good.so", goodPlugin());
        home.write("plugins/kopie.so", kopie);
        test::LogCapture const log;
        for (auto const* plugin : ZElKPluginManager::getInstanz()->getRegistriertePlugins()) {
            std::cerr << plugin->getName() << '\n';
        }
        for (auto const& zeile : log.lines(logger::Level::Error)) std::cerr << zeile << '\n';
        std::exit(0);
    };
    // Two lines are allowed: "good" and the error about the copy. A copy that was loaded would add
    // a name, and a second complaint would add an error line.
    auto const zeilen = [](std::string const& text) { return std::ranges::count(text, '\n'); };
    EXPECT_EXIT(ladeOrdner(), testing::ExitedWithCode(0),
                AllOf(StartsWith("good\nPlugin "), testing::ResultOf(zeilen, 2),
                      EndsWith("/plugins/kopie.so wurde nicht geladen: " + grund + '\n')));
}

// The system's loader maps what the headers promise and dies of a bus error where it touches a page
// past the end of the file.
TEST(PluginLoader, RefusesALibraryThatLacksWhatTheSystemWouldMap) {
    auto const& good = goodPlugin();
    auto const halb = test::halfOfTheSegments(good);
    struct Case {
        char const* schaden;
        test::SectionTable abschnitte;
        // Bytes kept from the start of the file. The section table is damaged before the cut, so a
        // check that relies on that table alone cannot notice the missing rest.
        std::size_t laenge;
    };
    for (auto const& fall : {
             Case{"halved, no section table", test::SectionTable::Gone, halb},
             Case{"halved, section table at 0", test::SectionTable::OffsetGone, halb},
             Case{"cut in the program headers", test::SectionTable::Gone, 100},
             Case{"cut before its last segment, no section table", test::SectionTable::Gone,
                  test::startOfTheLastSegment(good) - 1},
         }) {
        SCOPED_TRACE(fall.schaden);
        erwarteAbgelehnt(
            test::withDamagedSectionTable(good, fall.abschnitte).substr(0, fall.laenge),
            "Die Datei ist keine vollständige Bibliothek.");
    }
}

// Each of these killed the process that loaded it, or would once the loader reads what they point
// to, before the checks.
TEST(PluginLoader, RefusesALibraryWhoseHeadersContradictEachOther) {
    using enum test::Contradiction;
    // The library is a reference to one of the two kept strings. Cases about DT_HASH name the SysV
    // build, because they need that kind of hash table to damage; the others use the good plug-in
    // by default.
    struct Case {
        test::Contradiction widerspruch;
        char const* kopf;
        std::string const& bibliothek = goodPlugin();
    };
    // The second value is the header that the message must name, which is not always the damaged
    // one: a needed name outside the strings is reported as DT_STRTAB, and a read-only data
    // segment as PT_DYNAMIC.
    for (auto const& [widerspruch, kopf, bibliothek] : {
             Case{DynamicOutsideEverySegment, "PT_DYNAMIC"},
             Case{RelroOfHalfTheAddressSpace, "PT_GNU_RELRO"},
             Case{MoreFileThanMemory, "PT_LOAD"},
             Case{EndWraps, "PT_LOAD"},
             Case{OverlappingSegments, "PT_LOAD"},
             Case{DynamicWithoutEnd, "PT_DYNAMIC"},
             Case{RelocationsWithoutEntrySize, "PT_DYNAMIC"},
             Case{NeededNameOutsideTheStrings, "DT_STRTAB"},
             Case{InitialisersOutsideEverySegment, "DT_INIT_ARRAY"},
             Case{ProgramHeadersElsewhere, "PT_PHDR"},
             Case{ThreadDataAboveItsBlock, "PT_TLS"},
             Case{PropertiesOutsideEverySegment, "PT_GNU_PROPERTY"},
             Case{UnwindTableOutsideEverySegment, "PT_GNU_EH_FRAME"},
             Case{SymbolTableLost, "DT_SYMTAB"},
             Case{MoreRelativeThanRelocations, "DT_RELACOUNT"},
             Case{InitialisersOffTheirAlignment, "DT_INIT_ARRAY"},
             Case{DataSegmentReadOnly, "PT_DYNAMIC"},
             Case{GnuFilterOfThreeWords, "DT_GNU_HASH"},
             Case{FirstRelativeOfAnotherType, "DT_RELACOUNT"},
             Case{RelocationsFewerThanTheirRelativeCount, "DT_RELACOUNT"},
             Case{PltRelocationsWithoutAddends, "PT_DYNAMIC"},
             Case{LaterRelocationSizeOfAnotherSize, "PT_DYNAMIC"},
             Case{SysvBucketsPastTheirSegment, "DT_HASH", sysvPlugin()},
             Case{SysvChainsPastTheirSegment, "DT_HASH", sysvPlugin()},
             Case{SysvBucketsPastTheChains, "DT_HASH", sysvPlugin()},
             Case{GnuBucketsPastTheChains, "DT_GNU_HASH"},
             Case{GnuBucketBeforeItsFirstSymbol, "DT_GNU_HASH"},
             Case{GnuChainWithoutEnd, "DT_GNU_HASH"},
             Case{SymbolsPastTheirSegment, "DT_SYMTAB"},
             Case{VersionsPastTheirSegment, "DT_VERSYM"},
             Case{VersionNameOutsideTheStrings, "DT_VERNEED"},
             Case{VersionNeedOfAFileNotNeeded, "DT_VERNEED"},
         }) {
        // Several cases expect the same header, so the number of the enumerator tells which one
        // failed.
        SCOPED_TRACE(static_cast<int>(widerspruch));
        erwarteAbgelehnt(
            test::withContradiction(bibliothek, widerspruch),
            "Die Kopfdaten der Bibliothek widersprechen sich (" + std::string(kopf) + ").");
    }
}

TEST(PluginLoader, KeepsTheFirstOfTwoPluginsAndRemembersTheOther) {
    // Both plug-ins offer sub-case 10 for 2011. good is loaded first and keeps it; late loses only
    // this offer and still serves sub-case 20.
    EXPECT_THAT(geladen().warnungen,
                ElementsAre("Plugin late: Die Erweiterung vom Typ 4 für Ufa 10 und Jahr 2011 wird "
                            "übergangen, Plugin good bietet sie bereits an."));
    EXPECT_EQ(anbieterVon(10), "good");

    auto* const erweiterungen = ZElKErweiterungsManager::getInstanz();
    auto const uebergangen = [](std::string const& plugin, std::string const& datei) {
        return AllOf(Field(&UebergangeneErweiterung::typ, tag_erweiterung_typ::XPathMapping),
                     Field(&UebergangeneErweiterung::unterfallart, Unterfallart(10)),
                     Field(&UebergangeneErweiterung::jahr, 2011),
                     Field(&UebergangeneErweiterung::plugin, plugin),
                     Field(&UebergangeneErweiterung::datei, datei),
                     Field(&UebergangeneErweiterung::vorrangPlugin, "good"),
                     Field(&UebergangeneErweiterung::vorrangDatei, geladen().ordner + "good.so"));
    };
    EXPECT_THAT(erweiterungen->getUebergangeneErweiterungen(),
                ElementsAre(uebergangen("late", geladen().ordner + "late.so")));

    // Made in code, so it has no file and is remembered with an empty one. Its factory yields no
    // service, so the last question could not be answered if this offer had replaced that of good.
    test::FakePlugin imCode(Unterfallart(10), 2011, "imCode");
    imCode.biete([] { return std::unique_ptr<service::IXPathMappingService>(); });
    imCode.installiere();
    EXPECT_THAT(
        erweiterungen->getUebergangeneErweiterungen(),
        ElementsAre(uebergangen("late", geladen().ordner + "late.so"), uebergangen("imCode", "")));
    EXPECT_EQ(anbieterVon(10), "good");
}

// The plug-in offers this sub-case only after it has asked the manager that is loading it.
TEST(PluginLoader, FirstUseWaitsForTheLoadingOnEveryThreadButTheLoadingOne) {
    // A thread let through too early would have got an empty string, as late offers sub-case 20
    // last. A loading thread that waited for itself would never have come back.
    EXPECT_THAT(geladen().anbieter, testing::Each("late"));
}

TEST(PluginLoader, PluginsOutliveTheStaticsOfTheHost) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto const beendeMitLetzterFrage = [] {
        // Registered before the loading, because exit runs handlers and the destructors of statics
        // in reverse order: this question is then asked after the statics made by the loading are
        // gone. _Exit ends the process at once with 42 or 1, so the 0 given to exit below would
        // only be seen if the handler had not run.
        std::atexit([] { std::_Exit(anbieterVon(10) == "good" ? 42 : 1); });
        geladen();
        std::exit(0);
    };
    EXPECT_EXIT(beendeMitLetzterFrage(), testing::ExitedWithCode(42), "");
}

}  // namespace
}  // namespace zelk
