// What holds for the shipped tables and for full ones alike.

#include <sstream>

#include <gmock/gmock.h>

#include <zelk/util/Latin9.h>

#include "refdata/BufaListen.h"
#include "refdata/ErrorTextTabelle.h"
#include "refdata/FehlertextServiceErweiterungImpl.h"
#include "refdata/ZelkDataFinanzamtsDatenServiceErweiterungImpl.h"
#include "tests/support/LogCapture.h"

namespace zelk {
namespace {

using common::Finanzamt;
using testing::FieldsAre;
using testing::HasSubstr;
using zelkbasis::staticdata::ErrorTextTabelle;

// Spelled out here, so the tests notice when the answer for an unknown code changes its wording.
constexpr char kKeinText[] = "NO ERROR TEXT FOUND FOR ERROR CODE!";

TEST(Fehlertexte, AnswerTextAndFlag) {
    auto const meldung = ErrorTextTabelle::getErrorText;
    EXPECT_THAT(meldung(2), FieldsAre(2, HasSubstr("Modul Plausibilitätsprüfung."_latin9), false));
    EXPECT_THAT(meldung(9980), FieldsAre(9980, "Feld mehrfach vorhanden.", true));
    EXPECT_THAT(meldung(10009), FieldsAre(10009, HasSubstr("Arten \"S\" für"_latin9), true));
    EXPECT_THAT(meldung(600545), FieldsAre(600545, HasSubstr("§ 3 Nr. 26  und"_latin9), true));
    EXPECT_THAT(meldung(8990999), FieldsAre(8990999, HasSubstr("01 und 04"), false));
    // These codes have no text. The answer still carries the code that was asked for, and its flag
    // is false.
    for (auto const code : {-5, 0, 1, 9'000'000}) {
        EXPECT_THAT(meldung(code), FieldsAre(code, kKeinText, false));
    }
}

TEST(Fehlertexte, PrintThemselves) {
    std::ostringstream text;
    text << ErrorTextTabelle::getErrorText(9980);
    EXPECT_EQ(text.str(),
              "ErrorText:={Code=9980, Text=Feld mehrfach vorhanden., Is formaler Fehler=1\n");
}

TEST(Fehlertexte, ReadACodeFromItsTextOnlyWhenThereIsNoNumber) {
    zelkbasis::staticdata::errortext::FehlertextServiceErweiterungImpl const texte;
    auto const textVon = [&texte](PruefErgebnisId const& id) {
        return texte.getFehlertext(RegelId(1), id, Unterfallart(), Veranlagungszeitraum());
    };
    PruefErgebnisId id("9980");
    EXPECT_EQ(textVon(id), "Feld mehrfach vorhanden.");
    // Changes the text alone. The answer stays that of 9980, so the text is not consulted while
    // the id has a number.
    id.text = "5";
    EXPECT_EQ(textVon(id), "Feld mehrfach vorhanden.");
    // The text holds no number either, which leads to the answer for an unknown code instead of an
    // exception.
    EXPECT_EQ(textVon(PruefErgebnisId("x")), kKeinText);
}

class Finanzaemter : public testing::Test {
protected:
    // Fills amt with office 1010 before each test, so that leftovers of an earlier lookup would
    // show. It uses EXPECT because ASSERT returns from the function, which a constructor does not
    // allow.
    Finanzaemter() { EXPECT_TRUE(verzeichnis.getFinanzamt(1010, amt)); }

