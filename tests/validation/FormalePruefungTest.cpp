#include <memory>

#include <gmock/gmock.h>

#include <zelk/zelk.h>

#include "tests/support/CaseBuilder.h"
#include "tests/support/FakeFeldInfo.h"
#include "tests/support/LogCapture.h"
#include "tests/validation/Mitschrift.h"

namespace zelk::service {
namespace {

using namespace zelkbasis;
using test::CaseBuilder;
using test::Codes;
using test::FakeFeld;
using testing::ElementsAre;

constexpr char const* kFeld = "0100201";
constexpr std::string_view kCategory = "zelk.service.ZElKUfaVzValidierungsService";

FeldFormatString const kText(0, "", 'C');
FeldFormatZahl const kZahl(0, "", 0, 0, 0, 'Y', 'N', 'N');

/// A plug-in's own format, whose validator finds the given problems in every value.
struct MitProblemen final : FeldFormat {
    struct Validator final : FeldFormatValidator {
        using FeldFormatValidator::FeldFormatValidator;
        ValidierungsErgebnis pruefeFormat(std::string const&, std::string const&) override {
            for (auto const code : static_cast<MitProblemen const*>(feldFormat())->codes)
                melde(code);
            return ergebnis();
        }
    };

    MitProblemen(char buchstabe, Codes probleme)
        : FeldFormat({}, buchstabe), codes(std::move(probleme)) {}
    FeldFormatValidator* getValidator() const override { return new Validator(this); }
    FeldFormat* clone() const override { return new MitProblemen(*this); }

    Codes codes;
};

struct FormalePruefung : testing::Test {
    /// Checks a case under a plug-in that has these fields.
    Codes pruefe(std::vector<FakeFeld> const& felder, data::ZElKSteuerFallBase& fall,
                 test::FakePlugin plugin = {}) {
        auto const& info = bieteFelder(plugin, felder);
        plugin.bieteRegeln();
        plugin.installiere();
        ergebnis.fehler.clear();
        resultat =
            ZElKUfaVzValidierungsService(plugin.ufa, plugin.vz).doFormalenCheck(fall, ergebnis);
        EXPECT_EQ(info.offen, 0);
        return ergebnis.codes();
    }

    Codes pruefe(FakeFeld const& feld, std::string const& wert, FeldPosition ort = {0, 1, 1},
                 test::FakePlugin plugin = {}) {
        CaseBuilder fall;
        fall.put({ort.usb, feld.name, ort.lfNrVordruck, ort.zeilenIndex}, wert);
        auto codes = pruefe({feld}, *fall, std::move(plugin));
        EXPECT_EQ(resultat, codes.empty() ? ZELK_CHECK_OK : ZELK_CHECK_FEHLER);
        return codes;
    }

