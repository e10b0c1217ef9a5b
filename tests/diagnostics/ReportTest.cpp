/*
 * Checks the text that basis::schreibeBericht logs about a machine, the progress it shows on a
 * display, and the table that common::LabelInfo prints for plug-ins and templates. SystemReport
 * fills in the machine's data by hand, so the expected values don't depend on where the test runs.
 * A report leaves by two ways: LogCapture holds the logged lines, and RecordingDisplay, registered
 * as the GUI service, holds the dialog calls. Both gather over a whole test, so a test that looks
 * at one of several reports clears them in between.
 */
#include <cerrno>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <zelk/util/GUIService.h>

#include "diagnostics/LabelInfo.h"
#include "diagnostics/systemCheck.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Sandbox.h"

namespace zelk {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Lines = test::LogCapture::Lines;
using System = ZelkSystemInformation;

// Turns dialog calls into lines of text. An instance registers itself when it is made and puts the
// former service back when it ends, so nested instances must end in reverse order.
class RecordingDisplay final : public GUIService {
public:
    // previous_ is initialized before this body runs, so the display is already registered when it
    // is switched on.
    RecordingDisplay() { setDialogEnabled(true); }
    ~RecordingDisplay() override { UtilServiceFactory::setGUIService(previous_); }

    void initDialog(Texte const& texte, std::int16_t position, std::int16_t count) override {
        calls.emplace_back("init");
        // An init thus leaves two entries: "init" and the line for its first state.
        updateDialog(texte, position, count);
    }
    void updateDialog(Texte const& texte, std::int16_t position, std::int16_t count) override {
        calls.push_back(fmt::format("{}/{} {}", position, count, fmt::join(texte, "|")));
    }
    void closeDialog() override { calls.emplace_back("close"); }

    Lines calls;

private:
    // The initializer does the registering: it swaps in this object and keeps the replaced service
    // for the destructor.
    GUIService* previous_ = UtilServiceFactory::setGUIService(this);
};

// The members are made in their declared order before the constructor's body runs and end in
// reverse, so the former GUI service is back before the log capture and the home folder go.
struct SystemReport : testing::Test {
    SystemReport() {
        home.write("libzelkbasis.dylib", "");
        system.osType = System::Darwin;
        system.productName = "Name";
        system.productSuffix = "Zusatz";
        system.servicePack = "SP1";
        system.version = "1.2";
        system.kernelVersion = "6.1";
        system.build = "7B12";
        system.architecture = "arm64";
        system.processorCount = 12;
        system.totalMemory = 8'589'934'592;
        system.freeMemory = 512;
        system.totalSwap = 30;
        system.freeSwap = 4;
    }

    Lines firstLines(std::size_t count) const {
        auto lines = log.lines();
        // Cuts a longer log and pads a shorter one with empty lines, so a report that stops early
        // fails the comparison instead of being read past its end.
        lines.resize(count);
        return lines;
    }

