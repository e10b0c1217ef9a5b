/*
 * Checks the runtime object and the rules that follow from a manufacturer number. The runtime
 * takes its mode from a setting and hands out a policy whose answers change with the number set on
 * it. The provider tests sweep a whole range of numbers through each category, so a number too
 * many shows up as well as a missing one.
 */
#include <gmock/gmock.h>

#include <zelk/common/ZelkRuntime.h>

#include "core/herstellernummern.h"
#include "tests/support/LogCapture.h"

namespace zelk {
namespace {

using common::ZelkRuntime;

TEST(ZelkRuntime, TakesItsModeFromTheSettingsOnce) {
    std::pair<char const*, int> const cases[]{{"1", 1}, {"2", 2},  {"", 2},    {"0", 2},
                                              {"3", 2}, {"-1", 2}, {"eins", 2}};
    for (auto const& [text, modus] : cases) {
        test::ScopedSetting const setting(zelkutil::Einstellung::Betriebsmodus, text);
        ZelkRuntime runtime;
        // Changes the setting after the runtime was made but before it is first asked, so a mode
        // read late would come out as 1.
        test::ScopedSetting const later(zelkutil::Einstellung::Betriebsmodus, "1");
        // The setter returns the mode that was in force before, here the one from the setting.
        // Texts other than "1" and "2" give 2.
        EXPECT_EQ(runtime.setBetriebsModus(common::BETRIEBSMODUS_ALTERNATIV), modus) << text;
        EXPECT_EQ(runtime.getBetriebsModus(), common::BETRIEBSMODUS_ALTERNATIV);
    }
}

TEST(ZelkRuntime, IsMadeOnceForTheProcess) {
    test::LogCapture const log;
    EXPECT_EQ(ZelkRuntime::getRuntime(), ZelkRuntime::getRuntime());
    // The line is logged when the instance is made, so no earlier test in the same process may
    // have called getRuntime.
    EXPECT_THAT(
        log.lines("zelk.common.ZelkRuntime"),
        testing::Contains("ZelkRuntime Instanz nicht gefunden, erzeuge ZelkRuntime").Times(1));
}

TEST(ZelkRuntime, ThePolicyFollowsTheManufacturerNumber) {
    ZelkRuntime runtime;
    // Taken once, before a number is set. The later answers come through this same reference, so
    // the policy has to follow the runtime and may not be replaced by a new object.
    auto const& richtlinien = runtime.getRichtlinien();
    auto const answers = [&richtlinien] {
        return std::tuple(richtlinien.istSteuerberaterFunktionalitaetErlaubt(),
                          richtlinien.nurDatenAnreicherung(),
                          richtlinien.istSchreibzugriffErlaubt());
    };
    EXPECT_EQ(answers(), std::tuple(false, false, true));
    runtime.setHerstellerId(hersteller::kDatenAnreicherung);
    EXPECT_EQ(runtime.getHerstellerId(), hersteller::kDatenAnreicherung);
    EXPECT_EQ(answers(), std::tuple(true, true, false));
    runtime.setHerstellerId(100);
    EXPECT_EQ(answers(), std::tuple(true, false, true));
    // 99 and 100 mark the boundary: at 100 the first answer turns to true.
    runtime.setHerstellerId(99);
    EXPECT_EQ(answers(), std::tuple(false, false, true));
}

using Nummern = std::vector<std::int32_t>;

// The provider's own number plays no part, as isHersteller gets the number to test. The result is
// ascending, and the lists it is compared with must be too.
Nummern nummernIn(Hersteller kategorie) {
    SecurityProvider const provider(hersteller::kExtern);
    Nummern nummern;
    for (std::int32_t nummer = -1000; nummer < 100'000; ++nummer) {
        if (provider.isHersteller(nummer, kategorie)) nummern.push_back(nummer);
    }
    return nummern;
}

TEST(SecurityProvider, EachCategoryHoldsItsNumbersAndNoOthers) {
    using namespace hersteller;
    // Categories are plain integers so that values without a meaning, 7 and -1, can be tested as
    // well; they hold no numbers.
    std::pair<int, Nummern> const cases[]{
        {0, {kExtern}},
        {2, {kExternEinstellig, kExternDreistellig}},
        {3, {kVrzDreistellig, kVrzFuenfstellig}},
        {5, {kDatenAnreicherung}},
        {6, {kVrzEinzeln}},
        {7, {}},
        {-1, {}},
    };
    for (auto const& [kategorie, nummern] : cases) {
        EXPECT_EQ(nummernIn(Hersteller{kategorie}), nummern) << kategorie;
    }
}

TEST(SecurityProvider, ThreeCategoriesHaveTheVrzCapability) {
    auto const gruppe = nummernIn(Hersteller::VrzGruppe);
    // Ends the test if the group is empty, because front() below needs an element.
    ASSERT_FALSE(gruppe.empty());
    for (auto const nummer :
         {hersteller::kVrzDreistellig, hersteller::kVrzEinzeln, gruppe.front()}) {
        EXPECT_TRUE(SecurityProvider(nummer).checkReturnVRZCapability()) << nummer;
    }
    for (auto const nummer : {0, hersteller::kExtern, -gruppe.front()}) {
        EXPECT_FALSE(SecurityProvider(nummer).checkReturnVRZCapability()) << nummer;
    }
}

}  // namespace
}  // namespace zelk
