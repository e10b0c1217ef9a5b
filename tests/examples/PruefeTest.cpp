/*
 * Runs the built programs as separate processes and compares their exit code and output, so that
 * it covers the whole way from the command line to the last printed line. A test writes case files
 * into a folder of its own, often as a valid case with a few replaced strings, and starts the
 * program there through the shell. The expected exit codes keep outcomes apart: 0 for valid, 1 for
 * findings, 2 for a wrong call or unreadable input, 3 where no plug-in serves the case and 4 where
 * a plug-in fails. Files stay in the folder between the calls of one test, so some calls rely on
 * what an earlier one wrote.
 */
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

#include <unistd.h>

#include <gmock/gmock.h>

#include <zelk/util/Files.h>

#include "tests/examples/Faelle.h"
#include "tests/support/Sandbox.h"

namespace zelk {
namespace {

using namespace testing;
using namespace std::string_literals;
using test::gueltigerFall;

/// The exit code and the output.
using Ende = std::pair<int, std::string>;

/// The programs as a user calls them: in a folder of case files, with the default home folder.
class Pruefe : public Test {
protected:
    // The command goes through a shell, so callers must quote names that hold special characters.
    // `env` first drops a ZELK_HOME of the developer's own and then applies the assignments at the
    // start of the command, which is how a test still sets another home folder.
    Ende starte(std::string const& befehl) {
        auto const ende =
            test::run("cd '" + dir.path().string() + "' && env -u ZELK_HOME " + befehl);
        return {ende.exitCode, ende.output};
    }

    // The environment is pasted in unquoted before the program, so one string can carry several
    // assignments, as in "ZELK_LOG_FILE=- ZELK_LOG_LEVEL=debug". A value with blanks needs its own
    // quotes.
    Ende rufe(std::string const& argumente, std::string const& umgebung = "") {
        return starte(umgebung + " '" PRUEFE "' " + argumente);
    }

    // Overwrites a.fall at each call. A later `rufe("a.fall")` in the same test therefore reads
    // the text of the last call here.
    Ende pruefe(std::string const& text, std::string const& umgebung = "") {
        dir.write("a.fall", text);
        return rufe("a.fall", umgebung);
    }

    /// A copy of the program and its libraries in the test's folder, and the command that runs it.
    std::string kopieFuerAlle() {
        namespace fs = std::filesystem;
        // The folder is created without a check for an older one and the program is copied without
        // leave to overwrite, so this can run once per test.
        auto const ziel = dir.path() / "programm";
        fs::create_directory(ziel);
        fs::copy_file(PRUEFE, ziel / "zelk-pruefe");
        for (auto const& eintrag : fs::directory_iterator(LIB_DIR)) {
            if (eintrag.path().filename().string().starts_with("libzelk")) {
                // Links are copied as links, so that a library's versioned names still lead to one
                // file in the new folder.
                fs::copy(eintrag.path(), ziel / eintrag.path().filename(),
                         fs::copy_options::copy_symlinks);
            }
        }
        // The loader is pointed to the copies, as the user who runs the program may not be able to
        // reach the build's libraries.
        return "env LD_LIBRARY_PATH='" + ziel.string() + "' '" + (ziel / "zelk-pruefe").string() +
               "'";
    }

    /// A home folder in the test's folder, with links to the build's libraries and the plug-ins.
    std::string heim(std::initializer_list<std::pair<char const*, std::string>> plugins) {
        auto const home = dir / "home";
        std::filesystem::create_directories(home + "/plugins");
        // The iterator does not descend, so the build's own plug-ins stay out and the new home
        // holds just the plug-in files that the test passes in.
        for (auto const& eintrag : std::filesystem::directory_iterator(BUILD_HOME)) {
            if (eintrag.path().extension() == ".dylib") {
                std::filesystem::create_symlink(eintrag.path(), home / eintrag.path().filename());
            }
        }
        for (auto const& [name, inhalt] : plugins) dir.write("home/plugins/"s + name, inhalt);
        return home;
    }

