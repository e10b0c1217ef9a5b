/*
 * Builds small installations in a temporary home folder and checks what the library reports about
 * them: the inventory of components, the highest versions and the log of the system check.
 * Libraries, templates and plug-ins are written to the folder or registered in memory, then a
 * query is made and its text, exception or log lines are compared. Queries start from a numbered
 * list of component names and fail if no listed component is found. Tests that read the log create
 * the capture after the setup, so it holds just the lines of the calls under test.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include <gmock/gmock.h>

#include <zelk/util/Files.h>
#include <zelk/zelk.h>

#include "tests/support/FakePlugin.h"
#include "tests/support/Library.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Sandbox.h"

// As a host may have it, which must leave both of these names unambiguous.
using namespace zelk;
using Liste = zelkbasis::zelk::data::ZelkBinaryListId;
static_assert(std::is_class_v<zelkbasis::BICPruefer>);

namespace {

namespace fs = std::filesystem;
using logger::Level;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::MatchesRegex;
using testing::Not;
using zelkutil::Einstellung;
using Names = std::vector<std::string>;
using Version = SharedLibVersioninfoType;

constexpr char kKeineKomponenten[] =
    "Die Versionsinformationen der ZElK-Kernkomponenten konnten nicht ausgelesen werden.";
// Log lines are compared as a whole, so the blanks at the end belong to the text.
constexpr char kErfolg[] = " ######## Ergebnis : Es ist kein Fehler aufgetreten.    ";
constexpr char kLabelTitel[] = " 7. ZElK Label Informationen               ";

Names listed(Liste id) {
    // The caller owns the list. An unknown id gives a null pointer, so this helper is for the
    // lists 0 to 2.
    return std::unique_ptr<PipeSeparatedList>(getBinaryListOfZelk(id))->getVector();
}

Names inventory(Liste id, Unterfallart const* ufa = nullptr,
                Veranlagungszeitraum const* vz = nullptr) {
    Names names;
    for (auto const& entry : getSharedLibVersionInfo(id, ufa, vz)) names.push_back(entry.name);
    return names;
}

/// Finds a run of lines in the log.
auto hasLines(Names lines) {
    // The lines have to follow each other directly and in this order; other lines may stand before
    // and after. The matcher owns its copy, as it outlives the call that made it.
    return testing::Truly([lines = std::move(lines)](Names const& log) {
        return std::search(log.begin(), log.end(), lines.begin(), lines.end()) != log.end();
    });
}

TEST(Komponenten, AreListedByNumber) {
    auto const alle = listed(Liste{0});
    auto const kern = listed(Liste{1});
    auto const erweitert = listed(Liste{2});
    ASSERT_EQ(alle.size(), 50U);
    // The core list is the slice from 17 to 25 of the full one, and the extended list adds the
    // entry at 26. Inserting a name further up shifts both.
    EXPECT_EQ(kern, Names(alle.begin() + 17, alle.begin() + 26));
    EXPECT_EQ(erweitert, Names(alle.begin() + 17, alle.begin() + 27));
    EXPECT_EQ(getListOfZelkMandatory()[0], kern.front());
    // The mark that ends the array, which PipeSeparatedList also stops at.
    EXPECT_EQ(getListOfZelkMandatory()[1], "ENDE");

    test::LogCapture const log;
    EXPECT_EQ(getBinaryListOfZelk(Liste{3}), nullptr);
    EXPECT_THAT(log.lines(), ElementsAre("enter getBinaryListOfZelk(\"3\")",
                                         "Liste 'ZELK_BINARY_LIST_3' nicht bekannt.",
                                         "leave getBinaryListOfZelk(\"3\")"));
}

TEST(Komponenten, NameDecidesTheKind) {
    auto const pflicht = zelkutil::toupper(*getListOfZelkMandatory());
    struct Case {
        std::string text;
        std::string name;
        Version::Kind kind;
    };
    // A version number inside or behind the name is cut out: "LibA_1.2.1.DYLIB" becomes
    // "LibA_1.DYLIB". The kind is decided from the full text, so the mandatory name with ".1"
    // behind it is a Library although the shortened name equals the mandatory one. A library needs
    // "lib" in front and something between it and the ending, in either case.
    for (auto const& [text, name, kind] : {
             Case{pflicht, pflicht, Version::Mandatory},
             Case{pflicht + ".1", pflicht, Version::Library},
             Case{"LibA_1.2.1.DYLIB", "LibA_1.DYLIB", Version::Library},
             Case{"libx.dylib.bak", "libx.dylib", Version::Library},
             Case{"lib.dylib", "lib.dylib", Version::Other},
             Case{"libx_dylib", "libx_dylib", Version::Other},
             Case{"mylibx.dylib", "mylibx.dylib", Version::Other},
         }) {
        Version version;
        version.setName(text);
        EXPECT_EQ(version.name, name);
        EXPECT_EQ(version.kind, kind) << text;
    }
}

TEST(Bibliotheksversion, FillsExactlyTheCallersBuffer) {
    for (auto const& [getter, size] : {std::pair(&getZelkSharedLibProductversion, 16U),
                                       std::pair(&getZelkSharedLibFileversion, 15U)}) {
        // Has one byte more than the getter may fill. Afterwards that byte must still be "#", with
        // the closing zero right before it, so the text has exactly size - 1 characters: 15 for
        // the product version and 14 for the file version.
        std::string buffer(size + 1, '#');
        getter(buffer.data());
        EXPECT_EQ(buffer.substr(size - 1), std::string("\0#", 2));
        buffer.resize(size - 1);
        EXPECT_THAT(buffer, MatchesRegex("([0-9]+, ){3}[0-9]+"));
        EXPECT_EQ(ZElKVersion(buffer), ZElKVersion(PROJECT_VERSION));
        // A null buffer has to be accepted.
        getter(nullptr);
    }
}

TEST(SystemCheck, ReportsTheBuildTreeAsItIs) {
    unsetenv("ZELK_HOME");
    test::LogCapture const log("error");
    EXPECT_EQ(basis::makeSystemCheck(false), ZELK_OK);

    for (std::string const library : {"basis", "plugin", "util"}) {
        EXPECT_THAT(log.lines(), Contains("     Datei: libzelk" + library +
                                          ".so." LIBRARY_VERSION ", Fileversion: " PROJECT_VERSION
                                          ", Produktversion: " PROJECT_VERSION));
    }
    EXPECT_THAT(log.lines(), Contains(MatchesRegex(" +Anzahl Prozessoren +: +[1-9][0-9]*")));
    EXPECT_THAT(log.lines(), Contains(kErfolg));
    EXPECT_THAT(log.lines(), Not(Contains(kLabelTitel)));
}

// Gives each test a home folder of its own and the bytes of a library with known versions.
// Installing a component means writing a file there, and home is declared first so that it exists
// before the component lists are read.
struct Installation : testing::Test {
    /// Its product version is 17.2.0.4, its file version 3.1.
    void installLibrary(std::string const& name) const { home.write(name, library); }
    void installPlugin() const {
        home.write("plugins/gewerbe.so", zelkutil::readBinaryFromFile(DIAGNOSTICS_PLUGIN).value());
    }
    void installTemplate(std::string const& name, std::string attributes = "") const {
        // Pads the attributes with blanks to 1024 bytes; longer ones would be cut there.
        attributes.resize(1024, ' ');
        home.write("printxml/" + name, attributes);
    }
    void link(std::string const& name, std::string const& target) const {
        fs::create_symlink(target, home / name);
    }

    test::TempHome home;
    std::string const library = zelkutil::readBinaryFromFile(STAMPED_LIBRARY).value();
    Names const alle = listed(data::ZELK_BINARY_LIST_ALLE);
    Names const kern = listed(data::ZELK_BINARY_LIST_KERN);
};

TEST_F(Installation, ReportsEveryKindOfComponentInOrder) {
    auto const pflicht = zelkutil::toupper(kern[0]);
    installLibrary(pflicht);
    installLibrary("LIBZELKUTIL.dylib");
    installLibrary("libzelkbasis.dylib");
    installLibrary("libunlisted.dylib");
    installPlugin();
    installTemplate("2011_ä.xml", R"(produktversion="5.1" dateiversion="6.2")");
    test::FakePlugin(Unterfallart(10), 2011, "Zusatz").installiere();
    // Adds no entry of its own: without the ".2" its name is that of a library already installed
    // above.
    test::FakePlugin(Unterfallart(11), 2011, "libzelkbasis.2.dylib").installiere();

    test::LogCapture const log("error");
    // Each component gives name, product version and file version. Listed files come first, then
    // templates, then the plug-in registered in memory, then the one loaded from its file. The
    // unlisted library is missing. The result is encoded in Latin-9, unlike the log lines below,
    // which keep the encoding of this source.
    EXPECT_EQ(patchVersion(true), pflicht + "|17.2.0.4|3.1|LIBZELKUTIL.dylib|17.2.0.4|3.1|"
                                            "libzelkbasis.dylib|17.2.0.4|3.1|"
                                            "2011_ä.xml|5.1.0.0|6.2.0.0|Zusatz|???|???|"
                                            "gewerbe|2.0.0.1|10.1.0.0"_latin9);
    EXPECT_THAT(log.lines(), IsEmpty());

    logBinaryVersionInfos();
    EXPECT_THAT(log.lines(),
                hasLines({"     Datei: 2011_ä.xml, Fileversion: 6.2.0.0, Produktversion: 5.1.0.0",
                          "     Datei: Zusatz, Fileversion: ???, Produktversion: ???",
                          "     Datei: gewerbe, Fileversion: 10.1.0.0, Produktversion: 2.0.0.1"}));
    for (auto const& entry : getSharedLibVersionInfo(Liste{0}, nullptr, nullptr)) {
        EXPECT_EQ(entry.found, entry.name != "Zusatz") << entry.name;
    }
    EXPECT_EQ(std::getenv("STAMPED_WAS_RUN"), nullptr);
}

TEST_F(Installation, DamagedFilesHaveNoVersions) {
    // An empty file, half a library and a script: each keeps its entry and merely loses its
    // versions. All three are written under the same name, so one replaces the other.
    for (auto const& content :
         {std::string(), library.substr(0, library.size() / 2), std::string("#!/bin/sh\n")}) {
        home.write(alle[0], content);
        EXPECT_EQ(patchVersion(false), alle[0] + "|???|???");
    }
}

TEST_F(Installation, HugeFilesCostOnlyTheirHeaders) {
    // A file of this size cannot be read as a whole, so the versions must be found by reading
    // selected parts. The second file has no content of its own and therefore no versions.
    home.writeSparse(kern[0], library, test::kTebibyte);
    home.writeSparse(kern[1], "", test::kTebibyte);
    EXPECT_EQ(patchVersion(false), kern[0] + "|17.2.0.4|3.1|" + kern[1] + "|???|???");

    std::string product;
    std::string file;
    EXPECT_EQ(getHighestVersions(product, file), 1);
    EXPECT_EQ(product + ';' + file, "17.2.0.4;3.1");
}

TEST_F(Installation, LinksTakeTheNameOfTheirFile) {
    test::TempDir const elsewhere;
    installLibrary("libnear.2.1.dylib");
    link("step", "libnear.2.1.dylib");
    // The link is found under its listed name and followed through "step" to the file at its end.
    // That file's name is reported, with "2.1" cut out, though it is on no list. The second link
    // leads out of the home folder and is followed all the same.
    link(kern[0], "step");
    link(kern[1], elsewhere.write("libfar.so.3", library));

    EXPECT_EQ(patchVersion(false), "libnear.dylib|17.2.0.4|3.1|libfar.so.3|17.2.0.4|3.1");
}

TEST_F(Installation, BrokenLinksCostOnlyTheirOwnEntry) {
    installLibrary(kern[0]);
    link(kern[1], "missing");
    link(kern[2], "back");
    link("back", kern[2]);
    // A circle only for whoever starts every relative target at the home folder.
    installLibrary("sub/" + kern[3]);
    link("sub/current", kern[3]);
    // Relative targets are taken from the home folder: "sub/current" then leads back to this link,
    // which is reported like the dangling and the circular one. Each of them costs its own entry
    // and an error, while the first component stays.
    link(kern[3], "sub/current");

    test::LogCapture const log("error");
    EXPECT_THAT(inventory(Liste{1}), ElementsAre(kern[0]));
    auto const error = [](std::string const& name) {
        return "Symbolischer Link " + name + "kann nicht aufgeloest werden";
    };
    EXPECT_THAT(log.lines(Level::Error),
                testing::UnorderedElementsAre(error(kern[1]), error(kern[2]), error(kern[3])));
}

TEST_F(Installation, SubCaseAndPeriodNarrowPluginsAndTemplates) {
    installLibrary(kern[0]);
    installTemplate("2011_10.xml");
    installTemplate("2012_20.xml");
    test::FakePlugin est(Unterfallart(10), 2011, "est");
    est.bieteRegeln();
    est.installiere();
    // The manager takes ownership. This plug-in has neither sub-case nor period and therefore
    // stays in each of the lists below.
    ZElKPluginManager::getInstanz()->registriere(std::make_unique<ZElKPlugin>("fremd"));

    Veranlagungszeitraum const spaeter(2012, "YYYY");
    EXPECT_THAT(inventory(Liste{1}, &est.ufa), ElementsAre(kern[0], "2011_10.xml", "est", "fremd"));
    EXPECT_THAT(inventory(Liste{1}, nullptr, &spaeter),
                ElementsAre(kern[0], "2012_20.xml", "fremd"));
    // Both conditions apply together: the template for 10 is from 2011 and the one from 2012 is
    // for 20, so neither is left. Libraries are not narrowed at all.
    EXPECT_THAT(inventory(Liste{1}, &est.ufa, &spaeter), ElementsAre(kern[0], "fremd"));
}

TEST_F(Installation, HighestVersionsCompareAsNumbersAndApart) {
    installLibrary(kern[0]);
    installPlugin();
    installTemplate("2011_10.xml", R"(produktversion="9.9" dateiversion="9.9")");

    std::string product;
    std::string file;
    // The two results may come from different components: the product version from the library,
    // the file version from the plug-in. Compared as text, 9.9 would win both times; as numbers,
    // 17 and 10 are larger.
    EXPECT_EQ(getHighestVersions(product, file), 1);
    EXPECT_EQ(product, "17.2.0.4");
    EXPECT_EQ(file, "10.1.0.0");
}

TEST_F(Installation, HighestVersionIsTheFirstOfEqualsAndAboveZero) {
    installTemplate("2011_10.xml", R"(dateiversion="3.1")");
    home.write(kern[0], "");
    std::string product = "before";
    std::string file;
    getHighestVersions(product, file);
    // No component has a product version above zero, so the old content of product is replaced by
    // an empty text.
    EXPECT_EQ(product + '|' + file, "|3.1.0.0");

    installLibrary(kern[0]);
    getHighestVersions(product, file);
    EXPECT_EQ(file, "3.1");
}

TEST_F(Installation, ThereIsNoInventoryWithoutAListedComponent) {
    using exception::ZelkException;
    // Checks the type, the code and the message of the exception together, for use with each query
    // below.
    auto const refusal = testing::Throws<ZelkException>(
        testing::AllOf(testing::Property(&ZelkException::getErrorcode, ZELK_ALLGEMEINER_FEHLER),
                       testing::Property(&ZelkException::getMessage, kKeineKomponenten)));
    EXPECT_THAT([] { (void)patchVersion(false); }, refusal);
    EXPECT_THAT(logBinaryVersionInfos, refusal);

    // The last name of the full list is not in the core list. For queries that start from the core
    // list this is still an empty installation, and the plug-in alone does not change that.
    installLibrary(alle.back());
    installPlugin();

    std::string product = "P";
    std::string file = "F";
    EXPECT_THAT([&] { getHighestVersions(product, file); }, refusal);
    // A refused query leaves both texts as they were.
    EXPECT_EQ(product + file, "PF");
    EXPECT_THAT([] { inventory(Liste{3}); }, refusal);
    EXPECT_THAT(inventory(Liste{0}), ElementsAre(alle.back(), "gewerbe"));
}

TEST_F(Installation, SystemCheckFailsWithoutComponents) {
    test::ScopedSetting const labels(Einstellung::SystemcheckLabels, "ja");
    for (auto const& folder : {home / "", home / "missing"}) {
        test::ScopedSetting const setting(Einstellung::HomeDir, folder);
        // The result must not depend on a log being captured, so the check runs once without and
        // once with one.
        EXPECT_EQ(basis::makeSystemCheck(false), ZELK_ALLGEMEINER_FEHLER) << "without a log";

        test::LogCapture const log("error");
        EXPECT_EQ(basis::makeSystemCheck(false), ZELK_ALLGEMEINER_FEHLER);
        std::string const blank(56, ' ');
        // The failure appears as the result of its section, and the report goes on with the next
        // one.
        EXPECT_THAT(log.lines(),
                    hasLines({blank, " ######## Ergebnis : Es ist ein FEHLER aufgetreten !    ",
                              blank, kKeineKomponenten, blank, std::string(43, ' '),
                              " 5. Umgebungsvariablen und Verzeichnisse   "}));
        // Labels were requested, but after a failure the report ends with the settings and not
        // with the labels.
        EXPECT_THAT(log.lines().back(), HasSubstr("validierenFehlerMax"));
    }
}

TEST_F(Installation, SystemCheckEndsWithTheLabelsOnRequest) {
    installLibrary(kern[0]);
    installPlugin();
    installTemplate("zmdo.xml", R"(zk-label="ZM_2" zk-branch="fix")");
    test::ScopedSetting const labels(Einstellung::SystemcheckLabels, "ja");

    test::LogCapture const log("error");
    EXPECT_EQ(basis::makeSystemCheck(false), ZELK_OK);
    std::string const narrow(43, ' ');
    std::string const wide(56, ' ');
    // The labels stand between the last ordinary section and the result. The template has no
    // period and shows 0, and its sub-case appears as a text where the plug-in shows a number.
    EXPECT_THAT(
        log.lines(),
        hasLines({narrow, narrow,
                  " Zusatzausgabe, wenn der Aufruf über zelkSystemCheck.exe erfolgt ist:",
                  kLabelTitel, narrow, "    gewerbe : ufa=20;vz=2011;label=GEW_7;branch=main;",
                  "    zmdo.xml: ufa=ZMDO;vz=0;label=ZM_2;branch=fix;", wide, wide, kErfolg, wide,
                  std::string(56, '~'), wide}));
}

// A plug-in that the system's loader maps past the end of its file, or whose headers contradict
// each other, kills the process that loads it, so each system check runs in a process of its own.
TEST_F(Installation, SystemCheckGoesOnBesideADamagedPlugin) {
    // The child process starts the test program anew and runs this test up to the death assertion,
    // so the setup above and below is repeated there. Nothing is inherited from threads of the
    // parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    installLibrary(kern[0]);
    installPlugin();
    auto const plugin = zelkutil::readBinaryFromFile(DIAGNOSTICS_PLUGIN).value();
    // Damages the section table first and then cuts the file in the middle of its segments, so the
    // loss has to be noticed without help from that table.
    auto const halb = [&plugin](test::SectionTable abschnitte) {
        return test::withDamagedSectionTable(plugin, abschnitte)
            .substr(0, test::halfOfTheSegments(plugin));
    };
    // The reasons become part of a regular expression, hence the escaped points and brackets.
    std::string const unvollstaendig = "Die Datei ist keine vollständige Bibliothek\\.";
    auto const widerspruch = [](std::string const& kopf) {
        return "Die Kopfdaten der Bibliothek widersprechen sich \\(" + kopf + "\\)\\.";
    };
    using enum test::Contradiction;
    struct Case {
        char const* schaden;
        std::string kopie;
        std::string grund;
    };
    for (auto const& [schaden, kopie, grund] : {
             Case{"no section table", halb(test::SectionTable::Gone), unvollstaendig},
             Case{"section table at 0", halb(test::SectionTable::OffsetGone), unvollstaendig},
             Case{"dynamic outside", test::withContradiction(plugin, DynamicOutsideEverySegment),
                  widerspruch("PT_DYNAMIC")},
             Case{"relro of 2^63", test::withContradiction(plugin, RelroOfHalfTheAddressSpace),
                  widerspruch("PT_GNU_RELRO")},
             Case{"more file than memory", test::withContradiction(plugin, MoreFileThanMemory),
                  widerspruch("PT_LOAD")},
             Case{"end wraps", test::withContradiction(plugin, EndWraps), widerspruch("PT_LOAD")},
             Case{"overlapping", test::withContradiction(plugin, OverlappingSegments),
                  widerspruch("PT_LOAD")},
         }) {
        // Replaces the copy of the row before. The intact plug-in stays beside it and has to be
        // reported each time.
        home.write("plugins/halb.so", kopie);
        auto const pruefeSystem = [] {
            test::LogCapture const log("error");
            // The assertion reads the error stream, so everything to be checked is printed there:
            // first the result, then the errors, then the line of the intact plug-in.
            std::cerr << basis::makeSystemCheck(false) << '\n';
            for (auto const& zeile : log.lines(Level::Error)) std::cerr << zeile << '\n';
            for (auto const& zeile : log.lines()) {
                if (zeile.starts_with("     Datei: gewerbe")) std::cerr << zeile << '\n';
            }
            // The assertion needs a process that ends by itself; a statement that merely returned
            // would count as a failure.
            std::exit(0);
        };
        EXPECT_EXIT(
            pruefeSystem(), testing::ExitedWithCode(0),
            MatchesRegex("0\nPlugin [^\n]*/plugins/halb\\.so wurde nicht geladen: " + grund +
                         "\n     Datei: gewerbe, Fileversion: 10\\.1\\.0\\.0, "
                         "Produktversion: 2\\.0\\.0\\.1\n"))
            << schaden;
    }
}

