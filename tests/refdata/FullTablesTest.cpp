/*
 * Looks up each row of the full-size tables and compares it with text that FullTables.h computes
 * from the row number, so the expected data is stored nowhere. As the numbers have gaps, a row's
 * number plus one serves as a sure miss. ASSERT ends a test at the first difference instead of
 * reporting thousands.
 */
#include <gtest/gtest.h>

#include <zelk/service/FehlertextDatenService.h>
#include <zelk/util/Latin9.h>

#include "refdata/ErrorTextTabelle.h"
#include "refdata/FinanzamtTabelle.h"
#include "tests/refdata/FullTables.h"

namespace zelk::test {
namespace {

using zelkbasis::staticdata::ErrorTextTabelle;

TEST(FullTables, AnswerEveryMessage) {
    ASSERT_EQ(std::ssize(ErrorTextTabelle::getTabelle()), kMeldungen);
    for (int zeile = 0; zeile < kMeldungen; ++zeile) {
        auto const meldung = ErrorTextTabelle::getErrorText(meldungsCode(zeile));
        ASSERT_EQ(zelkutil::latin9ToUtf8(meldung.text), meldungsText(zeile, "\"", "\n"));
        ASSERT_EQ(meldung.formal, istFormal(zeile)) << zeile;
        ASSERT_EQ(ErrorTextTabelle::getErrorText(meldungsCode(zeile) + 1).text,
                  service::FehlertextDatenService::kKeinText);
    }
    // The loop compares after conversion to UTF-8; this looks at the raw text and finds the euro
    // sign as the single byte 0xA4.
    EXPECT_NE(ErrorTextTabelle::getErrorText(2).text.find("15.500 \xA4"), std::string::npos);
}

TEST(FullTables, AnswerEveryFieldOfEveryOffice) {
    FinanzamtTabelle const tabelle;
    ASSERT_EQ(std::ssize(tabelle.getAlleFinanzaemter()), kAemter);
    for (int zeile = 0; zeile < kAemter; ++zeile) {
        auto const a = tabelle.findByBufaNr(std::to_string(bufaNr(zeile)));
        // The order must be that of kFeldlaengen. The fields of a row all differ, so two swapped
        // columns are noticed: in row 0 the first begins with "100A", the second with "100B".
        std::array const felder{
            a.name,         a.namensZusatz, a.strasse,         a.plz,         a.ort,
            a.telefon,      a.telefax,      a.plzGrosskunde,   a.plzPostfach, a.postfach,
            a.blz1,         a.kontoNr1,     a.bank1,           a.iban1,       a.bic1,
            a.kontoBufaNr1, a.blz2,         a.kontoNr2,        a.bank2,       a.iban2,
            a.bic2,         a.kontoBufaNr2, a.oeffnungszeiten, a.email1,      a.email2,
            a.internet1,    a.internet2,    a.zusatzInfo,      a.bezugBufaNr, a.bezugText};
        ASSERT_EQ(a.bufaNr, bufaNr(zeile));
        for (std::size_t spalte = 0; spalte < kFeldlaengen.size(); ++spalte) {
            ASSERT_EQ(zelkutil::latin9ToUtf8(felder.at(spalte)), amtsFeld(zeile, spalte));
        }
        ASSERT_TRUE(tabelle.findByBufaNr(std::to_string(bufaNr(zeile) + 1)).leer);
    }
}

}  // namespace
}  // namespace zelk::test
