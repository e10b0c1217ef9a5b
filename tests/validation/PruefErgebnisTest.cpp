/*
 * Exercises the real check result through its factory: findings are added for a bound case, then
 * read back by hatFehler, hatHinweis or the text of getText. The fixture binds a fresh report to a
 * case with the ticket "T1", and tests that need another start replace the report or bind another
 * case. Tables of rows pin down how key lists turn into positions; other tests fix the order of
 * the report, its limit, its fallbacks and its log lines.
 */
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <zelk/PruefErgebnis.h>
#include <zelk/data/ZelkAnmeldeSteuerfallImpl.h>
#include <zelk/exception/ZelkIllegalStateException.h>
#include <zelk/util/Latin9.h>
#include <zelk/util/Text.h>

#include "tests/support/CaseBuilder.h"
#include "tests/support/LogCapture.h"

namespace zelk::test {
namespace {

using Lines = LogCapture::Lines;

constexpr auto kKategorie = "zelk.chk.PruefErgebnisImpl";

class PruefErgebnisTest : public testing::Test {
protected:
    // Runs after the report has been created for this case; the ticket still shows up because the
    // report reads the bound case when its text is asked for.
    PruefErgebnisTest() { fall->setNutzdatenticket("T1"); }

    void beginneNeu() { ergebnis.reset(PruefErgebnisFactory::createPruefErgebnis(*fall)); }

    /// "name@sub-area/form.line" of each error in the report.
    [[nodiscard]] std::string orte() const {
        auto const felder = zelkutil::splitString(ergebnis->getText(), "|");
        std::string text;
        // An entry has nine fields, so "T1|A|000000|01|00001||1|9980|x" becomes
        // "A@000000/00001.01". The bound skips an incomplete group, such as the one an empty
        // report yields. A message containing "|" would shift the fields that follow, so use this
        // only with plain texts.
        for (std::size_t i = 0; i + 9 <= felder.size(); i += 9) {
            text += felder[i + 1] + "@" + felder[i + 2] + "/" + felder[i + 4] + "." +
                    felder[i + 3] + " ";
        }
        return zelkutil::trim(text);
    }