    // GoogleTest builds a new fixture for each test, so no file passes from one test to another.
    test::TempDir dir;
};

TEST_F(Pruefe, AcceptsAValidCaseHoweverItsLinesEnd) {
    Ende const gueltig(0, "1 Fall geprüft: gültig\n");
    EXPECT_EQ(pruefe(gueltigerFall()), gueltig);
    // The byte order mark and the CR before each LF must not become part of a name or a value.
    EXPECT_EQ(pruefe("\xEF\xBB\xBF" + gueltigerFall({{"\n", "\r\n"}})), gueltig);
    // The last line of the case loses its line end and must still be read.
    EXPECT_EQ(pruefe(gueltigerFall({{"@2 = 12\n", "@2 = 12"}})), gueltig);
}

TEST_F(Pruefe, PrintsEachFindingOfADeliveryWithItsPlace) {
    dir.write("zwölf.fall", gueltigerFall({{"9900201@2", "#"}}));
    dir.write("b.fall",
              gueltigerFall({{"= Muster\n", "= B\n"}, {"Unterfallart", "#"}, {"Jahr ", "#"}}) +
                  gueltigerFall({{"= Muster\n", "= C\n"}, {"508152", "508153"}}));
    // The files are passed in the other order than they are reported. A valid case has 39 lines
    // and a finding about the whole case points to its second, so that of case C is at 39 + 2 =
    // 41. Case B has neither sub-case nor year of its own and is still expected to pass.
    EXPECT_EQ(rufe("zwölf.fall b.fall"),
              Ende(1, "b.fall:41: Fall \"C\"\n"
                      "    Fehler 5: Ungültige Steuernummer.\n"
                      "zwölf.fall:39: Fall \"Muster\", Feld 9900202, Untersachbereich 2, "
                      "Vordruck 1, Zeile 1\n"
                      "    Fehler 99006: Standort und Völker gehören zusammen.\n"
                      "3 Fälle geprüft: nicht gültig\n"));
}

TEST_F(Pruefe, HoldsTheCasesOfADeliveryAgainstEachOther) {
    // This replacement alone tells the second case from the first: with it both pass, without it
    // the pair gets error 10174.
    std::pair<std::string, std::string> const zweiter{"= Muster\n", "= B\n"};
    std::pair<std::string, char const*> const cases[]{
        {gueltigerFall(), "a.fall:2: Fall \"Muster\"\n    Fehler 10174"},
        {gueltigerFall({{"Ticket", "#"}}), "Fehler 10170"},
        {gueltigerFall({zweiter, {"= 9198\n", "= 1121\n"}}), "Fehler 10172"},
        {gueltigerFall({zweiter, {"= 2011", "= 2012"}}), "Fehler 10173"},
        {gueltigerFall({zweiter, {"= 10\n", "= 20\n"}}), "Fehler 99008"},
        {gueltigerFall({{"= Muster\n", "= B|C\n"}}),
         "a.fall:41: Fall \"B|C\"\n    Fehler 10170: Fehler im übergebenen VKB-XML: Es wurde "
         "kein gültiges Nutzdatenticket angegeben.\n2 Fälle"},
    };
    EXPECT_THAT(pruefe(gueltigerFall() + gueltigerFall({zweiter})), Pair(0, HasSubstr("2 Fälle")));
    for (auto const& [fall, meldung] : cases) {
        EXPECT_THAT(pruefe(gueltigerFall() + fall), Pair(1, HasSubstr(meldung)));
    }
}

TEST_F(Pruefe, RefusesWhatItCannotStoreWithFileAndLine) {
    std::string const lang(100'000, 'S'), zitiert = std::string(80, 'S') + "...";
    std::pair<std::string, std::string> const cases[]{
        {"Strase = Weg", "Strase ist keine bekannte Angabe."},
        {"Ticket = 2", "Ticket ist schon angegeben."},
        {"Finanzamt = 9198x", "Finanzamt muss aus vier Ziffern bestehen."},
        {"9900108 = 320", "9900108 ist schon angegeben.\n"},
        {"9900108/1.1 = 5", "9900108/1.1 ist schon angegeben.\n"},
        {"9900106.1000000 = 1,00", "9900106.1000000 hat eine Nummer über 999999.\n"},
        {"9900201@1000000 = Wald", "9900201@1000000 hat eine Nummer über 999999.\n"},
        {"9900106.4294967300 = 1,00", "9900106.4294967300 ist kein Feldschlüssel."},
        {"9900106.4x = 1,00", "9900106.4x ist kein Feldschlüssel."},
        {"9900106.4;9900106.5 = 1,00", "9900106.4;9900106.5 ist kein Feldschlüssel."},
        {"9900106.4 1,00", "Erwartet wird: Name = Wert"},
        {"9900106.4 =", "Zu 9900106.4 fehlt der Wert.\n"},
        {"Ort =", "Zu Ort fehlt der Wert.\n"},
        {"= 1,00", "Erwartet wird: Name = Wert"},
        {"9900201@3 = M\xFChlbach", "Die Zeile ist kein UTF-8"},
        {"9900201@3 = Łódź", "Die Zeile ist kein UTF-8 oder passt nicht in ISO-8859-15."},
        {"9900201@3 = a\0b"s, "Die Zeile enthält ein Steuerzeichen."},
        {"Strase|Weg = 1", "Strase|Weg ist keine bekannte Angabe.\n"},
        {lang + " = 1", zitiert + " ist keine bekannte Angabe.\n"},
        {lang + " =", "Zu " + zitiert + " fehlt der Wert.\n"},
        {"9" + lang + " = 1", "9" + zitiert.substr(1) + " ist kein Feldschlüssel.\n"},
    };
    // A further line follows the bad one, so the reported number is that of the bad line and not
    // of the file's end.
    for (auto const& [zeile, grund] : cases) {
        EXPECT_THAT(pruefe(gueltigerFall() + zeile + "\n# more\n"),
                    Pair(2, StartsWith("zelk-pruefe: a.fall:40: " + grund)))
            << grund;
    }
    EXPECT_EQ(pruefe("\nTicket = 1\n" + gueltigerFall()),
              Ende(2, "zelk-pruefe: a.fall:2: Erwartet wird: [Steuerfall]\n"));
}

TEST_F(Pruefe, NamesAFileAsTheSystemSpellsIt) {
    auto const fehlerhaft = gueltigerFall({{"= 18", "= 0"}});
    // The names hold letters outside Latin-9, a "|" in the middle and at the end, and a byte that
    // is no UTF-8. Each must come out byte for byte, although the text inside a case file has to
    // fit Latin-9.
    for (std::string const datei : {"Łódź.fall", "a|b.fall", "a.fall|", "M\xFChle.fall"}) {
        dir.write(datei, fehlerhaft);
        EXPECT_EQ(rufe("'" + datei + "'"),
                  Ende(1, datei + ":37: Fall \"Muster\", Feld 9900202, Untersachbereich 1, " +
                              "Vordruck 1, Zeile 1\n    Fehler 10003: Kein vorzeichenloser " +
                              "numerischer Wert ohne Nachkommastellen und ohne dem Wert 0 .\n" +
                              "1 Fall geprüft: nicht gültig\n"));
    }
}

TEST_F(Pruefe, NamesUtf16OnlyInAFileThatLooksLikeIt) {
    std::string littleEndian, bigEndian;
    // Adding a zero to each byte gives UTF-16 just for ASCII, so the words with umlauts and ß are
    // first replaced by plain spellings.
    for (char const zeichen : gueltigerFall({{"Sonnenhügel", "Sonnenhuegel"},
                                             {"Lindenstraße", "Lindenstrasse"},
                                             {"Mühlbach", "Muehlbach"}})) {
        littleEndian += {zeichen, '\0'};
        bigEndian += {'\0', zeichen};
    }
    Ende const utf16(2, "zelk-pruefe: a.fall:1: Die Datei scheint in UTF-16 kodiert zu sein. "
                        "Gelesen wird nur UTF-8.\n");
    // Each byte order is tried with and without its mark, so the mark can't be the only sign that
    // is looked for.
    for (auto const& text :
         {"\xFF\xFE" + littleEndian, littleEndian, "\xFE\xFF" + bigEndian, bigEndian}) {
        EXPECT_EQ(pruefe(text), utf16);
    }

    Ende const steuerzeichen(2, "zelk-pruefe: a.fall:1: Die Zeile enthält ein Steuerzeichen.\n");
    // Zero bytes alone don't make UTF-16: a program's header, a run of zeros and a single zero in
    // otherwise plain text get the message for a control character. The suffix `s` keeps the
    // zeros, at which a plain literal would end.
    for (auto const& text : {"\177ELF\2\1\1\0\0\0\0\0\0\0\0\0\3\0>\0\1\0\0\0"s,
                             std::string(8, '\0'), "[Steuerfall]\0\n"s + gueltigerFall()}) {
        EXPECT_EQ(pruefe(text), steuerzeichen);
    }
}

TEST_F(Pruefe, SaysWhyItCannotReadAFile) {
    dir.write("a.fall", gueltigerFall());
    dir.write("ordner/b.fall", gueltigerFall());
    dir.write("gesperrt.fall", gueltigerFall());
    std::filesystem::permissions(dir / "gesperrt.fall", std::filesystem::perms::none);
    // The link points to itself, so opening it fails with ELOOP.
    std::filesystem::create_symlink("schleife", dir / "schleife");
    // The file is sparse: it has the size of a tebibyte but takes up hardly any disk space.
    dir.writeSparse("riesig.fall", "[Steuerfall]\n", test::kTebibyte);
    // The superuser may read every file, so another user runs the program: a copy in the test's
    // folder, since that of the build may lie where only its owner can enter.
    auto const alsNiemand =
        ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " + kopieFuerAlle()
                         : "'" PRUEFE "'"s;

    // /dev/zero has no size that would give it away and never ends, so the limit must hold while
    // reading as well. The row with riesig.fall covers a file whose size is known beforehand.
    std::pair<char const*, std::string> const cases[]{
        {"fehlt.fall", "fehlt.fall: Die Datei ist nicht lesbar: Es gibt sie nicht."},
        {"ordner", "ordner: Die Datei ist nicht lesbar: Sie ist ein Ordner."},
        {"a.fall/b.fall",
         "a.fall/b.fall: Die Datei ist nicht lesbar: Ein Teil ihres Pfades ist kein Ordner."},
        {"schleife", "schleife: Die Datei ist nicht lesbar: Ihre symbolischen Verknüpfungen "
                     "bilden eine Schleife."},
        {"gesperrt.fall", "gesperrt.fall: Die Datei ist nicht lesbar: Das Recht, sie zu lesen, "
                          "fehlt."},
        {"riesig.fall", "riesig.fall: Die Datei ist größer als 256 MiB, mehr liest zelk-pruefe "
                        "nicht."},
        {"/dev/zero", "/dev/zero: Die Datei ist größer als 256 MiB, mehr liest zelk-pruefe nicht."},
    };
    for (auto const& [datei, grund] : cases) {
        EXPECT_EQ(starte(alsNiemand + ' ' + datei), Ende(2, "zelk-pruefe: " + grund + '\n'));
    }

    // This replaces the a.fall that the table above reads, so it has to come after the loop.
    EXPECT_EQ(pruefe(gueltigerFall({{"\n", "\r"}})),
              Ende(2, "zelk-pruefe: a.fall:1: Die Zeilen der Datei enden mit CR allein. Gelesen "
                      "werden Zeilen, die mit LF oder mit CR und LF enden.\n"));
}

TEST_F(Pruefe, NeverCallsValidWhatItHasNotChecked) {
    EXPECT_THAT(pruefe("# nothing\n"), Pair(2, HasSubstr("a.fall: Die Datei enthält keinen")));
    // A header without entries is a case, and an invalid one. The comment in the line before makes
    // no case at all and ends with 2.
    EXPECT_THAT(pruefe("[Steuerfall]"), Pair(1, HasSubstr("nicht gültig")));
    EXPECT_THAT(pruefe(gueltigerFall({{"= 2011", "= 2012"}})),
                Pair(3, HasSubstr("Kein Plug-in für Unterfallart 10 und Jahr 2012")));
    EXPECT_THAT(pruefe(gueltigerFall(), "ZELK_HOME=."), Pair(3, HasSubstr("./plugins")));

    EXPECT_EQ(rufe("/dev/null"),
              Ende(2, "zelk-pruefe: /dev/null: Die Datei enthält keinen Steuerfall.\n"));
    // Reads the valid a.fall that the previous `pruefe` left, this time from a pipe, which has no
    // size and can't be rewound.
    EXPECT_THAT(starte("cat a.fall | env -u ZELK_HOME '" PRUEFE "' /dev/stdin"),
                Pair(0, HasSubstr(": gültig")));

    // One unusable argument spoils the call even beside a valid file. The last two rows name a
    // year and a sub-case without a plug-in; they end with 3 although the file itself carries a
    // pair that is served.
    std::pair<char const*, int> const aufrufe[]{
        {"a.fall fehlt.fall", 2},
        {"a.fall .", 2},
        {"", 2},
        {"a.fall --jahr", 2},
        {"a.fall --systemcheck", 2},
        {"--jahr 11 a.fall", 2},
        {"--jahr 2012 a.fall", 3},
        {"--unterfallart 20 a.fall", 3},
    };
    for (auto const& [argumente, exitCode] : aufrufe) {
        EXPECT_THAT(rufe(argumente), Pair(exitCode, StartsWith("zelk-pruefe: "))) << argumente;
    }
    for (char const* option : {"--jahr", "--unterfallart"}) {
        EXPECT_EQ(
            rufe("a.fall "s + option),
            Ende(2, "zelk-pruefe: Zu "s + option + " fehlt der Wert. Hilfe: zelk-pruefe --help\n"));
    }
    // A value from the command line is cut after 80 characters like one from a file, so a huge
    // argument can't flood the message.
    EXPECT_EQ(rufe("--jahr " + std::string(1000, '9') + " a.fall"),
              Ende(2, "zelk-pruefe: " + std::string(80, '9') +
                          "... ist kein Jahr. Hilfe: zelk-pruefe --help\n"));
}

TEST_F(Pruefe, SaysWhenTheCheckResultIsFull) {
    auto const grenze = [](char const* hoechstens) {
        return "Die Liste ist womöglich gekürzt: Das Prüfergebnis fasst höchstens "s + hoechstens +
               " Fehler. Die Grenze setzt ZELK_FEHLER_MAX.\n";
    };
    // The two changes bring exactly two findings, 99001 and 99003. A limit of 0 shows neither, 1
    // shows the first, and 3 leaves a place free, so the note about a shortened list must be gone.
    auto const zweiFehler = gueltigerFall({{"500,05", "500,04"}, {"9900101", "#"}});
    EXPECT_EQ(pruefe(zweiFehler, "ZELK_FEHLER_MAX=0"),
              Ende(1, grenze("0") + "1 Fall geprüft: nicht gültig\n"));
    EXPECT_THAT(pruefe(zweiFehler, "ZELK_FEHLER_MAX=1"),
                Pair(1, AllOf(HasSubstr("Fehler 99001"), Not(HasSubstr("Fehler 99003")),
                              HasSubstr(grenze("1")))));
    EXPECT_THAT(pruefe(zweiFehler, "ZELK_FEHLER_MAX=3"),
                Pair(1, AllOf(HasSubstr("Fehler 99003"), Not(HasSubstr("gekürzt")))));
    // With no room for a single entry the reason for the refusal is lost too. File, line and exit
    // code 2 must still come through, with "Lesefehler." in place of the reason.
    EXPECT_EQ(pruefe(gueltigerFall() + "?", "ZELK_FEHLER_MAX=0"),
              Ende(2, "zelk-pruefe: a.fall:40: Lesefehler.\n"));
}

TEST_F(Pruefe, ExplainsItself) {
    EXPECT_THAT(rufe("--help"), Pair(0, StartsWith("Aufruf: zelk-pruefe")));
}

TEST_F(Pruefe, SystemcheckShowsPluginAndTemplateWithTheirVersions) {
    // `[^\n]*` keeps each match within one line, so the version must stand beside the plug-in or
    // template it belongs to.
    EXPECT_THAT(
        rufe("--systemcheck", "ZELK_SYSTEMCHECK_LABELS=1"),
        Pair(0, AllOf(HasSubstr("libzelkbasis"), ContainsRegex("imkerei,[^\n]*2011\\.1\\.0\\.0"),
                      ContainsRegex("2011_10\\.xml[^\n]*2011\\.1\\.0\\.0"),
                      HasSubstr("imkerei-2011.1"))));
    // The test's folder holds no libraries, so the check of the installation fails before any
    // plug-in matters.
    EXPECT_THAT(
        rufe("--systemcheck", "ZELK_HOME=."),
        Pair(1, EndsWith("\nzelk-pruefe: Der Systemcheck endet mit Fehler 610001001. Der Ordner . "
                         "enthält keine der Kernbibliotheken libzelkapi.dylib, libzelkbasis.dylib, "
                         "libzelkutil.dylib, libzelkplugin.dylib, libzelkio.dylib, "
                         "libzelkprint.dylib, libzelktransfer.dylib, libzelkcrypt.dylib, "
                         "libzelkxml.dylib.\n")));
}

TEST_F(Pruefe, SaysWhatThePluginOfASubCaseLacks) {
    // The case loses its own sub-case and year, so the options of each call decide which plug-in
    // is asked.
    dir.write("a.fall", gueltigerFall({{"Unterfallart", "#"}, {"Jahr ", "#"}}));
    EXPECT_EQ(rufe("--unterfallart 42 --jahr 2020 a.fall", "ZELK_HOME='" UNVOLLSTAENDIG_HOME "'"),
              Ende(3, "zelk-pruefe: Das Plug-in unvollstaendig in " UNVOLLSTAENDIG_HOME
                      "/plugins/unvollstaendig.so für Unterfallart 42 und Jahr 2020 bietet Felder "
                      "und Regeln, aber keinen Leser für Steuerfälle.\n"));
    // One plug-in file lacks a different part for each sub-case: the reader for 42, the fields for
    // 41. It does not offer 43 at all, which is reported as no plug-in rather than an incomplete
    // one.
    EXPECT_EQ(rufe("--unterfallart 41 --jahr 2020 a.fall", "ZELK_HOME='" UNVOLLSTAENDIG_HOME "'"),
              Ende(3, "zelk-pruefe: Das Plug-in unvollstaendig in " UNVOLLSTAENDIG_HOME
                      "/plugins/unvollstaendig.so für Unterfallart 41 und Jahr 2020 bietet Regeln "
                      "und einen Leser, aber keine Felder.\n"));
    EXPECT_THAT(rufe("--unterfallart 43 --jahr 2020 a.fall", "ZELK_HOME='" UNVOLLSTAENDIG_HOME "'"),
                Pair(3, HasSubstr("Kein Plug-in für Unterfallart 43 und Jahr 2020 in ")));
}

TEST_F(Pruefe, NamesAPatternOfThePluginThatDoesNotCompile) {
    dir.write("a.fall", gueltigerFall({{"Unterfallart", "#"}, {"Jahr ", "#"}}));
    // The reason comes from whatever compiles the pattern, so its words are left open. The second
    // matcher just demands that there is one and that the output ends with that line.
    EXPECT_THAT(
        rufe("--unterfallart 44 --jahr 2020 a.fall", "ZELK_HOME='" FALSCHES_MUSTER_HOME "'"),
        Pair(4, AllOf(StartsWith("zelk-pruefe: Ein Muster des Plug-ins für Unterfallart "
                                 "44 und Jahr 2020 lässt sich nicht übersetzen: Feld "
                                 "9900101, Muster \"[A-Z\": "),
                      ContainsRegex("\": [^\n]+\n$"))));
}

TEST_F(Pruefe, NamesWhatAFaultyPluginDid) {
    // Builds a valid case without sub-case and year, which the options supply, and then applies
    // the changes in the order given.
    auto const fall = [](std::initializer_list<std::pair<std::string, std::string>> aenderungen) {
        auto text = gueltigerFall({{"Unterfallart", "#"}, {"Jahr ", "#"}});
        for (auto const& [alt, neu] : aenderungen) text = zelkutil::replacePattern(text, alt, neu);
        return text;
    };
    auto const plugin = [](int ufa) {
        return "Das Plug-in für Unterfallart " + std::to_string(ufa) + " und Jahr 2020 ";
    };
    // Some messages name the plug-in and its file as well, others like `plugin` just the sub-case
    // and the year.
    auto const benannt = [](int ufa) {
        return "Das Plug-in fehlerhaft in " FEHLERHAFT_HOME
               "/plugins/fehlerhaft.so für Unterfallart " +
               std::to_string(ufa) + " und Jahr 2020 ";
    };
    auto const ungueltig = "a.fall:37: Fall \"Muster\", Feld 9900202, Untersachbereich 1, "
                           "Vordruck 1, Zeile 1\n    Fehler 10003: Kein vorzeichenloser "
                           "numerischer Wert ohne Nachkommastellen und ohne dem Wert 0 .\n"s;
    auto const unbekannt =
        "zelk-pruefe: " + plugin(47) +
        "gibt dem Feld 9900201 das "
        "vordefinierte Format \"EMail\", das es nicht gibt: Jeder Wert besteht.\n";
    struct Fall {
        int ufa;
        std::string text;
        Ende ende;
    };
    // Exceptions end the run with 4 and without a result line. For 47 the findings and the result
    // line are printed first, and the unknown format is named once even for two cases. 49 and 50
    // contradict themselves, and the doubt counts against the case. 51 skips the format check, so
    // the value 0 that gives error 10003 elsewhere passes, with a note that says so.
    Fall const cases[]{
        {45,
         fall({}),
         {4, "zelk-pruefe: " + plugin(45) +
                 "bricht mit einer Ausnahme ab: Regel 7 kennt Feld 9900202 nicht\n"}},
        {46,
         fall({}),
         {4, "zelk-pruefe: " + plugin(46) +
                 "bricht mit einer Ausnahme ab, die keine std::exception ist.\n"}},
        {48,
         fall({}),
         {4, "zelk-pruefe: " + plugin(48) + "bricht mit einer Ausnahme ab: Leser kaputt\n"}},
        {47, fall({}), {4, "1 Fall geprüft: nicht gültig\n" + unbekannt}},
        {47,
         fall({{"= 18", "= 0"}}),
         {4, ungueltig + "1 Fall geprüft: nicht gültig\n" + unbekannt}},
        {47,
         fall({}) + fall({{"= Muster", "= B"}}),
         {4, "2 Fälle geprüft: nicht gültig\n" + unbekannt}},
        {49,
         fall({}),
         {1, "1 Fall geprüft: nicht gültig\nzelk-pruefe: " + benannt(49) +
                 "antwortet mit seinem eigenen Code 2.\n"}},
        {50,
         fall({}),
         {1, "a.fall:2: Fall \"Muster\"\n    Fehler 99999: Falsch.\n1 Fall geprüft: nicht "
             "gültig\nzelk-pruefe: " +
                 benannt(50) + "meldet Fehler, antwortet aber mit dem Code 0 für gültig.\n"}},
        {51,
         fall({{"= 18", "= 0"}}),
         {0, "1 Fall geprüft: gültig\nzelk-pruefe: " + benannt(51) +
                 "lässt die formale Prüfung aus: Kein Wert wurde gegen sein Format geprüft.\n"}},
    };
    for (auto const& [ufa, text, ende] : cases) {
        dir.write("a.fall", text);
        EXPECT_EQ(rufe("--unterfallart " + std::to_string(ufa) + " --jahr 2020 a.fall",
                       "ZELK_HOME='" FEHLERHAFT_HOME "'"),
                  ende)
            << ufa;
    }
}

TEST_F(Pruefe, NamesThePluginFilesThatTheLibraryLeftOut) {
    // The example plug-in, a copy cut short and a second whole copy, which the first one's offers
    // leave nothing to serve.
    auto const plugin = zelkutil::readBinaryFromFile(BUILD_HOME "/plugins/imkerei.so").value();
    auto const home = heim({{"imkerei.so", plugin},
                            {"halb.so", plugin.substr(0, plugin.size() / 2)},
                            {"zweite.so", plugin}});
    dir.write("a.fall", gueltigerFall());

    auto const ausgelassen = "zelk-pruefe: Ausgelassen: " + home +
                             "/plugins/halb.so: Die Datei ist keine vollständige Bibliothek.\n";
    auto const uebergangen = "zelk-pruefe: Übergangen: Plug-in imkerei in " + home +
                             "/plugins/zweite.so für Unterfallart 10 und Jahr 2011, denn Plug-in "
                             "imkerei in " +
                             home + "/plugins/imkerei.so bietet es bereits an.\n";
    auto const umgebung = "ZELK_HOME='" + home + "'";
    // The system check treats a left-out or passed-over file as a failure. For a case that another
    // plug-in serves, the same notes leave the code at 0.
    EXPECT_THAT(rufe("--systemcheck", umgebung),
                Pair(4, EndsWith("\n" + ausgelassen + uebergangen)));
    EXPECT_EQ(rufe("a.fall", umgebung),
              Ende(0, "1 Fall geprüft: gültig\n" + ausgelassen + uebergangen));
    // Where no plug-in is found, the file that could not be loaded is named, since it might have
    // been the one. The passed-over copy is not, as it offers another sub-case.
    EXPECT_EQ(rufe("--unterfallart 43 --jahr 2020 a.fall", umgebung),
              Ende(3, "zelk-pruefe: Kein Plug-in für Unterfallart 43 und Jahr 2020 in " + home +
                          "/plugins\n" + ausgelassen));
}

TEST_F(Pruefe, NamesAPluginFileWhoseLoadingEndsTheProcess) {
    auto const datei = [](char const* name) {
        return zelkutil::readBinaryFromFile(ABBRUECHE + "/"s + name).value();
    };
    // Beside the three files that end a process stands a whole plug-in that could serve the case.
    auto const home = heim(
        {{"absturz.so", datei("absturz.so")},
         {"ende.so", datei("ende.so")},
         {"entladen.so", datei("entladen.so")},
         {"imkerei.so", zelkutil::readBinaryFromFile(BUILD_HOME "/plugins/imkerei.so").value()}});
    dir.write("a.fall", gueltigerFall());

    // One run names all three files, so the first crash must not take the program down with it.
    // The third file loads well and fails when it is unloaded, so loading alone would not reveal
    // it.
    auto const abbrueche = "zelk-pruefe: Die Datei " + home +
                           "/plugins/absturz.so bricht beim Laden ab: Signal 11\n"
                           "zelk-pruefe: Die Datei " +
                           home + "/plugins/ende.so bricht beim Laden ab: Rückgabewert 127\n" +
                           "zelk-pruefe: Die Datei " + home +
                           "/plugins/entladen.so bricht beim Entladen ab: Signal 11\n";
    auto const umgebung = "ZELK_HOME='" + home + "'";
    EXPECT_EQ(rufe("--systemcheck", umgebung), Ende(4, abbrueche));
    // The valid case is not checked at all: the output holds the three reports and no result line.
    EXPECT_EQ(rufe("a.fall", umgebung), Ende(4, abbrueche));
}

TEST_F(Pruefe, ClassesLettersAsTheLocaleOfItsEnvironment) {
    // A locale of the test's own, since a system may have none but C.
    auto const locales = dir / "locales";
    std::filesystem::create_directory(locales);
    auto const erzeugt =
        test::run("localedef -i de_DE -f ISO-8859-15 '" + locales + "/de_DE.ISO-8859-15'");
    // Without the locale the checks below would say nothing, so the test stops here and shows the
    // output of localedef.
    ASSERT_EQ(erzeugt.exitCode, 0) << erzeugt.output;
    // The new name holds an "ö", one byte above 127 in Latin-9, which counts as a letter or not
    // depending on the locale.
    dir.write("a.fall",
              gueltigerFall(
                  {{"Imkerei Sonnenhügel", "Bad Tölz"}, {"Unterfallart", "#"}, {"Jahr ", "#"}}));
    // The C library loses the search path that LOCPATH names, which the leak check would report.
    auto const ausnahme = dir.write("lsan.supp", "leak:argz_add_sep\n");
    // LC_ALL overrides the other locale variables of the caller's environment. Without
    // `print_suppressions=0` the leak check would add its list of suppressions to the output,
    // which is compared exactly.
    auto const mitLocale = [&](char const* locale) {
        return rufe("--unterfallart 52 --jahr 2020 a.fall",
                    "ZELK_HOME='" FALSCHES_MUSTER_HOME "' LSAN_OPTIONS=suppressions='" + ausnahme +
                        "':print_suppressions=0 LOCPATH='" + locales + "' LC_ALL=" + locale);
    };
    EXPECT_EQ(mitLocale("de_DE.ISO-8859-15"), Ende(0, "1 Fall geprüft: gültig\n"));
    // A locale of UTF-8 classes no byte of a Latin-9 letter as a letter.
    for (char const* locale : {"C", "C.UTF-8"}) {
        EXPECT_THAT(mitLocale(locale), Pair(1, HasSubstr("Feld 9900101"))) << locale;
    }
}

TEST_F(Pruefe, LogsNoErrorForAValidCase) {
    // The blanks around "error" limit the match to the word standing alone.
    EXPECT_THAT(pruefe(gueltigerFall(), "ZELK_LOG_FILE=- ZELK_LOG_LEVEL=debug"),
                Pair(0, AllOf(HasSubstr("geprüft: gültig"), Not(HasSubstr(" error ")))));
}

TEST_F(Pruefe, NamesALogFileThatCannotBeWritten) {
    // The first path runs through a file and the second through a folder that does not exist, so
    // opening fails. /dev/full can be opened but refuses each write.
    std::pair<char const*, char const*> const cases[]{
        {"a.fall/zelk.log", "öffnen"},
        {"neu/zelk.log", "öffnen"},
        {"/dev/full", "schreiben"},
    };
    for (auto const& [datei, fehler] : cases) {
        // The lost log is reported once, even at the level debug, and changes neither the result
        // nor the exit code.
        EXPECT_EQ(pruefe(gueltigerFall(), "ZELK_LOG_LEVEL=debug ZELK_LOG_FILE="s + datei),
                  Ende(0, "zelk: Protokolldatei lässt sich nicht "s + fehler + ": " + datei +
                              "\n1 Fall geprüft: gültig\n"));
    }
    // The missing folder must not be created on the way.
    EXPECT_FALSE(std::filesystem::exists(dir / "neu"));
}

TEST_F(Pruefe, TheMinimalHostReportsItsWrongDate) {
    // The whole line is compared, so a change to the fields, their order or the message's text
    // shows up here.
    EXPECT_EQ(
        starte("'" MINIMAL "'"),
        Ende(1, "9198081508152|9900103|000000|01|00001||1|9978|Datumsfehler: Der Monat Februar "
                "hat nur 28 Tage!\n"));
}

TEST_F(Pruefe, TheReadmeShowsTheRealHostAndTheRealOutput) {
    auto const readme = zelkutil::readBinaryFromFile(SOURCE_DIR "/README.md").value();
    for (char const* befehl : {"cat examples/minimal.cpp", "'" MINIMAL "'",
                               "'" PRUEFE "' examples/faelle/fehlerhaft.fall"}) {
        // `starte` changes to the test's folder, so `env -C` goes back to the source folder, from
        // where the relative paths hold. The exit code is dropped, as one of the commands checks a
        // faulty case.
        auto const ausgabe = starte("env -C '" SOURCE_DIR "' "s + befehl).second;
        // An empty string is part of any text, so a command that printed nothing would otherwise
        // pass the next check.
        EXPECT_THAT(ausgabe, Not(IsEmpty())) << befehl;
        EXPECT_THAT(readme, HasSubstr(ausgabe)) << befehl;
    }
}

}  // namespace
}  // namespace zelk
