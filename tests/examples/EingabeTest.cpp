/*
 * Checks that inhaltVon returns a file's text up to a given number of bytes and refuses larger or
 * absent files with a message. gelesen folds both outcomes into one string, so a single table can
 * hold them.
 */
#include <string>

#include <gmock/gmock.h>

#include "examples/pruefe/Eingabe.h"
#include "examples/pruefe/Meldungen.h"
#include "tests/support/Sandbox.h"

namespace pruefe {
namespace {

/// The text of the file, or the message that refuses it.
std::string gelesen(std::string const& datei, std::size_t hoechstens) {
    try {
        return inhaltVon(datei, hoechstens);
    } catch (Abbruch const& abbruch) {
        // Only an Abbruch becomes text; another exception leaves the function and fails the test.
        return abbruch.meldung;
    }
}

TEST(Eingabe, ReadsAFileUpToItsBoundAndNoFurther) {
    zelk::test::TempDir const dir;
    auto const vier = dir.write("vier", "1234");
    auto const riesig = dir.writeSparse("riesig", "1234", zelk::test::kTebibyte);
    struct Fall {
        std::string datei;
        std::size_t hoechstens;
        std::string ergebnis;
    };
    // Four bytes pass a bound of 4 and fail one of 3. /dev/zero never ends, so the bound must hold
    // while reading. The message gives 1 << 20 as 1 MiB, but 65537, no whole number of MiB, in
    // bytes.
    Fall const cases[]{
        {vier, 4, "1234"},
        {vier, 3, vier + ": Die Datei ist größer als 3 Bytes, mehr liest zelk-pruefe nicht."},
        {riesig, kHoechstensGelesen,
         riesig + ": Die Datei ist größer als 256 MiB, mehr liest zelk-pruefe nicht."},
        {"/dev/null", 0, ""},
        {"/dev/zero", 1 << 20,
         "/dev/zero: Die Datei ist größer als 1 MiB, mehr liest zelk-pruefe nicht."},
        {"/dev/zero", (1 << 16) + 1,
         "/dev/zero: Die Datei ist größer als 65537 Bytes, mehr liest zelk-pruefe nicht."},
        {dir / "fehlt", 4, dir / "fehlt" + ": Die Datei ist nicht lesbar: Es gibt sie nicht."},
    };
    for (auto const& [datei, hoechstens, ergebnis] : cases) {
        EXPECT_EQ(gelesen(datei, hoechstens), ergebnis) << datei << ' ' << hoechstens;
    }
}

}  // namespace
}  // namespace pruefe
