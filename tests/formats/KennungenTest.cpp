#include <gmock/gmock.h>

#include <zelk/steuernummern.h>
#include <zelk/util/Latin9.h>
#include <zelk/zelkbasis/BICPruefer.h>
#include <zelk/zelkbasis/IBANPruefer.h>
#include <zelk/zelkbasis/checkSteuerID.h>

#include "tests/support/LogCapture.h"

namespace zelk::zelkbasis {
namespace {

using testing::ElementsAre;
using Faelle = std::initializer_list<std::pair<zelk_fehlercode, std::vector<std::string>>>;

TEST(BICPruefer, ChecksLayoutAndThenCountry) {
    for (auto const& [code, texte] : Faelle{
             {ZELK_OK, {"ABCDDEFF", "abcdSK1f123", "ABCDATWW", "ABCDGP22"}},
             {ZELK_BIC_AUFBAU_FALSCH,
              {"", "ABCDDEF", "ABCDDEFF1", "ABCDDEFF1234", "1BCDDEFF", "ABCDD1FF", "ABCDDEFF12 "}},
             {ZELK_BIC_LAND_UNBEKANNT, {"abcddeff123", "ABCDUSFF"}},
         }) {
        for (auto const& bic : texte) EXPECT_EQ(BICPruefer().istGueltig(bic), code) << bic;
    }
}

TEST(BICPruefer, HandsOutTheCountryOnSuccessOnly) {
    BICPruefer const pruefer;
    std::string land;
    EXPECT_TRUE(pruefer.istFormalGueltig("ABCDatWW", land));
    EXPECT_FALSE(pruefer.istFormalGueltig("ABCDDE", land));
    EXPECT_EQ(land, "at");
    for (char const* text : {"", "DEU", "DE "})
        EXPECT_FALSE(pruefer.istLaenderkennungGueltig(text));
}

TEST(IBANPruefer, NamesTheFirstCheckThatFails) {
    for (auto const& [code, texte] : Faelle{
             {ZELK_OK,
              {"DE54100000000000012345", "PL73111111111111111111111111", "NL19ABCD0123456789",
               "CH6512345abcDEF123456", "MT63ZZZZ99999ZZZZZZZZZZZZZZZZZZ", "NO2812345678901"}},
             {ZELK_IBAN_AUFBAU_FALSCH,
              {"", "DE54", "DE54 1000 0000 0000 0123 45", "DE5X100000000000012345",
               "D154100000000000012345", "DE54" + std::string(31, '0')}},
             {ZELK_IBAN_LAND_UNBEKANNT, {"de54100000000000012345", "US121", "AA121"}},
             {ZELK_IBAN_LANDESAUFBAU_FALSCH,
              {"DE5410000000000001234", "DE541000000000000123456", "DE5410000000000001234A",
               "NL19ABCd0123456789", "PL8610000000"}},
             {ZELK_IBAN_PRUEFZIFFERN_FALSCH, {"DE55100000000000012345"}},
         }) {
        for (auto const& iban : texte) EXPECT_EQ(IBANPruefer().istGueltig(iban), code) << iban;
    }
}

TEST(IBANPruefer, AgreesWithTheExpressionItHandsOutForEveryCountry) {
    IBANPruefer pruefer;
    int laender = 0;
    for (int i = 0; i < 26 * 26; ++i) {
        std::string const land{static_cast<char>('A' + i / 26), static_cast<char>('A' + i % 26)};
        std::string muster;
        if (!pruefer.istLaenderkennungGueltig(land, muster)) continue;
        ++laender;

        int passende = 0;
        for (char const* anfang : {"000000", "00A000", "00AAAA", "00AAAa"}) {
            for (std::string iban = land + anfang; iban.size() < 34; iban += '0') {
                for (char const ende : {'0', 'a'}) {
                    bool const passt =
                        pruefer.istGueltig(iban + ende) != ZELK_IBAN_LANDESAUFBAU_FALSCH;
                    EXPECT_EQ(pruefer.istLandesformatGueltig(muster), passt) << iban << ende;
                    passende += passt ? 1 : 0;
                }
            }
        }
        EXPECT_GT(passende, 0) << land;
    }
    EXPECT_EQ(laender, 33);
}

TEST(IBANPruefer, PartialChecksWorkOnTheLastText) {
    IBANPruefer pruefer;
    std::string land = "alt";
    EXPECT_FALSE(pruefer.istPruefzifferGueltig());
    EXPECT_FALSE(pruefer.istFormalGueltig(land));
    EXPECT_FALSE(pruefer.istLaenderkennungGueltig("US", land));
    EXPECT_EQ(land, "alt");

    pruefer.istGueltig("de54100000000000012345");
    EXPECT_TRUE(pruefer.istFormalGueltig(land));
    EXPECT_EQ(land, "de");
    EXPECT_TRUE(pruefer.istPruefzifferGueltig());
    EXPECT_FALSE(pruefer.istLandesformatGueltig("(de"));

    pruefer.istGueltig("DE54 100000000000012345");
    test::LogCapture const log;
    EXPECT_FALSE(pruefer.istPruefzifferGueltig());
    EXPECT_THAT(log.lines(), ElementsAre("Unerwarteter Buchstabe"));
}

TEST(Bankverbindung, LogsEveryVerdict) {
    test::LogCapture const log;
    IBANPruefer().istGueltig("DE55100000000000012345");
    EXPECT_EQ(BICPruefer().istGueltig("ABCDUSFF"), ZELK_BIC_LAND_UNBEKANNT);
    EXPECT_THAT(log.lines("zelk.zelkbasis"),
                ElementsAre("IBANPruefer::istGueltig DE55100000000000012345",
                            "IBAN ist formal gültig.", "Länderkennung gefunden.",
                            "Länderkennung ist gültig.", "Landesformat ist gültig.",
                            "Prüfzifferndivision ok.", "Prüfzifferndivisionsrest ist ungültig",
                            "BICPruefer::istGueltig ABCDUSFF", "BIC ist formal gültig.",
                            "Länderkennung nicht gefunden.", "Länderkennung ist ungültig."));
}

TEST(SteuerIdPruefung, NamesTheFirstRuleThatIsBroken) {
    constexpr int kKeine = -1;
    constexpr char const* kErsteZiffer =
        "Erste Ziffer der SteuerId muss grösser als 3 sein."_latin9;
    struct Fall {
        char const *id, *testMerker;
        int code, pruefziffer;
        char const* text;
    };
    for (auto const& [id, testMerker, code, pruefziffer, text] : {
             Fall{"42345678907", "", 0, 7, "7"},
             Fall{"02345678901", "700000001", 0, 1, "1"},
             Fall{"02345678901", "700000004", 0, 1, "1"},
             Fall{"4234567890\xE4", "", 1, kKeine, "SteuerId nicht im numerischen Format."},
             Fall{"423456789x", "", 2, kKeine, "Ungueltige Laenge der SteuerId."},
             Fall{"42345678904", "", 3, 7, "Pruefziffer nicht korrekt."},
             Fall{"02345678901", "700000002", 4, kKeine, kErsteZiffer},
             Fall{"32345678901", "700000001", 4, kKeine, kErsteZiffer},
             Fall{"41235678906", "", 5, kKeine, "Keine Ziffer doppelt vorhanden."},
             Fall{"42345678556", "", 6, kKeine, "Mehr als eine Ziffer doppelt vorhanden."},
             Fall{"44455678909", "", 7, kKeine, "Eine Ziffer mehr als 2mal vorhanden."},
         }) {
        SCOPED_TRACE(id);
        int berechnet = kKeine;
        EXPECT_EQ(checkSteuerID(id, testMerker, &berechnet), code);
        EXPECT_EQ(berechnet, pruefziffer);

        char puffer[ZELK_STEUERID_TEXT_GROESSE];
        EXPECT_EQ(Pruefe_SteuerId_TestMerker(id, testMerker, puffer), code);
        EXPECT_STREQ(puffer, text);
    }
    EXPECT_EQ(checkSteuerID("02345678901", nullptr), ZELK_STEUERID_ERSTE_ZIFFER_FALSCH);
}

TEST(SteuerIdPruefung, FormatsElevenCharactersOnly) {
    char puffer[kIdentifikationsMerkmalGroesse];
    EXPECT_EQ(FormatIdentifikationsMerkmal("12345678901", puffer), ZELK_OK);
    EXPECT_EQ(FormatIdentifikationsMerkmal("1234567890", puffer), ZELK_ALLGEMEINER_FEHLER);
    EXPECT_EQ(FormatIdentifikationsMerkmal(nullptr, puffer), ZELK_ALLGEMEINER_FEHLER);
    EXPECT_STREQ(puffer, "12/345/678/901");
    EXPECT_EQ(formatSteuerId(" 1 2"), " 1 2");
}

}  // namespace
}  // namespace zelk::zelkbasis
