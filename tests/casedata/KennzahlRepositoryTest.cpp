/*
 * Checks which code numbers a KennzahlRepository holds for a sub-case, in which years they are
 * valid, and how it fills a caller's record. One test sets the advance VAT return against a
 * sub-case without year data, the other reuses one record for several numbers.
 */
#include <gmock/gmock.h>

#include <zelk/konstanten.h>

#include "casedata/KennzahlRepository.h"

namespace zelk::data::anmst {
namespace {

using Art = KennzahlMetaData::Art;
using testing::ElementsAre;
using testing::IsEmpty;

// Turns the set bits into a list of their positions, so that a failure names the numbers.
std::vector<std::size_t> gueltige(KennzahlRepository const& repository, int jahr) {
    auto const bits = repository.getGueltigeKennzahlen(jahr);
    std::vector<std::size_t> kennzahlen;
    for (std::size_t n = 0; n < bits.size(); ++n) {
        if (bits[n]) kennzahlen.push_back(n);
    }
    return kennzahlen;
}

TEST(KennzahlRepository, AdvanceVatReturnHasATableOfItsOwn) {
    KennzahlRepository const ustva(Unterfallart("058"));
    EXPECT_EQ(ustva.getKennzahlPaare().size(), 8U);
    EXPECT_THAT(ustva.getKennzahlPaare().front(), testing::Pair(35, 36));
    EXPECT_THAT(gueltige(ustva, 1996), IsEmpty());
    // Both ends of a range count: 9 is valid from 1997 to 2099. In 2008 number 83 joins it.
    EXPECT_THAT(gueltige(ustva, 1997), ElementsAre(9));
    EXPECT_THAT(gueltige(ustva, 2008), ElementsAre(9, 83));
    EXPECT_THAT(gueltige(ustva, 2099), ElementsAre(9));
    EXPECT_THAT(gueltige(ustva, 2100), IsEmpty());

    KennzahlRepository const lsta(unterfallart::kLStA);
    EXPECT_THAT(lsta.getKennzahlPaare(), IsEmpty());
    KennzahlMetaData metaData;
    EXPECT_EQ(lsta.getMetaData(49, metaData), 0);
    EXPECT_TRUE(metaData.aktiv);
    EXPECT_THAT(gueltige(lsta, 2008), IsEmpty()) << "active, but its years are not known";
}

TEST(KennzahlRepository, FillsTheRecordOnlyForACodeNumberOfTheTable) {
    KennzahlRepository const repository(unterfallart::kUStVA);
    KennzahlMetaData const cases[]{
        {0, 0, 0, false, true, Art::Sonstige, 0, ""},
        {10, 0, 0, false, false, Art::Zahl, 0, ""},
        {36, 1997, 2099, false, false, Art::ZahlMitAnzahl, 2, "9999999999999", true, true, 3, 13},
        {99, 0, 0, false, false, Art::Sonstige, 0, ""},
        {9, 1997, 2099, true, false, Art::Sonstige, 0, "-1", true, true, 5, 95, 12},
    };
    // Shared by all rounds on purpose: 99 follows 36, so its values are right only if the pair
    // data of 36 is overwritten.
    KennzahlMetaData metaData;
    for (auto const& expected : cases) {
        EXPECT_EQ(repository.getMetaData(expected.kennzahl, metaData), 0);
        EXPECT_EQ(metaData, expected) << expected.kennzahl;
        // Numbers outside 0 to 99 give -1 and leave the record as it was.
        EXPECT_EQ(repository.getMetaData(-1, metaData), -1);
        EXPECT_EQ(repository.getMetaData(100, metaData), -1);
        EXPECT_EQ(metaData, expected) << expected.kennzahl;
    }
}

}  // namespace
}  // namespace zelk::data::anmst
