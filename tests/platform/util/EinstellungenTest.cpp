/*
 * Checks where a setting takes its value from, what becomes of text that cannot be read, and what
 * the two listings reveal. ScopedSetting plays the host, and its value ends with its block, while
 * setenv changes the whole process until the variable is removed. The value checks build a new
 * Einstellungen each time, so they see what is in force at that moment.
 */
#include <cstdlib>

#include <gmock/gmock.h>

#include <zelk/util/Einstellungen.h>

#include "tests/support/LogCapture.h"

namespace zelk::zelkutil {
namespace {

using namespace testing;
using test::ScopedSetting;

TEST(Einstellungen, HostWinsOverEnvironmentOverDefault) {
    EXPECT_EQ(Einstellungen().validierenFehlerMax(), 10'000);
    setenv("ZELK_FEHLER_MAX", "7", 1);
    {
        // The host's value is "0" on purpose: zero counts as a value of its own and must still
        // beat the 7 from the environment.
        ScopedSetting const byHost(Einstellung::FehlerMax, "0");
        EXPECT_EQ(Einstellungen().validierenFehlerMax(), 0);
    }
    EXPECT_EQ(Einstellungen().validierenFehlerMax(), 7);
    unsetenv("ZELK_FEHLER_MAX");
}

TEST(Einstellungen, UnreadableValueGivesTheDefaultAndOneWarning) {
    // "4294967296" is 2^32, which would become 0 if cut to 32 bits, and "12x" must not pass as 12.
    for (char const* text : {"viele", "-1", "12x", "4294967296", " "}) {
        test::LogCapture const log;
        ScopedSetting const setting(Einstellung::FehlerMax, text);
        EXPECT_EQ(Einstellungen().validierenFehlerMax(), 10'000) << text;
        // Asked twice so that the check below, which accepts exactly one line, proves that the
        // warning is not repeated.
        EXPECT_EQ(Einstellungen().validierenFehlerMax(), 10'000) << text;
        EXPECT_THAT(log.lines(logger::Level::Warn), ElementsAre(HasSubstr("ZELK_FEHLER_MAX")));
    }
}

TEST(Einstellungen, Switches) {
    for (auto const& [text, on] :
         {std::pair{"JA", true}, {"1", true}, {"nein", false}, {"2", false}}) {
        ScopedSetting const setting(Einstellung::TestFinanzaemter, text);
        EXPECT_EQ(Einstellungen().testTestfa(), on) << text;
    }
}

TEST(Einstellungen, HomeLiesBesideTheLibraries) {
    unsetenv("ZELK_HOME");
    EXPECT_TRUE(std::filesystem::equivalent(Einstellungen().basisHomeDir(), BUILD_HOME));
}

TEST(Einstellungen, ListingsHideSecretsAndForeignVariables) {
    setenv("ZELK_DUMP_OPEN", "0x12345678", 1);
    setenv("DATABASE_PASSWORD", "0x12345678", 1);
    // Set by the host and not in the environment, so the settings report it as "gesetzt" and the
    // variables as "nicht gesetzt".
    ScopedSetting const code(Einstellung::OverrideCode, "0x12345678");
    auto const settings = Einstellungen::holeZelkEinstellungenWerte();
    auto const variables = Einstellungen::holeZelkUmgebungsvariablenWerte();
    unsetenv("ZELK_DUMP_OPEN");

    EXPECT_THAT(settings,
                IsSupersetOf({Pair("dumpOpen", "gesetzt"), Pair("overrideCode", "gesetzt")}));
    EXPECT_THAT(variables, IsSupersetOf({Pair("ZELK_DUMP_OPEN", "gesetzt"),
                                         Pair("ZELK_OVERRIDE_CODE", "nicht gesetzt")}));
    EXPECT_THAT(variables, Contains(Key("PATH")));
    EXPECT_THAT(variables, Each(Pair(_, Not(HasSubstr("12345678")))));
}

}  // namespace
}  // namespace zelk::zelkutil