    RegelId const regel{1};
    PruefErgebnisId const meldung{9980};
    // Must stay declared before ergebnis, whose initializer dereferences it; members are
    // initialized in order of declaration.
    CaseBuilder fall;
    std::unique_ptr<PruefErgebnis> ergebnis{PruefErgebnisFactory::createPruefErgebnis(*fall)};
};

TEST_F(PruefErgebnisTest, NeedsABoundCaseToAddAndToReport) {
    ergebnis.reset(PruefErgebnisFactory::createPruefErgebnis());
    // The third call passes an empty key list, which would add nothing even with a case bound, and
    // must be refused all the same.
    std::vector<std::function<void()>> const aufrufe{
        [&] { ergebnis->addFehler(regel, meldung, "x"); },
        [&] { ergebnis->addHinweis(regel, meldung, 0, "A", 1, 1, "x"); },
        [&] { ergebnis->addFehler(regel, meldung, FeldSchluesselListe(""), 0, 0, 0, "x"); },
        [&] { static_cast<void>(ergebnis->getText()); },
    };
    for (auto const& aufruf : aufrufe) {
        try {
            aufruf();
            ADD_FAILURE() << "no exception";
        } catch (exception::ZelkIllegalStateException const& e) {
            EXPECT_EQ(e.getErrorcode(), 610001017);
            EXPECT_EQ(e.getMessage(), "Prüfergebnis: Steuerfall nicht gesetzt!"_latin9);
        }
    }
    // Asking for a finding needs no case, unlike adding one.
    EXPECT_FALSE(ergebnis->hatFehler(meldung));

    ergebnis->setSteuerfall(&*fall);
    EXPECT_TRUE(ergebnis->addFehler(regel, meldung, "x"));
    ergebnis->resetSteuerfall();
    // Findings outlast the binding: after the reset the report still knows the error.
    EXPECT_TRUE(ergebnis->hatFehler(meldung));
    EXPECT_THROW(aufrufe.back()(), exception::ZelkIllegalStateException);
}

// Identifiers are compared as texts: RegelId("1") matches the rule made from the number 1, but
// "09980" does not match 9980 although the numbers are equal. Errors and hints are looked up
// separately, so neither query finds an entry of the other kind.
TEST_F(PruefErgebnisTest, TellsErrorsFromHintsAndComparesTexts) {
    PruefErgebnisId const hinweis(10001);
    ergebnis->addFehler(regel, meldung, "x");
    ergebnis->addHinweis(regel, hinweis, "x");

    EXPECT_TRUE(ergebnis->hatFehler(RegelId("1"), PruefErgebnisId("9980")));
    EXPECT_FALSE(ergebnis->hatFehler(RegelId(2), meldung));
    EXPECT_FALSE(ergebnis->hatFehler(PruefErgebnisId("09980")));
    EXPECT_FALSE(ergebnis->hatFehler(hinweis));
    EXPECT_TRUE(ergebnis->hatHinweis(regel, hinweis));
    EXPECT_TRUE(ergebnis->hatHinweis(hinweis));
    EXPECT_FALSE(ergebnis->hatHinweis(RegelId(2), hinweis));
    EXPECT_FALSE(ergebnis->hatHinweis(meldung));
}

TEST_F(PruefErgebnisTest, DropsDuplicatesAndWhatExceedsTheCap) {
    {
        ScopedSetting const keine(zelkutil::Einstellung::FehlerMax, "0");
        // The result does not tell whether the error was kept: with a limit of 0 it is true and
        // nothing is stored.
        EXPECT_TRUE(ergebnis->addFehler(regel, meldung, "x"));
        EXPECT_FALSE(ergebnis->hatFehler(meldung));
    }
    ScopedSetting const zwei(zelkutil::Einstellung::FehlerMax, "2");
    ergebnis->addFehler(regel, meldung, 0, "C", 1, 1, "x");
    // Sub-area kAlle counts as the same place as 0 here, so this is a duplicate and uses up none
    // of the limit of 2. That leaves room for B, while A comes too late.
    ergebnis->addFehler(RegelId("1"), meldung, kAlle, "C", 1, 1, "x");
    ergebnis->addFehler(regel, meldung, 0, "B", 1, 1, "x");
    EXPECT_TRUE(ergebnis->addFehler(regel, meldung, 0, "A", 1, 1, "x"));
    // The limit goes by arrival and the order by sorting: A would sort first but was dropped, and
    // B precedes C although it was added later.
    EXPECT_EQ(orte(), "B@000000/00001.01 C@000000/00001.01");
}

TEST_F(PruefErgebnisTest, LooksUpAnEmptyText) {
    LogCapture const log("warn");
    PruefErgebnisId const alsText("9980");
    // An empty text makes the report supply the message that belongs to the code. An unknown code
    // such as 99999 gets a general message and a warning in the log.
    ergebnis->addFehler(regel, alsText, 0, "A", 1, 1, "");
    ergebnis->addFehler(regel, PruefErgebnisId(99999), 0, "A", 1, 1, "");

    EXPECT_EQ(alsText.code, 9980);
    EXPECT_EQ(ergebnis->getText(), "T1|A|000000|01|00001||1|9980|Feld mehrfach vorhanden.|"
                                   "T1|A|000000|01|00001||1|99999|Kein Fehlertext vorhanden!");
    EXPECT_EQ(log.lines(kKategorie), Lines{"Keinen Fehlertext zu fehlercode gefunden.99999"});
}

TEST_F(PruefErgebnisTest, ExpandsAKeyListOverTheStoredValues) {
    fall.put({0, "A", 1, 1}, "x").put({0, "A", 1, 3}, "x").put({0, "A", 3, 1}, "x");
    struct Row {
        char const* keys;
        FeldPosition argumente;
        char const* orte;
    };
    for (auto const& [keys, argumente, erwartet] : std::vector<Row>{
             {"A", {0, 0, 0}, "A@000000/00001.01 A@000000/00001.03 A@000000/00003.01"},
             {"A;Fehlt", {0, 0, 1}, "A@000000/00001.01 A@000000/00003.01"},
             {"A@4/3", {7, 1, 0}, "A@000004/00003.01"},
             {"A/3", {0, kAlle, 1}, "A@000000/00003.01"},
             {"A/4294967295.4294967295", {7, 1, 3}, "A@000007/00001.03"},
             {"A/2", {0, 0, 0}, ""},
             {"A", {0, 2'147'483'647, 2'147'483'647}, ""},
             {"A/2.2", {kAlle, 5, 6}, "A@000000/00005.06"},
             {"Fehlt.2", {0, kAlle, 6}, "Fehlt@000000/?????.06"},
             {"Fehlt", {0, 1, kAlle}, "Fehlt@000000/00001.??"},
             {"???????", {0, 1, 1}, "???????@000000/00001.01"},
             {"", {kAlle, kAlle, kAlle}, ""},
         }) {
        // Without a new report the errors of earlier rows would show up in orte().
        beginneNeu();
        EXPECT_TRUE(ergebnis->addFehler(regel, meldung, FeldSchluesselListe(keys), argumente.usb,
                                        argumente.lfNrVordruck, argumente.zeilenIndex, "x"));
        EXPECT_EQ(orte(), erwartet) << keys;
    }
}

// A walk over every position would run into the time limit.
TEST_F(PruefErgebnisTest, SpendsNoTimeOnEmptyPositions) {
    constexpr auto kEnde = FeldPosition::kHoechsteNummer;
    // Stores 5,000 values from the highest number downwards, 999999 to 995000. With a limit of 1
    // the survivor is 995000, the lowest and last stored, so the expansion has to run in ascending
    // order.
    for (auto lfNr = kEnde; lfNr > kEnde - 5'000; --lfNr) fall.put({0, "A", lfNr, kEnde}, "x");
    ScopedSetting const einer(zelkutil::Einstellung::FehlerMax, "1");
    ergebnis->addFehler(regel, meldung, FeldSchluesselListe("A"), 0, 0, 0, "x");
    EXPECT_EQ(orte(), "A@000000/995000.999999");
}

TEST_F(PruefErgebnisTest, HintsResolveAKeyListInTheirOwnWay) {
    fall.put({0, "A", 3, 1}, "x");
    struct Row {
        char const* keys;
        std::uint32_t lfNrVordruck;
        bool fehler;
        bool hinweis;
    };
    // The value sits on form 3. For "A/2" with kAlle the error takes form 2 from the key and finds
    // nothing, while the hint is still added. For "A/4294967295" with 2 the error falls back on
    // form 2, again empty, and the hint is added once more. A field without any value gets
    // neither.
    for (auto const& [keys, lfNr, fehler, hinweis] : std::vector<Row>{
             {"A", 3, true, true},
             {"A", 2, false, false},
             {"A/2", kAlle, false, true},
             {"A/4294967295", 2, false, true},
             {"Fehlt/4294967295", 2, false, false},
         }) {
        beginneNeu();
        ergebnis->addFehler(regel, meldung, FeldSchluesselListe(keys), 0, lfNr, 1, "x");
        ergebnis->addHinweis(regel, meldung, FeldSchluesselListe(keys), 0, lfNr, 1, "x");
        EXPECT_EQ(ergebnis->hatFehler(meldung), fehler) << keys;
        EXPECT_EQ(ergebnis->hatHinweis(meldung), hinweis) << keys;
    }
}

TEST_F(PruefErgebnisTest, ReportsTheVanonummerOnlyWithoutAnyFinding) {
    fall->setVanonummer("V1");
    EXPECT_EQ(ergebnis->getText(), "V1");
    fall->setArtOrdnungsnummer("O");
    EXPECT_EQ(ergebnis->getText(), std::string("V1|") + CaseBuilder::kSteuernummer);
    // A hint is not part of the text, yet it counts as a finding and so suppresses the Vanonummer.
    ergebnis->addHinweis(regel, meldung, "x");
    EXPECT_EQ(ergebnis->getText(), "");

    data::anmst::impl::ZelkAnmeldeSteuerfallImpl const anmeldung;
    ergebnis.reset(PruefErgebnisFactory::createPruefErgebnis(anmeldung));
    EXPECT_EQ(ergebnis->getText(), "");
    ergebnis->addFehler(regel, meldung, "x");
    // An error without a field gets question marks for name, line and form; the first field stays
    // empty because this case has nothing to identify it.
    EXPECT_EQ(ergebnis->getText(), "|???????|000000|??|?????||1|9980|x");
}

TEST_F(PruefErgebnisTest, ReportsNineFieldsForEachErrorInTheOrderOfTheirTexts) {
    fall.put({0, "B", 100'000, 123}, "x", "Zusatz");
    ergebnis->addFehler(RegelId(2), meldung, 0, "A", 1, 1, "ä"_latin9);
    ergebnis->addFehler(RegelId(2), meldung, 0, "B", 100'000, 123, "a|b");
    ergebnis->addHinweis(RegelId(2), meldung, "x");
    ergebnis->addFehler(RegelId(10), meldung, 1, "A", 13, 1, "x");
    ergebnis->addFehler(RegelId(10), meldung, 3, "A", 12, 0, "x");
    ergebnis->addFehler(RegelId(10), PruefErgebnisId(10009), "y");

    EXPECT_EQ(ergebnis->getText(), "T1|???????|000000|??|?????||10|10009|y|"
                                   "T1|A|000003|01|00012||10|9980|x|"
                                   "T1|A|000001|01|00013||10|9980|x|"
                                   "T1|B|000000|123|100000|Zusatz|2|9980|a|b|"
                                   "T1|A|000000|01|00001||2|9980|ä"_latin9);
}

TEST_F(PruefErgebnisTest, ReportsWhatTheBoundCaseSaysNow) {
    fall->setNutzdatenticket("");
    ergebnis->addFehler(regel, meldung, 0, "A", 1, 1, "x");

    // With neither ticket nor first number, the next filled one, "Mann", identifies the case. A
    // ticket set later takes precedence again.
    fall.steuerId("", "Mann", "Frau");
    EXPECT_EQ(ergebnis->getText(), "Mann|A|000000|01|00001||1|9980|x");
    fall.put({0, "A", 1, 1}, "x", "Zusatz")->setNutzdatenticket("T2");
    EXPECT_EQ(ergebnis->getText(), "T2|A|000000|01|00001|Zusatz|1|9980|x");
}

TEST_F(PruefErgebnisTest, NeverReportsAFindingWithTheDataOfAnotherCase) {
    for (auto const* ticket : {"T2", ""}) {
        CaseBuilder anderer;
        anderer.steuerId("Nummer").put({0, "A", 1, 1}, "x", std::string("zu ") + ticket);
        anderer->setNutzdatenticket(ticket);
        // This case is destroyed at the end of the pass, so the report has to hold its own copy of
        // what it prints for the finding by then.
        ergebnis->setSteuerfall(&*anderer);
        ergebnis->addFehler(regel, meldung, 0, "A", 1, 1, "x");
    }
    fall.put({0, "A", 1, 1}, "x", "zu T1");
    ergebnis->setSteuerfall(&*fall);
    ergebnis->addFehler(regel, meldung, 0, "A", 1, 1, "x");

    // Position, rule, code and message are equal in all three, yet they are not merged, since they
    // belong to different cases. The one without a ticket is identified by "Nummer".
    EXPECT_EQ(ergebnis->getText(), "Nummer|A|000000|01|00001|zu |1|9980|x|"
                                   "T1|A|000000|01|00001|zu T1|1|9980|x|"
                                   "T2|A|000000|01|00001|zu T2|1|9980|x");
}

TEST_F(PruefErgebnisTest, TracesAnAdd) {
    LogCapture const log;
    ergebnis->addHinweis(regel, meldung, 0, "A", 2, 3, "x");
    auto const zeilen = log.lines(kKategorie);
    // An assertion rather than an expectation, because the indexes below would otherwise run past
    // a shorter list.
    ASSERT_EQ(zeilen.size(), 6);
    EXPECT_EQ(zeilen[1], "leave PruefErgebnisImpl::addHinweis");
    EXPECT_EQ(zeilen[2],
              "enter PruefErgebnisImpl::add (eintragsArt=HINWEIS, regelId=1, pruefergebnisId=9980, "
              "feldSchluessel=A/2.3, text=x)");
    EXPECT_EQ(zeilen[5], "leave PruefErgebnisImpl::add");
}

}  // namespace
}  // namespace zelk::test
