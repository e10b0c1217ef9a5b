/*
 * Checks field formats and their validators against expected problem codes. A table row goes
 * through erwarte to pruefe, which makes a fresh validator from the format, runs one value with
 * one year and returns the codes as integers; an empty list means that the value passes, and the
 * order of the codes counts. Fresh validators matter because a validator keeps the problems of
 * earlier calls. Other tests vary what surrounds a check: the log, the global locale, the stack,
 * threads and the end of the process.
 */
#include <array>
#include <cstdlib>
#include <iostream>
#include <locale>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include <zelk/util/ZelkException.h>
#include <zelk/zelk.h>

#include "tests/support/GermanLocale.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Sandbox.h"
#include "tests/support/SmallStack.h"

namespace zelk::zelkbasis {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

using Codes = std::vector<int>;
using Validator = std::unique_ptr<FeldFormatValidator>;

constexpr char const* kMitMinus = "MitVorzeichen";
constexpr char const* kOhneMinus = "OhneVorzeichen";

Codes codes(ValidierungsErgebnis const& ergebnis) {
    return {ergebnis.begin(), ergebnis.end()};
}

// The year is that of the tax period, which some date layouts need. The codes are copied out
// within the one expression, before the temporary validator is destroyed.
Codes pruefe(FeldFormat const& format, std::string const& wert, std::string const& jahr = "2011") {
    return codes(Validator(format.getValidator())->pruefeFormat(wert, jahr));
}

// 2011 is no leap year, so a row whose value has no year and that wants 29 February to pass has to
// bring its own, such as 2012.
struct Fall {
    std::string wert;
    Codes probleme;
    std::string jahr = "2011";
};

void erwarte(FeldFormat const& format, std::vector<Fall> const& faelle) {
    for (auto const& [wert, probleme, jahr] : faelle) {
        EXPECT_EQ(pruefe(format, wert, jahr), probleme) << wert.substr(0, 40) << " in " << jahr;
    }
}

// Fixes what the tests do not vary: at most 12 characters, 9 places before the comma and 'N' for
// leading zeros. Format may be any class with the same constructor, as the two for money are.
template <typename Format = FeldFormatZahl>
Format zahl(int stellen, int bis, char nullErlaubt, char const* vorzeichen) {
    return {12, vorzeichen, stellen, bis, 9, nullErlaubt, 'N', 'P'};
}

FeldFormatVordefiniert vordefiniert(char const* name) {
    return {1, name, 'A'};
}

// Looks at a clone, not at the original, so that kind, settings and validator are shown to survive
// copying. Callers have to build the original with 'P' and a number with 2 decimal places, as
// these are expected here. frage names the one kind that answers yes.
template <typename ValidatorKlasse, typename Format>
void erwarteArt(Format const& original, int id, std::string_view frage,
                std::string const& gueltig) {
    SCOPED_TRACE(id);
    std::unique_ptr<FeldFormat> const klon(original.clone());
    auto const& format = *klon;
    EXPECT_EQ(typeid(format), typeid(Format));
    EXPECT_EQ(format.getIDTyp(), id);
    EXPECT_EQ(format.isDatumFormat(), frage == "Datum");
    EXPECT_EQ(format.isNumerisch(), frage == "Zahl");
    EXPECT_EQ(format.isAnkreuzfeldFormat(), frage == "Kreuz");
    EXPECT_EQ(format.isStringFormat(), frage == "Text");
    EXPECT_EQ(format.isEnumerationFormat(), frage == "Liste");
    EXPECT_EQ(format.getAnzahlDecimalStellen(), frage == "Zahl" ? 2 : -1);

    Validator const eigener(format.getValidator());
    auto& validator = *eigener;
    EXPECT_EQ(typeid(validator), typeid(ValidatorKlasse));
    EXPECT_EQ(validator.get(), 'P');
    EXPECT_TRUE(validator.pruefeFormat(gueltig, "2011").empty());
}

TEST(FeldFormat, CloneKeepsKindAndSettingsAndMakesItsValidator) {
    erwarteArt<FeldFormatValidatorDatum>(FeldFormatDatum("MM", 'P'), 1, "Datum", "12");
    erwarteArt<FeldFormatValidatorDatumBereich>(FeldFormatDatumBereich("JJJJ/JJJJ", 'P'), 2,
                                                "Datum", "2010/2011");
    erwarteArt<FeldFormatValidatorZahl>(zahl(2, -1, 'Y', ""), 3, "Zahl", "-1,00");
    erwarteArt<FeldFormatValidatorGeldMitCent>(zahl<FeldFormatGeldMitCent>(2, -1, 'Y', ""), 4,
                                               "Zahl", "0,00");
    erwarteArt<FeldFormatValidatorGeldOhneCent>(zahl<FeldFormatGeldOhneCent>(2, -1, 'Y', ""), 5,
                                                "Zahl", "7");
    erwarteArt<FeldFormatValidatorJa>(FeldFormatJa("X", 'P'), 6, "Kreuz", "X");
    erwarteArt<FeldFormatValidatorJaNein>(FeldFormatJaNein("1", "2", 'P'), 7, "Kreuz", "2");
    erwarteArt<FeldFormatValidatorString>(FeldFormatString(3, "a+", 'P'), 8, "Text", "aaaa");
    erwarteArt<FeldFormatValidatorVordefiniert>(FeldFormatVordefiniert(3, "BIC", 'P'), 9, "Text",
                                                "ABCDDEFF");
    erwarteArt<FeldFormatValidatorEnumeration>(FeldFormatEnumeration({"a", "b"}, 'P'), 10, "Liste",
                                               "b");
}

TEST(FeldFormat, NumberSettingsArriveInTheirOrder) {
    FeldFormatGeldMitCent const format(12, kOhneMinus, 0, 4, 7, 'y', 'Y', 'P');
    EXPECT_EQ(format.getMaxLaenge(), 12);
    EXPECT_EQ(format.getAnzahlNachkommastellenBis(), 4);
    EXPECT_EQ(format.getAnzahlVorkommastellen(), 7);
    EXPECT_FALSE(format.getNullErlaubt());
    EXPECT_TRUE(format.getFuehrendeNullenErlaubt());
    EXPECT_FALSE(format.isInteger());
}

TEST(FeldFormatValidator, KeepsEarlierProblemsAndRefusesAForeignFormat) {
    FeldFormatJaNein const jaNein("1", "2", 'Y');
    FeldFormatValidatorJa validator(&jaNein);
    EXPECT_EQ(codes(validator.pruefeFormat("2", "")), Codes{200});
    // The value 1 is accepted; the 200 reported here is still that of the value 2 before it. The
    // third call then adds a second 200.
    EXPECT_EQ(codes(validator.pruefeFormat("1", "")), Codes{200});
    EXPECT_EQ(codes(validator.pruefeFormat("3", "")), (Codes{200, 200}));

    auto const keinGeld = zahl(2, -1, 'Y', "");
    try {
        FeldFormatValidatorGeldMitCent(&keinGeld).pruefeFormat("1,00", "");
        FAIL();
    } catch (exception::ZelkException const& e) {
        EXPECT_EQ(e.getErrorcode(), ZELK_ALLGEMEINER_FEHLER);
        EXPECT_THAT(e.what(), StartsWith("FeldFormatValidatorGeldMitCent: Kein Zugriff auf "
                                         "FeldFormatGeldMitCent, Info: "));
    }
}

TEST(FeldFormatValidator, TracesItsChecks) {
    test::LogCapture const log;
    pruefe(FeldFormatJa("X", 'X'), "X");
    // 31 April is recorded twice: as 8 by the validator of the single date, then as 28 by the
    // range, which adds 20 to the problems of its end. Each end has a validator of its own, hence
    // two equal lines.
    pruefe(FeldFormatDatumBereich("TT.MM-TT.MM", 'B'), "01.01-31.04");
    EXPECT_THAT(
        log.lines(),
        ElementsAre("FeldFormatValidatorJa, Validator erstellt",
                    "FeldFormatDatumBereich, Validator erstellt",
                    "FeldFormatDatum, Validator erstellt", "FeldFormatDatum, Validator erstellt",
                    "ValidierungsErgebnis, Fehler mit int-Wert: 8 aufgenommen",
                    "FeldFormatValidatorDatum, Tag_30 falsch",
                    "ValidierungsErgebnis, Fehler mit int-Wert: 28 aufgenommen"));
}

TEST(FeldFormatValidator, ReportsWhateverTheLevel) {
    test::LogCapture const log("error");
    pruefe(zahl(1, -1, 'Y', ""), "1.0{");
    pruefe(zahl<FeldFormatGeldMitCent>(2, -1, 'Y', ""), ",50");
    pruefe(FeldFormatDatum("JJJJ", 'D'), "2011");
    pruefe(FeldFormatDatumBereich("JJJJ/JJJJ", 'W'), "2011");
    pruefe(vordefiniert("IDNr"), "42345678907");
    pruefe(vordefiniert("IDNr"), "42345678908");
    // Names are compared with their case, so email is unknown: the value passes and the log alone
    // tells of it.
    erwarte(vordefiniert("email"), {{"kein Muster", {}}});
    EXPECT_THAT(
        log.lines(),
        ElementsAre(
            "FeldFormatValidatorZahl Ungueltiges Zeichen im String gefunden: .",
            "FeldFormatValidatorZahl Ungueltiges Zeichen im String gefunden: {",
            "FeldFormatValidatorZahl falsche Felddefinition-Kombination aufgetreten",
            "FeldFormatValidatorGeldMitCent Eine Kommazahl ohne Vorkommastellen ist nicht erlaubt.",
            "FeldFormatValidatorDatum falsches Format: JJJJ",
            "FeldFormatValidatorDatumBereich falsched Format: JJJJ/JJJJ",
            "FeldFormatValidatorVordefiniert SteuerID ok",
            "FeldFormatValidatorVordefiniert Das übergebene vordefinierte Muster ist falsch: "
            "email"));
}

TEST(Auswahl, ComparesExactly) {
    erwarte(FeldFormatJa("X", 'X'), {{"x", {200}}, {"X ", {200}}});
    erwarte(FeldFormatJaNein("J", "N", 'Y'), {{"J", {}}, {"n", {201}}, {"JN", {201}}});
    erwarte(FeldFormatEnumeration({"rot"}, 'H'), {{"Rot", {500}}, {"rot ", {500}}});
    erwarte(FeldFormatEnumeration({}, 'H'), {{"", {500}}});
}

TEST(Text, MatchesTheWholeValue) {
    erwarte(FeldFormatString(9, R"(\d{3})", 'H'), {{"123", {}}, {"1234", {450}}});
    // With 'O' in place of 'H' the same mismatch gives 451 instead of 450, and with the pattern X
    // it gives 452.
    erwarte(FeldFormatString(9, R"(\d{3})", 'O'), {{"1234", {451}}});
    erwarte(FeldFormatString(1, "X", 'O'), {{"X", {}}, {"x", {452}}});
    erwarte(FeldFormatString(1, "", 'H'), {{std::string(50'000, 'a'), {}}});
    erwarte(FeldFormatString(1, "(a|b)*", 'H'), {{std::string(50'000, 'a'), {}}});
}

TEST(Text, ValueTooCostlyToCheckIsRefusedAndTheLogNamesThePattern) {
    test::LogCapture const log;
    // On the stack that runOnStack provides, 8,192 characters are matched, while 50,000 that fit
    // the pattern are refused with 451, the code of a mismatch. The one warning must name the
    // pattern but not the value.
    test::runOnStack([] {
        erwarte(FeldFormatString(1, "(?=a)((a|b)|(c|d))*", 'O'),
                {{std::string(8192, 'a'), {}}, {std::string(50'000, 'a'), {451}}});
    });
    EXPECT_THAT(log.lines(logger::Level::Warn),
                ElementsAre(testing::AllOf(testing::HasSubstr("(?=a)((a|b)|(c|d))*"),
                                           testing::Not(testing::HasSubstr("aaaa")))));
}

TEST(Text, MalformedPatternFailsEveryCheck) {
    FeldFormatString const format(9, "(a", 'H');
    EXPECT_THROW(pruefe(format, "a"), std::runtime_error);
    EXPECT_THROW(pruefe(format, "a"), std::runtime_error);
}

TEST(Text, TakesClassesAndLetterCaseFromTheHostsGlobalLocaleAtEachCheck) {
    FeldFormatString const name(25, "[[:alpha:] -]{1,25}", 'H');
    FeldFormatString const strasse(25, R"(\w+)", 'H');
    FeldFormatString const umlaut(1, "(?i)ä"_latin9, 'H');
    auto const pruefeAlle = [&] {
        return std::vector{pruefe(name, "Müller"_latin9), pruefe(strasse, "Straße"_latin9),
                           pruefe(umlaut, "Ä"_latin9)};
    };
    // Set so that the result does not hang on the locale the process started with. The formats
    // exist already, yet each change has to show at the next check, also the return when the inner
    // scope ends.
    test::GlobalLocale const klassisch(std::locale::classic());
    EXPECT_THAT(pruefeAlle(), testing::Each(Codes{450}));
    {
        test::GlobalLocale const deutsch(test::latin9Locale());
        EXPECT_THAT(pruefeAlle(), testing::Each(Codes{}));
    }
    EXPECT_THAT(pruefeAlle(), testing::Each(Codes{450}));
}

TEST(Text, FollowsAHostThatKeepsSettingNewGlobalLocales) {
    FeldFormatString const name(25, "[[:alpha:]]+", 'H');
    for (int i = 0; i < 20; ++i) {
        auto const deutsch = i % 2 == 1;
        // The locale owns the facet made with new and frees it with its last copy. Each odd round
        // makes another, possibly at a freed one's address, so answers kept for an address would
        // go stale.
        test::GlobalLocale const global(
            deutsch ? std::locale(std::locale::classic(), new test::DeutscheBuchstaben)
                    : std::locale::classic());
        EXPECT_EQ(pruefe(name, "Müller"_latin9), deutsch ? Codes{} : Codes{450}) << i;
    }
}

TEST(Text, ClonesMayMakeTheFirstCheckAtOnce) {
    FeldFormatString const format(9, "(ab)+", 'H');
    // Declared after format, so the threads are joined before the format they refer to is
    // destroyed. No value was checked beforehand, so the first use of the pattern can fall to
    // several threads at once.
    std::array<std::jthread, 4> threads;
    for (auto& thread : threads) {
        thread = std::jthread([&format] {
            erwarte(*std::unique_ptr<FeldFormat>(format.clone()), {{"abab", {}}, {"aba", {450}}});
        });
    }
}

// The two numbers pick the class: exactly two places for (2, -1) and (2, 4), whole numbers for (0,
// 0), (-1, 0) and (0, -1), up to four places for the first loop. In the first two classes the sign
// setting and the rule for zero pick the code, 300, 305, 306 or 307 for two places. A forbidden
// zero puts 334 in front, so 0,00 gives 334 and 306.
TEST(Zahl, EachClassOfFormatsHasItsRuleAndCode) {
    erwarte(zahl(2, -1, 'Y', kOhneMinus), {{"0,00", {}}, {"-12,50", {300}}, {"1,5", {300}}});
    erwarte(zahl(2, 4, 'Y', kMitMinus), {{"-12,50", {}}, {"12,500", {305}}, {"12", {305}}});
    erwarte(zahl(2, -1, 'N', kOhneMinus), {{"0,01", {}}, {"0,00", {334, 306}}, {"-1,00", {306}}});
    erwarte(zahl(2, -1, 'N', kMitMinus), {{"-0,10", {}}, {"0,00", {334, 307}}, {"5,5", {307}}});

    erwarte(zahl(0, 0, 'N', kOhneMinus), {{"5", {}}, {"-5", {302}}, {"0", {334, 302}}});
    erwarte(zahl(-1, 0, 'N', kMitMinus), {{"-5", {}}, {"5,0", {303}}, {"00", {334, 303}}});
    erwarte(zahl(0, -1, 'Y', kMitMinus), {{"0", {}}, {"5,", {}}, {"5,0", {304}}});
    erwarte(zahl(0, 0, 'Y', kOhneMinus), {{"0", {}}, {"-0", {308}}, {"5,0", {308}}});

    // Here the code depends on the sign setting alone, 301 or 309, and a forbidden zero gives 334
    // without a second code. The fifth decimal of 1,12345 is one too many.
    for (auto const& [stellen, bis] : {std::pair{-1, -1}, {0, 4}, {-1, 4}}) {
        erwarte(zahl(stellen, bis, 'Y', kOhneMinus), {{"1,1234", {}}, {"-1", {301}}});
        erwarte(zahl(stellen, bis, 'N', kOhneMinus), {{"0", {334}}, {"1,12345", {301}}});
        erwarte(zahl(stellen, bis, 'Y', kMitMinus), {{"-1", {}}, {"1,12345", {309}}});
        erwarte(zahl(stellen, bis, 'N', kMitMinus), {{"-0", {334}}, {"1,12345", {309}}});
    }
    for (auto const& [stellen, bis] : {std::pair{1, -1}, {3, 4}, {0, 2}}) {
        // These combinations belong to no class and give -1 for the definition. In 1x the stray x
        // adds a -1 of its own, while ,5 stops at the missing digit before the combination is
        // judged.
        erwarte(zahl(stellen, bis, 'Y', ""), {{"1", {-1}}, {"1x", {-1, -1}}, {",5", {333}}});
    }
}

TEST(Zahl, ScanFindsStrayCharactersAndCommas) {
    erwarte(zahl(0, 0, 'Y', kMitMinus),
            {{"1.0.0", {-1}}, {"+5", {-1}}, {"5-", {-1}}, {"-", {}}, {"1,2,3", {330, 304}}});
    // Stray characters give one -1 however many there are, and the scan's codes come before that
    // of the class. The second value has a stray letter, two commas and no digit: -1, 330, 334,
    // then 302.
    erwarte(zahl(0, 0, 'N', kOhneMinus), {{"--5", {-1, 302}}, {",,\xE4", {-1, 330, 334, 302}}});
    erwarte(zahl(2, -1, 'Y', kMitMinus), {{",5", {333}}, {"-,50", {333}}});
    erwarte(zahl(-1, -1, 'Y', kMitMinus), {{",5", {}}});
    EXPECT_THROW(pruefe(zahl(0, 0, 'Y', kMitMinus), ""), std::out_of_range);

    auto const format = zahl(2, -1, 'Y', kMitMinus);
    FeldFormatValidatorZahl validator(&format);
    validator.pruefeFormat("1,00", "");
    // A comma still counted from the first value would make this one's look like a second and give
    // 330.
    EXPECT_TRUE(validator.pruefeFormat("2,00", "").empty());
}

// The class settles the places, whatever the settings say: with (0, 0) the format with cents still
// asks for two, so 5 gives 305, and with (2, -1) the one without cents refuses 12,50.
TEST(Geld, KindDecidesTheDecimalPlaces) {
    erwarte(zahl<FeldFormatGeldMitCent>(0, 0, 'Y', kMitMinus), {{",50", {}}, {"5", {305}}});
    erwarte(zahl<FeldFormatGeldMitCent>(2, -1, 'N', kOhneMinus),
            {{",5", {333}}, {"0,00", {334, 306}}});
    erwarte(zahl<FeldFormatGeldOhneCent>(2, -1, 'Y', kMitMinus),
            {{"100,", {}}, {",", {}}, {"12,50", {304}}});
    erwarte(zahl<FeldFormatGeldOhneCent>(0, 0, 'N', kMitMinus), {{",", {334, 303}}});

    auto const geld = zahl<FeldFormatGeldMitCent>(0, 0, 'Y', kMitMinus);
    // The plain validator goes by the settings instead: at (0, 0) the format counts as whole
    // numbers and 1,00 gives 304.
    EXPECT_EQ(codes(FeldFormatValidatorZahl(&geld).pruefeFormat("1,00", "")), Codes{304});
}

TEST(Datum, FollowsLayoutAndCalendar) {
    erwarte(FeldFormatDatum("MM", 'K'),
            {{"01", {}}, {"00", {4}}, {"13", {4}}, {"1a", {2}}, {"1", {2}}, {"", {2}}});
    erwarte(FeldFormatDatum("MM.JJ", 'L'), {{"12.11", {}}, {"13/11", {2}}, {"13.1x", {4, 2}}});
    // The layout has no year, so the tax year decides on 29 February. It has to be usable itself:
    // 11 gives 2, without a word on the day 32, and 1889 gives 5.
    erwarte(FeldFormatDatum("TT.MM.", 'T'), {{"29.02.", {6}},
                                             {"29.02.", {}, "2012"},
                                             {"32.02.", {2}, "11"},
                                             {"29.02.", {5}, "1889"},
                                             {"01.02,", {2}}});
    // The two-digit year takes its century from the tax year: 00 is the leap year 2000 for 2011,
    // but 1900 for 1999, which has no 29 February.
    erwarte(FeldFormatDatum("TT.MM.JJ", 'E'),
            {{"29.02.00", {}}, {"29.02.00", {6}, "1999"}, {"29.02.12", {2}, ""}});
    // Year, month and day are reported in that order, as 00.13.1889 shows with 5, 4 and 9. Days
    // that the month lacks have codes of their own: 6 and 7 in February, 8 for 31 April.
    erwarte(FeldFormatDatum("TT.MM.JJJJ", 'D'), {{"31.12.1890", {}},
                                                 {"29.02.2000", {}},
                                                 {"29.02.1900", {6}},
                                                 {"30.02.2012", {7}},
                                                 {"31.04.2011", {8}},
                                                 {"32.01.2011", {9}},
                                                 {"00.13.1889", {5, 4, 9}},
                                                 {"1x.1x.201x", {2, 2, 2}},
                                                 {"01-01.2011", {2}},
                                                 {"1.1.2011", {2}}});
    erwarte(FeldFormatDatum("JJJJ", 'D'), {{"2011", {2}}});
}

TEST(Datum, SingleTestsTakeTextsOfAnyLength) {
    FeldFormatDatum const format("TT.MM.", 'T');
    FeldFormatValidatorDatum validator(&format);
    validator.istMonatGueltig("1");
    validator.istJahrGueltig("abc");
    validator.istTagGueltig("x");
    EXPECT_THROW(validator.istTagGueltig("1"), std::out_of_range);
    EXPECT_FALSE(validator.istSchaltjahr("0"));
    // The single tests record into the same result: 1 and 2 stem from the calls above, and this
    // check adds 8 for 31 June.
    EXPECT_EQ(codes(validator.pruefeFormat("31.06.", "2011")), (Codes{1, 2, 8}));
}

TEST(DatumBereich, ChecksBothEndsAndTheirOrder) {
    // Problems of the start are raised by 10 and those of the end by 20: 6 becomes 16 and 4
    // becomes 24. A wrong separator gives a plain 2, and 100 means that the end lies before the
    // start.
    erwarte(FeldFormatDatumBereich("TT.MM-TT.MM", 'B'), {{"15.03-15.03", {}},
                                                         {"31.01-01.02", {}},
                                                         {"16.03-15.03", {100}},
                                                         {"29.02-01.03", {16}},
                                                         {"29.02-01.03", {}, "2012"},
                                                         {"01.01-31.13", {24}},
                                                         {"31.04-01.01", {18, 100}},
                                                         {"01,01-31.12", {12}},
                                                         {"01.01/31.12", {2}},
                                                         {"01.01-31.12", {12, 22}, ""}});
    erwarte(FeldFormatDatumBereich("TT.MM.JJJJ-TT.MM.JJJJ", 'Z'),
            {{"31.12.2010-01.01.2011", {}},
             {"01.01.2012-31.12.2011", {100}},
             {"01.02.2011-31.01.2011", {100}},
             {"01.01.1889-32.01.2011", {15, 29}},
             {"01.01.2011/31.12.2011", {2}}});
    erwarte(FeldFormatDatumBereich("MM-MM", 'Z'), {{"01-02", {2}}});
}

TEST(DatumBereich, YearRangeReportsItsFirstProblemOnly) {
    FeldFormatDatumBereich const format("JJJJ/JJJJ", 'W');
    // The gap is judged before the limits, and the order last: 1950/1960 gives 5, 1959/1958 gives
    // 15 and 2011/2010 gives 100. The year 2147483647 is the largest 32-bit int, so adding one to
    // it would overflow.
    erwarte(format, {{"1960/1960", {}},
                     {"2011/2012", {}},
                     {"2011/2012", {}, "2147483647"},
                     {"2011/2013", {5}},
                     {"1950/1960", {5}},
                     {"1959/1958", {15}},
                     {"2014/2013", {25}},
                     {"2011/2010", {100}},
                     {"201a/201a", {2}},
                     {"2010-2011", {2}}});
    EXPECT_THROW(
        FeldFormatValidatorDatumBereich(&format).istJJJJBereichGueltig("2010", "201", "2011"),
        std::out_of_range);
}

TEST(Vordefiniert, EmailIsLowerCaseWithTwoLabels) {
    auto const format = vordefiniert("Email");
    erwarte(format, {{"a@b.c", {}}, {"o'neil+2.x`{|}~-@mail-1.example.de", {}}});
    for (char const* wert : {"A@b.de", "a@b", "a@b.de.", "a..b@c.de", "a@b_c.de", "a@-b.de",
                             "a@b-.de", "a b@c.de", "ü@b.de"_latin9, ""}) {
        erwarte(format, {{wert, {400}}});
    }

    // Two characters for each atom and six for the end: 4,093 atoms make 8,192 characters, 50,000
    // make 100,006. Both have to pass on the stack of runOnStack, so length may not cost stack in
    // proportion.
    auto const adresseMit = [](int atome) {
        std::string adresse;
        for (int i = 0; i < atome; ++i) adresse += "a.";
        return adresse + "a@b.de";
    };
    test::runOnStack([&] { erwarte(format, {{adresseMit(4'093), {}}, {adresseMit(50'000), {}}}); });
}

TEST(Vordefiniert, EmailCheckOutlivesTheHostsStaticObjects) {
    static constexpr auto kCheck = [] {
        std::cerr << pruefe(vordefiniert("Email"), "a@b.de").size() << ';';
    };
    auto const checkNowAndLastOfAll = [] {
        // Registered before the first check: exit works in reverse order, so static objects made
        // during that check are destroyed first and the second check runs after them. Each check
        // prints 0, as no problem is found.
        std::atexit(kCheck);
        kCheck();
        std::exit(0);
    };
    EXPECT_EXIT(checkNowAndLastOfAll(), testing::ExitedWithCode(0), testing::Eq("0;0;"));
}

TEST(Text, FirstCheckMayComeFromAHostsStaticObjectAtExit) {
    auto const [exitCode, output] = test::run("'" LAST_CHECK_HOST "'");
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(output, "0\n1\n");
}

TEST(Vordefiniert, TurnsEachFailureOfAnIdentifierIntoItsProblem) {
    erwarte(vordefiniert("IDNr"), {{"4234567890", {430}},
                                   {"4234567890x", {431}},
                                   {"02345678901", {432}},
                                   {"44345678907", {433}},
                                   {"42345678997", {434}},
                                   {"41235678907", {435}},
                                   {"42345678908", {436}}});
    erwarte(vordefiniert("IBAN"), {{"DE54100000000000012345", {}},
                                   {"DE54 1000 0000 0000 0123 45", {410}},
                                   {"de54100000000000012345", {411}},
                                   {"DE5410000000000001234", {412}},
                                   {"DE55100000000000012345", {413}}});
    erwarte(vordefiniert("BIC"), {{"ABCDDEF", {420}}, {"ABCDUSFF", {421}}});
    // The last value holds a NUL after a valid number. It is put together from strings because a
    // literal would end at the NUL, and its refusal shows that the whole length counts.
    erwarte(vordefiniert("Steuernummer"), {{"9198081508152", {}},
                                           {"9198081508153", {440}},
                                           {std::string("9198081508152") + '\0' + 'x', {440}}});
    erwarte(vordefiniert("Bundesfinanzamtsnummer"), {{"1010", {}}, {"0001", {-1}}, {"101", {-1}}});
}

TEST(Vordefiniert, DatesUseTheYearOfTheTaxPeriod) {
    erwarte(vordefiniert("DATUM_MMJJ"), {{"12.11", {}}, {"13.1x", {4, 2}}});
    erwarte(vordefiniert("DATUM_TTMMJJ"), {{"29.02.00", {}}, {"29.02.00", {6}, "1999"}});
}

}  // namespace
}  // namespace zelk::zelkbasis
