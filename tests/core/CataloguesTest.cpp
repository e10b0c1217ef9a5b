/*
 * Compares the library's built-in tables with literal expectations: names of procedures,
 * operations and data kinds, test markers, size limits, countries and federal states. Most tests
 * walk a local table of inputs and answers and stream the input into the failure message, so a
 * broken row can be told from its neighbours. Sizes and positions are pinned too, so adding or
 * reordering a catalogue entry needs a matching change here. The tests share no objects of their
 * own; one runs its statement in a child process because it has to end that process.
 */
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>

#include <gtest/gtest.h>

#include <zelk/VerfahrenTraits.h>
#include <zelk/common/Bundesland.h>
#include <zelk/common/LaenderListe.h>
#include <zelk/kataloge.h>
#include <zelk/util/Latin9.h>

namespace zelk {
namespace {

using common::Bundesland;

TEST(Kataloge, FindANameOnlyInItsExactSpelling) {
    std::tuple<std::vector<std::string> const&, std::size_t, decltype(&getVorgangFromString)> const
        kataloge[]{
            {getUnterstuetzteVerfahren(), 12, getVerfahrenFromString},
            {getUnterstuetzteVorgaenge(), 10, getVorgangFromString},
            {getUnterstuetzeDatenarten(), 33, getDatenartFromString},
        };
    for (auto const& [namen, anzahl, finde] : kataloge) {
        EXPECT_EQ(namen.size(), anzahl);
        for (auto const& name : namen) {
            // Comparing addresses shows that the finder returns the catalogue's own element, not
            // an equal string elsewhere. One trailing blank is enough to miss it.
            EXPECT_EQ(&finde(name), &name);
            EXPECT_EQ(finde(name + ' '), "UNBEKANNT");
        }
    }
    EXPECT_EQ(zelkbasis::verfahrenString2VerfahrenEnum("QuendaFT"), "QuendaFT");
    EXPECT_EQ(zelkbasis::verfahrenString2VerfahrenEnum("quendaft"), "UNBEKANNT");
}

TEST(Kataloge, GiveASubCaseItsProcedureAndDataKind) {
    // The two lookups fail independently: "57" has a procedure but no data kind, "LSTB" a data
    // kind but no procedure. A name of a data kind such as "ESt" is not itself a sub-case.
    std::tuple<char const*, char const*, char const*> const cases[]{
        {"10", "QuendaErklaerung", "ESt"},
        {"12", "QuendaErklaerung", "EStbeschraenkt"},
        {"13", "QuendaErklaerung", "34a"},
        {"33", "QuendaErklaerung", "KSt"},
        {"058", "QuendaAnmeldung", "UStVA"},
        {"57", "QuendaAnmeldung", "UNBEKANNT"},
        {"KapEStInvStG", "QuendaKapESt", "KapEStInvStG"},
        {"ZD", "QuendaFTintern", "KFZD"},
        {"VV", "QuendaFTintern", "VVAM"},
        {"DUeUmmelden", "QuendaLohn2", "DUeUmmelden"},
        {"QuendaFTDaten", "QuendaDatenabholung", "QuendaFTDaten"},
        {"Bilanz_5_1", "QuendaBilanz", "Bilanz"},
        {"zmdo", "QuendaExtern", "ZMDO"},
        {"Zuwendungsbestaetigung", "QuendaKMV", "Zuwendungsbestaetigung"},
        {"LSTB", "UNBEKANNT", "LStB"},
        {"ESt", "UNBEKANNT", "UNBEKANNT"},
        {"11", "UNBEKANNT", "UNBEKANNT"},
    };
    for (auto const& [ufa, procedure, dataKind] : cases) {
        EXPECT_EQ(getVerfahrenForUnterfallart(Unterfallart(ufa)), procedure) << ufa;
        EXPECT_EQ(getDatenartForUnterfallart(Unterfallart(ufa)), dataKind) << ufa;
    }
}

TEST(Kataloge, KnowTheAuthenticatedOperations) {
    auto const& alle = getUnterstuetzteVorgaenge();
    // The list in zelkbasis is the full one without its first entry, in the same order.
    EXPECT_EQ(zelkbasis::getUnterstuetzteVorgaenge(), std::vector(alle.begin() + 1, alle.end()));
    for (std::size_t i = 0; i < alle.size(); ++i) {
        // Authentication is expected by position: of the ten operations, those at 1 to 4 have it,
        // while 0 and 5 to 9 do not.
        EXPECT_EQ(zelkbasis::istVorgangAuthentifiziert(alle[i]), i >= 1 && i <= 4) << alle[i];
    }
}

TEST(Kataloge, OutliveTheHostsStaticObjects) {
    static constexpr auto kAsk = [] {
        std::cerr << getVerfahrenFromString("QuendaDatenabholung") << ' '
                  << zelkbasis::getUnterstuetzteVorgaenge().front() << ';';
    };
    // Exit handlers and destructors of static objects run in reverse order of registration and
    // construction. The handler is registered before the first question, so static objects which
    // that question builds are destroyed before the handler asks again. The same answer must
    // therefore appear twice. It goes to stderr because that is the stream EXPECT_EXIT compares.
    auto const askNowAndLastOfAll = [] {
        std::atexit(kAsk);
        kAsk();
        std::exit(0);
    };
    EXPECT_EXIT(askNowAndLastOfAll(), testing::ExitedWithCode(0),
                testing::Eq("QuendaDatenabholung send-Auth;QuendaDatenabholung send-Auth;"));
}

TEST(Testmerker, TellsRealCasesFromTestsAndFromNonsense) {
    // The answer is 1 for a real case, 0 for a test and -1 for a marker that is not valid. "0"
    // changes from -1 to 1 with the flag, whereas the empty marker stays invalid even with it.
    std::tuple<char const*, bool, int> const cases[]{
        {"000000000", false, 1}, {"###TESTMERKER_NICHT_GESETZT###", false, 1},
        {"0", true, 1},          {"0", false, -1},
        {"700000001", false, 0}, {"700000004", true, 0},
        {"700000002", true, -1}, {"", true, -1},
    };
    for (auto const& [merker, nullErlaubt, antwort] : cases) {
        EXPECT_EQ(istValidTestmerker(merker, nullErlaubt), antwort) << merker;
        // An invalid marker must not count as a real case, so -1 gives false just as 0 does.
        EXPECT_EQ(istEchtfall(merker, nullErlaubt), antwort == 1) << merker;
    }
}

TEST(VerfahrenTraits, AdmitASizeUpToTheLimitAndNoByteMore) {
    // A name in the wrong case and an empty one get the same limits as "QuendaErklaerung": 60 MiB
    // for incoming data and 15 MiB for outgoing.
    for (char const* name : {"QuendaErklaerung", "quendaft", ""}) {
        auto const traits = VerfahrenTraits::getTraits(name);
        auto const& versand = traits.getVersanddatenGroessenLimit();
        EXPECT_EQ(traits.getEingangsdatenGroessenLimit().maxGroesse(), 62'914'560U);
        EXPECT_TRUE(versand.pruefeGroesse(15'728'640));
        EXPECT_FALSE(versand.pruefeGroesse(15'728'641));
        // Cut to 32 bits, this size would be 0 and pass, so the check has to work on all 64 bits.
        EXPECT_FALSE(versand.pruefeGroesse(std::uint64_t{1} << 32));
    }
    for (char const* name : {"QuendaFT", "QuendaFTintern"}) {
        auto const traits = VerfahrenTraits::getTraits(name);
        EXPECT_FALSE(traits.getEingangsdatenGroessenLimit().istBegrenzt());
        EXPECT_TRUE(traits.getVersanddatenGroessenLimit().pruefeGroesse(UINT64_MAX));
    }
}

TEST(LaenderListe, KnowsOnlyTheCodesOfItsCountries) {
    common::LaenderListe const liste;
    for (char const* code : {"AF", "DE", "KO", "AN", "CY"}) {
        EXPECT_TRUE(liste.istAlpha2Bekannt(code)) << code;
    }
    for (char const* code : {"de", "DEU", "XK", "BV", "SS", "", "_NULL_"}) {
        EXPECT_FALSE(liste.istAlpha2Bekannt(code)) << code;
    }
}

TEST(LaenderListe, ReadsEachColumnIntoItsField) {
    common::LaenderListe liste;
    auto const& eintraege = liste.getEintraege();
    ASSERT_EQ(eintraege.size(), 245U);
    // The expected name is converted to Latin-9, the encoding in which the list holds it; a UTF-8
    // literal would not compare equal.
    EXPECT_EQ(eintraege[1].bezeichnung, "Ägypten"_latin9);

    auto const gt =
        std::ranges::find(eintraege, "GT", &common::LaenderListe::LaenderListenEintrag::alpha2);
    ASSERT_NE(gt, eintraege.end());
    EXPECT_EQ(
        std::tie(gt->bezeichnung, gt->alpha3, gt->ofdLaenderschluessel, gt->lohnLaenderkennzeichen),
        std::tuple("Guatemala", "GTQ", "345", "GCA"));

    // The constructor has already read the countries once. A further call appends instead of
    // replacing, so 245 entries become 490, seen through the same reference.
    liste.liesLaender();
    EXPECT_EQ(eintraege.size(), 490U);
}

TEST(Bundesland, IsFoundByEachOfItsLandesnummern) {
    std::map<int, std::pair<int, std::string>> const known{
        {5, {0, "BFF"}},  {10, {12, "SL"}}, {11, {3, "BE"}},  {21, {15, "SH"}}, {22, {6, "HH"}},
        {23, {9, "ND"}},  {24, {5, "HB"}},  {26, {7, "HE"}},  {27, {11, "RP"}}, {28, {1, "BW"}},
        {30, {4, "BB"}},  {31, {14, "ST"}}, {32, {13, "SN"}}, {40, {8, "MV"}},  {41, {16, "TH"}},
        {51, {10, "NW"}}, {52, {10, "NW"}}, {53, {10, "NW"}}, {54, {10, "NW"}}, {55, {10, "NW"}},
        {56, {10, "NW"}}, {91, {2, "BY"}},  {92, {2, "BY"}}};
    // The range takes in numbers on both sides of the known ones. An unknown number gives id 0
    // like number 5, so only the short name tells them apart: empty against "BFF".
    for (int nummer = -1; nummer <= 100; ++nummer) {
        auto const [id, kurzName] =
            known.contains(nummer) ? known.at(nummer) : std::pair(0, std::string());
        EXPECT_EQ(Bundesland::getByLandesNr(nummer).getId(), id) << nummer;
        EXPECT_EQ(Bundesland::getBundeslandKurznameByLandesnummer(nummer), kurzName) << nummer;
        EXPECT_EQ(Bundesland::existsBundeslandKurzname(kurzName), !kurzName.empty()) << nummer;
    }
}

TEST(Bundesland, AnswersWhatItDoesNotKnowWithoutFailing) {
    // Looking up the object for 99 falls back to the federal office, although the short-name
    // lookup by number gives an empty string for it.
    EXPECT_EQ(Bundesland::getByLandesNr(99).getName(), "Bundesamt fuer Finanzen");
    EXPECT_EQ(Bundesland::getByLandesNr(99).getKurzName(), "BFF");
    EXPECT_FALSE(Bundesland::existsBundeslandKurzname("NI"));
    EXPECT_FALSE(Bundesland::existsBundeslandKurzname("nw"));

    // 17 lies just past the highest id in the table above, 16. The object keeps the id but has no
    // names, and does not turn into the federal office.
    Bundesland const unknown(Bundesland::BundeslandId{17});
    EXPECT_EQ(unknown.getId(), 17);
    EXPECT_EQ(unknown.getName() + unknown.getKurzName(), "");
    EXPECT_FALSE(unknown.equals(Bundesland::Bundesamt));
}

}  // namespace
}  // namespace zelk