    ZelkDataFinanzamtsDatenServiceErweiterungImpl const verzeichnis;
    Finanzamt amt;  ///< already filled, as a caller's that is used again
};

TEST_F(Finanzaemter, FillTheRecordOfAnOffice) {
    EXPECT_THAT(std::tie(amt.bufaNr, amt.name, amt.strasse, amt.plz, amt.ort),
                FieldsAre(1010, "Saarlouis", "Gaswerkweg 25", "66740", "Saarlouis"));
    EXPECT_FALSE(amt.leer || amt.testFinanzamt);
    EXPECT_EQ(FinanzamtTabelle().findByBufaNr(" 1010abc").name, "Saarlouis");
}

TEST_F(Finanzaemter, ShowNothingOfThePreviousOfficeForATestOffice) {
    EXPECT_TRUE(verzeichnis.existiertFinanzamt(1096));
    EXPECT_TRUE(verzeichnis.getFinanzamt(1096, amt));
    // The street must be empty: amt still held "Gaswerkweg 25" from the fixture, and a test office
    // has no address to overwrite it with. Such an office is nevertheless not marked as leer.
    EXPECT_THAT(std::tie(amt.bufaNr, amt.name, amt.strasse, amt.leer, amt.testFinanzamt),
                FieldsAre(1096, "Testfinanzamt Saarland", "", false, true));
}

TEST_F(Finanzaemter, EmptyTheRecordForAnUnknownNumber) {
    // 1010 + 65'536 would find Saarlouis if the number were cut to 16 bits, and -1010 if its sign
    // were dropped.
    for (auto const nummer : {1011, 0, -1010, 99'999, 1010 + 65'536}) {
        EXPECT_FALSE(verzeichnis.existiertFinanzamt(nummer)) << nummer;
        EXPECT_FALSE(verzeichnis.getFinanzamt(nummer, amt)) << nummer;
        // A failed lookup also clears the record, so a caller who ignores the result does not go
        // on with the previous office.
        EXPECT_TRUE(amt.leer && amt.name.empty()) << nummer;
    }
}

TEST_F(Finanzaemter, Answer9180AsATestOfficeAndListItAsARealOne) {
    // The number 9180 stands for two offices. The lookup of a single number answers with the test
    // office, the listing below with the real one, so the two ways give different names.
    EXPECT_TRUE(verzeichnis.getFinanzamt(9180, amt));
    EXPECT_EQ(amt.name, "Schulungsfinanzamt München (München II und ZFA)"_latin9);
    EXPECT_TRUE(amt.testFinanzamt);

    auto const alle = verzeichnis.getFinanzaemter(0);
    auto const gelistet = std::ranges::find(alle, 9180, &Finanzamt::bufaNr);
    // Ends the test when nothing is found, because the lines below dereference the iterator.
    ASSERT_NE(gelistet, alle.end());
    EXPECT_EQ(gelistet->name, "München-Abt. Körperschaften"_latin9);
    EXPECT_FALSE(gelistet->testFinanzamt);
    // Other arguments give a list of the same length, so here they do not narrow the selection.
    EXPECT_EQ(verzeichnis.getFinanzaemter(10, 2011).size(), alle.size());
}

TEST_F(Finanzaemter, HoldEveryOfficeOfTheLists) {
    for (auto const& land : getLaenderEintraege()) {
        for (auto const& eintrag : getFinanzaemterVonLand(land.nummer)) {
            // Ties two sources together: a number offered in the lists of the states must also be
            // known to the directory.
            EXPECT_TRUE(verzeichnis.existiertFinanzamt(eintrag.nummer)) << eintrag.nummer;
        }
    }
}

TEST(FinanzamtTabelle, TracesItsWork) {
    test::LogCapture const log;
    // The temporary table dies at the end of this statement, so the lines of its destructor are
    // already in the log when it is compared.
    EXPECT_FALSE(FinanzamtTabelle().findByBufaNr("1010").leer);
    auto const tabelle = HasSubstr("FinanzamtTabelle()");
    auto const suche = HasSubstr("findByBufaNr");
    auto const wandlung = HasSubstr("convertTypeToClass");
    // The order shows the nesting: constructor entered and left, search entered, conversion
    // entered and left, search left, destructor entered and left. One matcher serves constructor
    // and destructor, as "~FinanzamtTabelle()" contains the same text.
    EXPECT_THAT(
        log.lines("zelkdata.zelk.master.data.impl.FinanzamtTabelle"),
        testing::ElementsAre(tabelle, tabelle, suche, wandlung, wandlung, suche, tabelle, tabelle));
}

}  // namespace
}  // namespace zelk
