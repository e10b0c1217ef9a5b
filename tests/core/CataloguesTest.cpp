#include <map>

#include <gtest/gtest.h>

#include <zelk/common/Bundesland.h>

namespace zelk {
namespace {

using common::Bundesland;

TEST(Bundesland, IsFoundByEachOfItsLandesnummern) {
    std::map<int, std::pair<int, std::string>> const known{
        {5, {0, "BFF"}},  {10, {12, "SL"}}, {11, {3, "BE"}},  {21, {15, "SH"}}, {22, {6, "HH"}},
        {23, {9, "ND"}},  {24, {5, "HB"}},  {26, {7, "HE"}},  {27, {11, "RP"}}, {28, {1, "BW"}},
        {30, {4, "BB"}},  {31, {14, "ST"}}, {32, {13, "SN"}}, {40, {8, "MV"}},  {41, {16, "TH"}},
        {51, {10, "NW"}}, {52, {10, "NW"}}, {53, {10, "NW"}}, {54, {10, "NW"}}, {55, {10, "NW"}},
        {56, {10, "NW"}}, {91, {2, "BY"}},  {92, {2, "BY"}}};
    for (int nummer = -1; nummer <= 100; ++nummer) {
        auto const [id, kurzName] =
            known.contains(nummer) ? known.at(nummer) : std::pair(0, std::string());
        EXPECT_EQ(Bundesland::getByLandesNr(nummer).getId(), id) << nummer;
        EXPECT_EQ(Bundesland::getBundeslandKurznameByLandesnummer(nummer), kurzName) << nummer;
        EXPECT_EQ(Bundesland::existsBundeslandKurzname(kurzName), !kurzName.empty()) << nummer;
    }
}

TEST(Bundesland, AnswersWhatItDoesNotKnowWithoutFailing) {
    EXPECT_EQ(Bundesland::getByLandesNr(99).getName(), "Bundesamt fuer Finanzen");
    EXPECT_EQ(Bundesland::getByLandesNr(99).getKurzName(), "BFF");
    EXPECT_FALSE(Bundesland::existsBundeslandKurzname("NI"));
    EXPECT_FALSE(Bundesland::existsBundeslandKurzname("nw"));

    Bundesland const unknown(Bundesland::BundeslandId{17});
    EXPECT_EQ(unknown.getId(), 17);
    EXPECT_EQ(unknown.getName() + unknown.getKurzName(), "");
    EXPECT_FALSE(unknown.equals(Bundesland::Bundesamt));
}

}  // namespace
}  // namespace zelk