    test::TempHome home;
    test::LogCapture log{"error"};
    RecordingDisplay display;
    System system;
};

TEST_F(SystemReport, DescribesTheMachine) {
    EXPECT_EQ(basis::schreibeBericht(system, false), ZELK_OK);

    std::string const blank(52, ' ');
    Lines const expected{
        std::string(63, ' '),
        "~~~~~~~~~~~~~~~~~~~~ System Check ~~~~~~~~~~~~~~~~~~~~",
        blank,
        " 1. Betriebsystem Informationen                     ",
        blank,
        "    Produktname     :  Name",
        "    Produktzusatz   :  Zusatz",
        "    Version         :  1.2",
        "    Typ                 :  Darwin",
        "    KernelVersion   :  6.1",
        "    ServicePack     :  SP1",
        blank,
        " 2. Plattform Informationen                     ",
        blank,
        "    Architektur          :  arm64",
        "    Anzahl Prozessoren   :  12",
        blank,
        " 3. Speicher Informationen                     ",
        blank,
        "    Physikalischer Arbeitsspeicher        :   8589934592",
        "    Freier physikalischer Arbeitsspeicher :   512",
        "    Größe der Auslagerungsdatei           :   30",
        "    Von der Auslagerungsdatei sind frei   :   4",
        blank,
        " 4. Shared Library Informationen                     ",
        blank,
        "     Datei: libzelkbasis.dylib, Fileversion: ???, Produktversion: ???",
    };
    EXPECT_EQ(firstLines(expected.size()), expected);
}

// Line nine names the system type and line ten depends on it: the service pack for an unknown
// system, the kernel for Linux, the build for Windows.
TEST_F(SystemReport, SystemTypeChoosesTheLineAfterItsOwn) {
    for (auto const& [type, line] : {std::pair(System::UnknownOs, "    ServicePack     :  SP1"),
                                     std::pair(System::Linux, "    KernelVersion   :  6.1"),
                                     std::pair(System::Windows, "    Build           :  7B12")}) {
        system.osType = type;
        // firstLines counts from the start of the log, so without this each pass would look at the
        // first report again.
        log.clear();
        EXPECT_EQ(basis::schreibeBericht(system, false), ZELK_OK);
        EXPECT_EQ(firstLines(10).back(), line);
    }
}

TEST_F(SystemReport, ShowsProgressOnlyWhenAskedAndSwitchedOn) {
    EXPECT_EQ(basis::schreibeBericht(system, true), ZELK_OK);
    // The opening state is ten texts of a single space, joined by nine bars. The build appears in
    // brackets behind the version here, although the logged report for Darwin has no line for it.
    EXPECT_THAT(
        display.calls,
        ElementsAre("init", "0/100  | | | | | | | | | ",
                    "25/100 Produktname:|Name|Produktzusatz:|Zusatz|ServicePack:|SP1|"
                    "ProduktVersion:|1.2(7B12)|Test System :|OS Informationen anzeigen ",
                    "50/100 Architektur:|arm64|||Prozessoren:|12|||"
                    "Test System:|Plattform Informationen anzeigen",
                    "75/100 Realer Speicher gesamt   :|8589934592|Realer Speicher frei     :|512|"
                    "Auslagerungsdatei gesamt:|30|Auslagerungsdatei frei  :|4|"
                    "Test System:|Speicherbelegung anzeigen",
                    "close"));

    // The list must then stay empty through three cases: progress not asked for, asked for while
    // the dialog is switched off, and asked for with no service registered.
    display.calls.clear();
    EXPECT_EQ(basis::schreibeBericht(system, false), ZELK_OK);
    display.setDialogEnabled(false);
    EXPECT_EQ(basis::schreibeBericht(system, true), ZELK_OK);
    UtilServiceFactory::setGUIService(nullptr);
    EXPECT_EQ(basis::schreibeBericht(system, true), ZELK_OK);
    EXPECT_THAT(display.calls, IsEmpty());
}

// Without data about the machine the report opens with a failure notice, skips sections 1 to 4 and
// goes on with 5 and 6. No progress appears, although it is asked for.
TEST_F(SystemReport, KeepsToTheSettingsWhenTheMachineIsUnknown) {
    system.state = System::Failed;
    // EPERM is 1, the number in brackets at the end of the first line.
    system.errorCode = EPERM;
    EXPECT_EQ(basis::schreibeBericht(system, true), ZELK_ALLGEMEINER_FEHLER);

    std::string const blank(59, ' ');
    EXPECT_THAT(
        firstLines(8),
        ElementsAre(" ######## Ergebnis : Es ist ein FEHLER aufgetreten !        " +
                        system.getErrorMessage() + " [1]",
                    blank, " Tipp zur Fehlerbeseitigung                                ", blank,
                    "    - Ggf. Netzwerkeinträge in zelk.ini kontrollieren      ", blank,
                    std::string(43, ' '), " 5. Umgebungsvariablen und Verzeichnisse   "));
    EXPECT_THAT(log.lines(), Contains(" 6. ZElK Einstellungen                     "));
    EXPECT_THAT(log.lines().back(), HasSubstr("validierenFehlerMax"));
    EXPECT_THAT(display.calls, IsEmpty());
}

TEST(LabelInfo, AlignsTheLabelsUnderTheirNames) {
    Unterfallart const ufa(10);
    Veranlagungszeitraum const vz(2011, "YYYY");
    ZElKPlugin first("a");
    first.addLabel({ufa, vz, "L2", "B"});
    // "abcd" doesn't fit YYYY; such a period prints as vz=0, and so does the default one of the
    // second template below.
    first.addLabel({ufa, Veranlagungszeitraum::ausText("abcd", "YYYY"), "L1", "B"});
    ZElKPlugin namesake("a");
    ZElKPlugin upper("Z");
    // The null entry must be passed over without a line. A template goes by the last part of its
    // path, so /vorlagen/a is listed as a.
    common::LabelInfo const labels({&first, nullptr, &upper, &namesake},
                                   {{ufa, vz, {}, {}, "/vorlagen/größe", "L3", "C"},
                                    {ufa, {}, {}, {}, "/vorlagen/a", "", ""}});

    test::LogCapture const log("error");
    labels.ausgeben();
    // Plug-ins come before templates, each group sorted by name with Z ahead of a. "größe" sets
    // the column width to five characters, not its seven UTF-8 bytes, so a is followed by four
    // spaces. The two plug-ins named a share one heading, while the template a gets its own.
    EXPECT_THAT(log.lines("zelk.zelkbasis"),
                ElementsAre("    Z    : Keine Labelinformationen vorhanden;",
                            "    a    : ufa=10;vz=2011;label=L2;branch=B;",
                            "         : ufa=10;vz=0;label=L1;branch=B;",
                            "         : Keine Labelinformationen vorhanden;",
                            "    a    : ufa=10;vz=0;label=;branch=;",
                            "    größe: ufa=10;vz=2011;label=L3;branch=C;"));
}

}  // namespace
}  // namespace zelk