    test::Mitschrift ergebnis;
    zelk_check_result_t resultat{};
};

TEST_F(FormalePruefung, HoldsAValueAgainstItsFieldAndForm) {
    struct {
        FakeFeld feld;
        std::string wert;
        FeldPosition ort;
        Codes erwartet;
    } const beispiele[]{
        {{.name = kFeld, .format = kText, .hatMetadaten = false}, "", {0, 1, 1}, {10061}},
        {{.name = "010020", .format = kText}, "", {0, 2, 2}, {10061, 9981}},
        {{.name = "01002011", .format = kText}, "a", {0, 1, 1}, {10061}},
        {{.name = kFeld, .format = kText, .eingefKZ = data::KENNZAHL_NICHT_UNTERSTUETZT},
         "a",
         {0, 1, 1},
         {10061}},
        {{.name = kFeld}, "a", {0, 1, 1}, {10061}},
        {{.name = kFeld, .vordruck = "", .format = kText}, "", {1, 2, 2}, {}},

        {{.name = kFeld, .format = kText, .maxZeilen = 2, .maxLfNr = 4, .maxUsb = 3},
         "a",
         {3, 4, 2},
         {}},
        {{.name = kFeld, .format = kZahl}, "", {0, 2, 1}, {9981, 9981}},
        {{.name = kFeld, .format = kText, .maxLaenge = 1}, "ab", {1, 2, 2}, {9981, 9984}},
        {{.name = kFeld, .format = kText}, "", {0, 1, 2}, {9986}},
        {{.name = kFeld, .format = kText, .maxZeilen = 2}, "a", {0, 1, 3}, {9987}},
        {{.name = kFeld, .format = kText, .maxZeilen = 5}, "a", {0, 1, 6}, {9988}},
        {{.name = kFeld, .format = kText}, "a", {1, 1, 2}, {10077}},
        {{.name = kFeld, .format = kText, .maxUsb = 3}, "a", {4, 1, 1}, {10076}},

        {{.name = kFeld, .format = kText}, std::string(999, 'a'), {0, 1, 1}, {}},
        {{.name = kFeld, .format = kText, .maxLaenge = -1},
         std::string(1000, 'a'),
         {0, 1, 1},
         {9984}},
        {{.name = kFeld, .format = kText, .eingefKZ = data::KENNZAHL_EINGEFUEGT},
         "",
         {0, 1, 1},
         {9985}},
        {{.name = kFeld, .format = kZahl}, "", {0, 1, 1}, {9991}},
        {{.name = kFeld, .format = kZahl}, " \t\n", {0, 1, 1}, {9992}},

        {{.name = kFeld, .format = kZahl, .maxLaenge = 1}, "+5 ", {0, 1, 1}, {10091}},
        {{.name = kFeld, .format = kZahl}, "+05", {0, 1, 1}, {10093}},
        {{.name = kFeld, .format = kZahl}, "05", {0, 1, 1}, {10092}},
        {{.name = kFeld, .format = kZahl, .fuehrendeNull = true}, "05", {0, 1, 1}, {}},
        {{.name = kFeld, .format = kText}, "+05", {0, 1, 1}, {}},
    };
    for (int zeile = 1; auto const& [feld, wert, ort, erwartet] : beispiele) {
        EXPECT_EQ(pruefe(feld, wert, ort), erwartet) << "row " << zeile++;
    }
}

TEST_F(FormalePruefung, AsksForTidyValuesFrom2008AndNotOfTwoSubCases) {
    FakeFeld const feld{.name = kFeld, .format = kText, .maxLaenge = 1};
    std::tuple<int, int, int> const beispiele[]{
        {20, 2008, 10091}, {20, 2007, 9984}, {58, 2011, 9984}, {64, 2011, 9984}};
    for (auto const& [ufa, jahr, code] : beispiele) {
        EXPECT_EQ(pruefe(feld, "a ", {0, 1, 1}, {Unterfallart(ufa), jahr}), Codes{code}) << ufa;
    }
}

TEST_F(FormalePruefung, TurnsProblemsIntoMessagesAndLetsNoRefusedValuePass) {
    FeldFormatDatum const datum("TT.MM.JJJJ", 'D');
    FeldFormatDatumBereich const tage("TT.MM-TT.MM", 'B');
    FeldFormatDatumBereich const zeitraum("TT.MM.JJJJ-TT.MM.JJJJ", 'Z');
    FeldFormatDatumBereich const jahre("JJJJ/JJJJ", 'W');
    FeldFormatVordefiniert const email(0, "Email", 'C');
    struct {
        char const* name;
        FakeFeld::Format format;
        char const* wert;
        Codes erwartet;
    } const beispiele[]{
        {kFeld, datum, "32.13.1889", {9973, 9974, 9975}},
        {"0700103", datum, "01.01.1889", {}},
        {"0403105", datum, "01.13.1889", {9974}},
        {"0700103", jahre, "2008/2011", {10230}},
        {kFeld, jahre, "2011/2010", {10240}},
        {kFeld, jahre, "2011/2012", {}},
        {kFeld, jahre, "2012/2013", {10220}},
        {kFeld, tage, "01.12-01.01", {9971}},
        {"0900101", tage, "01.12-01.01", {}},
        {"4001601", tage, "01.12-01.01", {}},
        {"4001601", zeitraum, "01.12.2011-01.01.2011", {9953}},

        {kFeld, tage, "aa.01-31.12", {9960}},
        {"4001601", tage, "01.12-aa.01", {9960}},
        {kFeld, tage, "aa.01-32.12", {9967}},
        {kFeld, zeitraum, "01.01.2011-aa.12.2011", {9940}},
        {kFeld, FeldFormatString(0, "[a-z]+", 'C'), "ABC", {19999}},
        {kFeld, FeldFormatZahl(0, "", 0, 4, 0, 'N', 'N', 'V'), "0", {19999}},
        {kFeld, FeldFormatVordefiniert(0, "Bundesfinanzamtsnummer", 'C'), "0001", {19999}},
        {kFeld, email, "Max@Example.de", {}},
        {kFeld, email, "Max@", {19999}},

        {kFeld, MitProblemen('E', {-2, 1, 3, 335}), "a", {9984, 9934, 9935, 10092}},
        {kFeld, MitProblemen('Q', {1, 15, 25, 433}), "a", {9940, 9941, 9942, 10350}},
        {kFeld, MitProblemen('P', {-1, 331, 450}), "a", {9997, 9997}},
        {kFeld, MitProblemen('D', {-1, 330}), "a", {19999}},
    };
    for (auto const& [name, format, wert, erwartet] : beispiele) {
        EXPECT_EQ(pruefe({.name = name, .format = format}, wert), erwartet) << name << ' ' << wert;
    }
}

TEST_F(FormalePruefung, NamesThePlaceAndLogsAProblemWithoutAMessage) {
    CaseBuilder fall;
    fall.put({2, kFeld, 3, 4}, "a");
    auto const& id = fall->getID().getStringValue();
    test::LogCapture const log("warn");
    pruefe({{kFeld, "ESt1A", MitProblemen('D', {450}), 0, 9, 9, 9}}, *fall);

    EXPECT_THAT(ergebnis.fehler,
                ElementsAre(testing::FieldsAre(
                    "1", 19999, "0100201@2/3.4",
                    zelkutil::utf8ToLatin9(
                        "Der Wert entspricht nicht dem für dieses Feld vorgesehenen Format."),
                    nullptr)));
    EXPECT_THAT(log.lines(kCategory),
                ElementsAre("doFormalenCheck Formale Pruefung gestartet, " + id,
                            "ZElKMasterValidierungsService Dem Validierungsfehler 450 ist für das "
                            "Formatkennzeichen 68 kein Fehlercode zugeordnet.",
                            "doFormalenCheck Formale Pruefung beendet, " + id + " [1]"));
}

TEST_F(FormalePruefung, FailsAndGoesOnWhenAValidatorThrows) {
    struct FalscherValidator final : FeldFormat {
        FeldFormatValidator* getValidator() const override {
            return new FeldFormatValidatorJa(this);
        }
        FeldFormat* clone() const override { return new FalscherValidator; }
    };
    CaseBuilder fall;
    fall.put({0, kFeld, 1, 1}, "a").put({0, kFeld, 1, 2}, "b");
    test::LogCapture const log;

    EXPECT_EQ(pruefe({{.name = kFeld, .format = FalscherValidator(), .maxZeilen = 2}}, *fall),
              Codes{});
    EXPECT_EQ(resultat, ZELK_CHECK_FEHLER);
    EXPECT_THAT(log.lines(),
                testing::Contains(testing::HasSubstr("zelkException aufgetreten: ")).Times(2));
}

/// A case that lists keys which the library's own store never holds.
class MitSchluesseln final : public data::erkl::impl::ZelkErklSteuerfallMem {
    struct Iterator final : SteuerFallFeldWerteIterator {
        explicit Iterator(std::vector<FeldSchluessel> alle) : keys(std::move(alle)) {
            setZustand(kGueltig);
        }
        void next() override {
            if (++stelle == keys.size()) setZustand(kAmEnde);
        }
        std::string getFeldName() const override { return keys[stelle].Feldkennung; }
        std::uint32_t getUSB() const override { return keys[stelle].USB; }
        std::uint32_t getLfNrVordruck() const override { return keys[stelle].LfNrVordruck; }
        std::uint32_t getZeilenIndex() const override { return keys[stelle].ZeilenIndex; }
        FeldSchluessel getFeldSchluessel() const override { return keys[stelle]; }
        std::string getWert() const override { return "a"; }
        bool ignoriereKennzahl() const override { return false; }
        bool isNeuerFeldName() const override { return true; }
        bool isNeuerVordruck() const override { return true; }
        bool isNeuerUSB() const override { return true; }

