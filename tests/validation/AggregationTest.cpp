#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <zelk/aggregation.h>
#include <zelk/util/ZelkException.h>
#include <zelk/zelkbasis/FeldFormatZahl.h>

#include "tests/support/CaseBuilder.h"
#include "tests/support/FakeFeldInfo.h"
#include "tests/support/LogCapture.h"

namespace zelk::test {
namespace {

using Keys = FeldSchluesselListe;

constexpr USB kJeder{kAlle};

/// "A", "B" and "Summe" are amounts, "U" is one with sub-areas, and "Text" has no format.
class AggregationTest : public testing::Test {
protected:
    static CaseBuilder mitFeldern(FakePlugin& plugin) {
        zelkbasis::FeldFormatGeldMitCent const geld(15, "", 2, 2, 12, 'Y', 'N', 'N');
        bieteFelder(plugin, {{.name = "A", .format = geld},
                             {.name = "B", .format = geld},
                             {.name = "Summe", .format = geld},
                             {.name = "U", .vordruck = "Kinder", .format = geld, .maxUsb = 9},
                             {.name = "Text"}});
        plugin.installiere();
        return CaseBuilder(plugin.ufa, plugin.vz);
    }

    FakePlugin plugin;
    CaseBuilder fall = mitFeldern(plugin);
};

TEST_F(AggregationTest, SumsAndComparesTheSelectedNumbers) {
    fall.put({0, "A", 1, 1}, "0,10").put({0, "A", 1, 2}, "0,20").put({0, "A", 2, 1}, "3");
    fall.put("B", "-5").put("Text", "100");
    struct Row {
        char const* keys;
        std::uint32_t lfNr, zeile;
        char const *summe, *minimum, *maximum;
    };
    for (auto const& row : std::vector<Row>{
             {"A", 0, 0, "3,3", "0,1", "3"},
             {"A;B;Text", kAlle, kAlle, "-1,7", "-5", "3"},
             {"A", 1, 0, "0,3", "0,1", "0,2"},
             {"A", 0, 1, "3,1", "0,1", "3"},
             {"A/2;A.2", 1, 1, "3,2", "0,2", "3"},
             {"A/4294967295", 1, 1, "3,1", "0,1", "3"},
             {"B;B", 0, 0, "-10", "-5", "-5"},
             {"Summe;Text", 0, 0, "0", "0", "0"},
             {"A", kAlle - 1, kAlle - 1, "0", "0", "0"},
         }) {
        SCOPED_TRACE(row.keys);
        Keys const keys(row.keys);
        EXPECT_EQ(summe(*fall, keys, row.lfNr, row.zeile), ZelkNumber(row.summe));
        EXPECT_EQ(minimum(*fall, keys, row.lfNr, row.zeile), ZelkNumber(row.minimum));
        EXPECT_EQ(maximum(*fall, keys, row.lfNr, row.zeile), ZelkNumber(row.maximum));
    }
}

TEST_F(AggregationTest, ReadsNumbersInTheSubAreaOfTheKeyOrElseOfTheArgument) {
    fall.put({0, "U", 1, 1}, "1").put({2, "U", 1, 1}, "20").put({5, "U", 2, 2}, "300");
    EXPECT_EQ(summe(*fall, Keys("U"), kJeder, kAlle, kAlle), 321);
    EXPECT_EQ(summe(*fall, Keys("U"), 0, 0), 1);
    EXPECT_EQ(summe(*fall, Keys("U@5"), USB(2), kAlle, kAlle), 300);
    EXPECT_EQ(summe(*fall, Keys("U@4294967295"), USB(2), kAlle, kAlle), 20);
    EXPECT_EQ(minimum(*fall, Keys("U;U@5"), USB(2), kAlle, kAlle), 20);
    EXPECT_EQ(maximum(*fall, Keys("U"), kJeder, 1, 1), 20);
}

TEST_F(AggregationTest, LogsEachOccurrenceWithoutANumberButNoTextField) {
    fall.put({0, "A", 1, 4}, "viel").put({0, "A", 1, 5}, "7").put("Text", "x");
    LogCapture const log("error");
    EXPECT_EQ(summe(*fall, Keys("A;Text"), 0, 0), 7);
    EXPECT_EQ(summe(*fall, Keys("A;Text"), USB(0), 0, 0), 0);

    LogCapture::Lines erwartet;
    for (std::string const ort : {"A@0/1.1", "A@0/1.2", "A@0/1.3", "A@0/1.4", "A@0/0.0"}) {
        erwartet.push_back("[FeldWertAggregation] - Feld " + ort +
                           " existiert nicht! Oder ist kein numerischer Datentyp!");
    }
    EXPECT_EQ(log.lines("zelk.zelkbasis"), erwartet);
}

TEST_F(AggregationTest, AnOverflowingSumThrows) {
    fall.put("A", "9000000000000000000");
    EXPECT_THROW(static_cast<void>(summe(*fall, Keys("A;A"), 0, 0)), exception::ZelkException);
}

TEST_F(AggregationTest, FindsWhereValuesExist) {
    fall.put("A", "1").put({5, "U", 3, 1}, "1").put({2, "U", 1, 4}, "1").put({2, "U", 2, 1}, "1");
    Keys const keys("A;U;Summe");
    EXPECT_EQ(getMinUSB(*fall, keys), 2);
    EXPECT_EQ(getMinUSB(*fall, Keys("U@5;U@2;A")), 2);
    EXPECT_EQ(getMinUSB(*fall, Keys("A")), 0);
    EXPECT_EQ(getMaxUSB(*fall, keys), 5);
    EXPECT_EQ(getAnzahlUSB(*fall, keys), 3);
    EXPECT_EQ(getMaxLfNrVordruck(*fall, keys), 3);
    EXPECT_EQ(getMaxLfNrVordruck(*fall, keys, USB(2), 1), 2);
    EXPECT_EQ(getMaxLfNrVordruck(*fall, keys, USB(2), 4), 1);
    EXPECT_EQ(getMaxIndex(*fall, keys, USB(2), 1), 4);
    EXPECT_EQ(getMaxIndex(*fall, keys, USB(2), 2), 1);
    EXPECT_EQ(getMaxIndex(*fall, keys, 2), 4);
    EXPECT_EQ(getMaxIndex(*fall, Keys("Summe.3"), 0), 0);
    EXPECT_EQ(getAlle(*fall, keys, 0, 0), 3);
}

TEST_F(AggregationTest, CountsEachStoredValueOnceOverAllSubAreas) {
    Keys const keys("U");
    fall.put({2, "U", 1, 1}, "1");
    EXPECT_EQ(getAnzahl(*fall, keys, kJeder, kAlle, kAlle), 1);
    EXPECT_EQ(getAnzahl(*fall, keys, kJeder, 0, 0), 1);
    EXPECT_EQ(getAnzahlUSB(*fall, keys), 1);
    EXPECT_TRUE(checkFeldAnzahl(*fall, keys, kJeder, 1, 1, 1, 1));
    EXPECT_EQ(getAnzahl(*fall, keys, USB(0), 1, 1), 1);  // asked for by name, 0 is any sub-area

    fall.put({0, "U", 2, 1}, "1");
    EXPECT_EQ(getAnzahl(*fall, keys, kJeder, kAlle, kAlle), 2);
    EXPECT_EQ(getAnzahl(*fall, keys, kJeder, 0, 0), 2);
    EXPECT_EQ(getAnzahlUSB(*fall, keys), 2);

    // Line 0 is any line of sub-area 0 too, not only its first.
    fall.put({0, "U", 3, 2}, "1");
    EXPECT_EQ(getAnzahl(*fall, keys, kJeder, kAlle, kAlle), 3);
    EXPECT_EQ(getAnzahl(*fall, keys, kJeder, 0, 0), 2);
    EXPECT_EQ(getAnzahl(*fall, keys, kJeder, kAlle, 0), 3);
    EXPECT_EQ(getAnzahl(*fall, keys, kJeder, 3, 0), 1);
    EXPECT_EQ(getAnzahl(*fall, keys, kJeder, 1, 0), 1);
    EXPECT_TRUE(checkFeldAnzahl(*fall, keys, kJeder, 3, 0, 1, 1));
}

TEST_F(AggregationTest, CountsWithoutASubArea) {
    fall.put({0, "Text", 1, 1}, "x").put({0, "Text", 1, 3}, "x").put({0, "Text", 3, 3}, "x");
    fall.put({1, "U", 1, 1}, "1").put({2, "U", 1, 1}, "1");
    struct Row {
        char const* keys;
        std::uint32_t lfNr, zeile, anzahl;
    };
    for (auto const& [keys, lfNr, zeile, anzahl] : std::vector<Row>{
             {"Text;Text", 0, 0, 6},
             {"Text", kAlle, kAlle, 3},
             {"Text/4294967295", 2, 3, 2},
             {"Text", 1, 0, 2},
             {"Text/3.3", 1, 1, 1},
             {"Text", 2, 0, 0},
             {"U@7", 0, 0, 1},
         }) {
        EXPECT_EQ(getAnzahl(*fall, Keys(keys), lfNr, zeile), anzahl) << keys;
    }
}

TEST_F(AggregationTest, ChecksACountAgainstItsBounds) {
    fall.put("A", "1").put({0, "A", 1, 2}, "1").put({0, "B", 1, 2}, "1").put({1, "U", 1, 1}, "1");
    struct Row {
        char const* keys;
        std::int32_t min, max;
        bool ohneUsb, mitUsb;
    };
    for (auto const& [keys, min, max, ohneUsb, mitUsb] : std::vector<Row>{
             {"A", 2, 2, true, true},
             {"A", 3, kOhneGrenze, false, false},
             {"A", -2, 1, false, false},
             {"Summe", kOhneGrenze, 0, true, true},
             {"A", kAlleFelder, 1, false, true},
             {"A;B", kAlleFelder, kOhneGrenze, true, false},
             {"A;Summe;Text", kAlleFelder, kOhneGrenze, false, true},
             {"U", kAlleFelder, kOhneGrenze, true, true},
         }) {
        SCOPED_TRACE(testing::Message() << keys << " from " << min << " to " << max);
        EXPECT_EQ(checkFeldAnzahl(*fall, Keys(keys), 1, 0, min, max), ohneUsb);
        EXPECT_EQ(checkFeldAnzahl(*fall, Keys(keys), kJeder, 1, kAlle, min, max), mitUsb);
    }
}

// A walk over every position would run into the time limit.
TEST_F(AggregationTest, SpendsNoTimeOnEmptyPositions) {
    constexpr auto kEnde = FeldPosition::kHoechsteNummer;
    constexpr std::uint32_t kAnzahl = 100;
    for (auto nummer = kEnde; nummer > kEnde - kAnzahl; --nummer) {
        fall.put({nummer, "U", nummer, nummer}, "1").put({0, "A", nummer, nummer}, "2");
    }
    fall.put({0, "Summe", kEnde, 1}, "2");
    Keys const keys("U;A");

    EXPECT_EQ(summe(*fall, keys, kJeder, kAlle, kAlle), 3 * kAnzahl);
    EXPECT_EQ(getAnzahl(*fall, keys, kJeder, kAlle, kAlle), 2 * kAnzahl);
    EXPECT_EQ(getAnzahl(*fall, keys, kJeder, kEnde, kEnde), 2);
    EXPECT_EQ(getAnzahl(*fall, keys, 0, 0), 2 * kAnzahl);
    EXPECT_EQ(getMinUSB(*fall, keys), kEnde - kAnzahl + 1);
    EXPECT_EQ(getMaxIndex(*fall, keys, USB(0), 0), kEnde);
    EXPECT_FALSE(checkFeldAnzahl(*fall, keys, kJeder, kAlle, kAlle, kAlleFelder, kOhneGrenze));
    EXPECT_TRUE(checkSummeNichtAngegeben(*fall, "Summe", keys, 0, 1, kEnde - kAnzahl));
    EXPECT_FALSE(checkSummeNichtAngegeben(*fall, "Summe", keys, 0, kEnde, kAlle));
    EXPECT_FALSE(checkSummeNichtKorrektBerechnet(*fall, "Summe", keys, kEnde, 1, kAlle));
}

TEST_F(AggregationTest, NoticesAGapOnEveryLevel) {
    struct Row {
        char const* name;
        FeldPosition neben, auswahl;
        bool vollstaendig;
    };
    for (auto const& [name, neben, auswahl, vollstaendig] : std::vector<Row>{
             {"no gap", {1, 1, 2}, {kAlle, kAlle, kAlle}, true},
             {"lines", {1, 1, 9}, {kAlle, kAlle, kAlle}, false},
             {"forms", {1, 9, 1}, {kAlle, kAlle, 1}, false},
             {"sub-areas", {9, 1, 1}, {kAlle, 1, 1}, false},
             {"an empty form has no lines", {1, 9, 1}, {kAlle, kAlle, kAlle}, true},
             {"an empty sub-area has no forms", {9, 1, 1}, {kAlle, kAlle, 1}, true},
         }) {
        CaseBuilder zwei(plugin.ufa, plugin.vz);
        zwei.put({1, "U", 1, 1}, "1");
        zwei.put({neben.usb, "U", neben.lfNrVordruck, neben.zeilenIndex}, "1");
        EXPECT_EQ(checkFeldAnzahl(*zwei, Keys("U"), USB(auswahl.usb), auswahl.lfNrVordruck,
                                  auswahl.zeilenIndex, kAlleFelder, kOhneGrenze),
                  vollstaendig)
            << name;
    }
}

TEST_F(AggregationTest, ChecksThatASumIsGiven) {
    fall.put({0, "A", 2, 2}, "4");
    auto const inOrdnung = [&](char const* keys, std::uint32_t von, std::uint32_t bis) {
        return checkSummeNichtAngegeben(*fall, "Summe", Keys(keys), 2, von, bis);
    };
    EXPECT_FALSE(inOrdnung("B;A", 1, 3));
    EXPECT_FALSE(inOrdnung("A", 0, 0));
    EXPECT_FALSE(inOrdnung("A", 1, kAlle));
    EXPECT_FALSE(inOrdnung("A", kAlle, kAlle));
    EXPECT_FALSE(inOrdnung("A.2", 7, 9));
    EXPECT_TRUE(inOrdnung("A.2", 9, 7));
    EXPECT_TRUE(inOrdnung("A", 1, 1));
    EXPECT_TRUE(inOrdnung("A", 3, kAlle));

    fall.put({0, "Summe", 1, 1}, "4");
    EXPECT_FALSE(inOrdnung("A", 1, 3));
    fall.put({0, "Summe", 2, 1}, "4");
    EXPECT_TRUE(inOrdnung("A", 1, 3));
}

TEST_F(AggregationTest, ChecksThatASumIsRight) {
    fall.put("A", "4").put({0, "B", 1, 2}, "6").put({0, "A", 2, 1}, "99");
    auto const falsch = [&](char const* keys, std::uint32_t von, std::uint32_t bis) {
        return checkSummeNichtKorrektBerechnet(*fall, "Summe", Keys(keys), 1, von, bis);
    };
    EXPECT_FALSE(falsch("A", 1, 2));

    fall.put("Summe", "10,00");
    EXPECT_FALSE(falsch("A;B", 1, 2));
    EXPECT_FALSE(falsch("A/2;B.7", 0, kAlle));
    EXPECT_FALSE(falsch("A;B", 1, kAlle - 1));
    EXPECT_TRUE(falsch("A;B", 1, 1));
    EXPECT_TRUE(falsch("A;B", 2, kAlle));
    EXPECT_TRUE(falsch("A;B", 2, 1));
}

TEST_F(AggregationTest, ChecksThatOneFieldComesWithoutAnother) {
    fall.put("A", "1");
    FeldSchluessel const da(0, "A", 0, 0);
    FeldSchluessel const fehlt(0, "B", 0, 0);
    EXPECT_TRUE(checkAandNotB(*fall, da, fehlt));
    EXPECT_FALSE(checkAandNotB(*fall, da, da));
    EXPECT_FALSE(checkAandNotB(*fall, fehlt, fehlt));
}

}  // namespace
}  // namespace zelk::test