TEST_F(Installation, SystemCheckListsTheEnvironmentWithoutSecrets) {
    installLibrary(kern[0]);
    // Has 40 characters, two more than the column for names. The name must not be cut, and the
    // value follows right behind it.
    std::string const longName = "ZELK_" + std::string(35, 'X');
    // Each part of the path gets a line. The empty parts at the front and in the middle appear as
    // blank lines, the one at the end does not.
    setenv("PATH", ":/bin::/opt/größe:", 1);
    // Colons split the path but not this value, and the braces must not be taken for a
    // placeholder.
    setenv(longName.c_str(), "/ä:{b}", 1);
    setenv("ZELK_DUMP_OPEN", "geheim1", 1);
    setenv("DATABASE_PASSWORD", "geheim2", 1);
    test::ScopedSetting const code(Einstellung::OverrideCode, "geheim3");

    test::LogCapture const log;
    EXPECT_EQ(basis::makeSystemCheck(false), ZELK_OK);
    std::string const blank(43, ' ');
    EXPECT_THAT(log.lines(), hasLines({"    PATH                                  :", blank,
                                       blank + " /bin", blank, blank + " /opt/größe",
                                       "    ZELK_DUMP_OPEN                        : gesetzt"}));
    EXPECT_THAT(log.lines(),
                IsSupersetOf(Names{
                    "    " + longName + ": /ä:{b}",
                    "    Aktuelles Arbeitsverzeichnis          : " + fs::current_path().string(),
                    "    overrideCode                          : gesetzt"}));
    // All three secret values contain this word, so one check over all lines covers them. Two of
    // the names may appear, but with "gesetzt" in place of the value.
    EXPECT_THAT(log.lines(), Each(Not(HasSubstr("geheim"))));
}

}  // namespace