        std::vector<FeldSchluessel> keys;
        std::size_t stelle = 0;
    };

public:
    explicit MitSchluesseln(std::vector<FeldSchluessel> keys) : iterator_(std::move(keys)) {}
    using ZelkErklSteuerfallMem::operator=;
    SteuerFallFeldWerteIterator* getFeldWerteIterator() const override { return &iterator_; }

private:
    mutable Iterator iterator_;
};

TEST_F(FormalePruefung, FindsRepeatedKeysAndNumbersOfZero) {
    MitSchluesseln fall(
        {{0, kFeld, 1, 1}, {0, kFeld, 1, 0}, {0, kFeld, 0, 0}, {kAlle, kFeld, 1, 1}});
    EXPECT_EQ(pruefe({{.name = kFeld, .format = kText}}, fall),
              (Codes{9989, 9989, 9981, 9981, 9980, 10077}));
}

TEST_F(FormalePruefung, NeedsADeclarationAndItsFields) {
    data::anmst::impl::ZelkAnmeldeSteuerfallImpl anmeldung;
    EXPECT_EQ(pruefe({}, anmeldung), Codes{});
    EXPECT_EQ(resultat, ZELK_CHECK_FEHLER);

    test::FakePlugin const keines;
    ZElKUfaVzValidierungsService const dienst(keines.ufa, keines.vz);
    EXPECT_EQ(dienst.doFormalenCheck(*CaseBuilder().put(kFeld, ""), ergebnis),
              ZELK_CHECK_KEIN_SERVICE);
    EXPECT_EQ(ergebnis.codes(), Codes{});
}

}  // namespace
}  // namespace zelk::service
