/*
 * Checks how a sub-case is built from a number or a text and how two of them are ordered. Single
 * pairs with a known result come first. Then a mixed set of codes and texts is compared in all
 * pairs and triples, and finally the order is put to use as that of a map.
 */
#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <zelk/konstanten.h>

namespace zelk {
namespace {

TEST(Unterfallart, ATextOfDigitsGivesTheCode) {
    EXPECT_EQ(Unterfallart("058").code, 58);
    EXPECT_EQ(Unterfallart("058").text, "058");
    // A sign, a blank or a letter is enough to leave the text without a code. The cast gives the
    // null pointer the type of the other elements, without which the list has no common type.
    for (char const* text : {"", "58a", " 58", "-5", static_cast<char const*>(nullptr)}) {
        EXPECT_EQ(Unterfallart(text).code, Unterfallart::kOhneCode);
    }
}

TEST(Unterfallart, ComparesByCodeOrElseByText) {
    // The column order is the result of a.compare(b), and the loop expects its negation for the
    // swapped pair. 4294967306 is 2^32 + 10, which would turn into 10 if it wrapped in 32 bits.
    struct {
        Unterfallart a;
        Unterfallart b;
        int order;
    } const cases[]{
        {Unterfallart("058"), unterfallart::kUStVA, 0},
        {Unterfallart("zmdo"), unterfallart::kZMDO, 0},
        {Unterfallart(), Unterfallart("NOTSET"), 0},
        {Unterfallart(9), unterfallart::kESt, -1},
        {unterfallart::kLStB, unterfallart::kESt, 1},
        {Unterfallart(-99), Unterfallart(-990), 1},
        {Unterfallart("4294967306"), unterfallart::kESt, 1},
    };
    for (auto const& [a, b, order] : cases) {
        EXPECT_EQ(a.compare(b), order) << a.text;
        EXPECT_EQ(b.compare(a), -order) << a.text;
    }
}

// A map keyed by sub-cases needs a strict weak order also when codes and texts meet.
TEST(Unterfallart, OrdersCodesAndTextsTogether) {
    std::vector<Unterfallart> faelle;
    for (std::int32_t code : {5, 10, -5, -99, std::numeric_limits<std::int32_t>::min()}) {
        faelle.emplace_back(code);
    }
    for (char const* text : {"010", "4294967306", "-5", "3a", "3A", "LSTB", "lstb", "notset", ""}) {
        faelle.emplace_back(text);
    }
    for (auto const& a : faelle) {
        EXPECT_EQ(a.compare(a), 0) << a.text;
        for (auto const& b : faelle) {
            EXPECT_EQ(a.compare(b), -b.compare(a)) << a.text << ' ' << b.text;
            for (auto const& c : faelle) {
                auto const ab = a.compare(b);
                auto const bc = b.compare(c);
                if (ab > 0 || bc > 0) continue;
                // With a <= b and b <= c, a <= c must follow, and strictly so if one of the two
                // steps is strict. The smaller result says just that: -1 and 0 give -1, 0 and 0
                // give 0.
                EXPECT_EQ(a.compare(c), std::min(ab, bc))
                    << a.text << ' ' << b.text << ' ' << c.text;
            }
        }
    }

    std::vector<Unterfallart> schluessel;
    // Makes 240 distinct keys, half of them codes and half texts such as "7x".
    for (int i = 1; i <= 120; ++i) {
        schluessel.emplace_back(i);
        schluessel.emplace_back(std::to_string(i) + 'x');
    }
    std::map<Unterfallart, int> anzahl;
    std::mt19937 zufall(1);
    for (int runde = 0; runde < 2; ++runde) {
        std::ranges::shuffle(schluessel, zufall);
        // The second round meets the keys in another sequence and has to find each entry again. An
        // inconsistent order would add a key twice or miss it, which shows in the size or in a
        // count other than 2.
        for (auto const& ufa : schluessel) ++anzahl[ufa];
    }
    EXPECT_EQ(anzahl.size(), schluessel.size());
    EXPECT_TRUE(
        std::ranges::all_of(anzahl, [](auto const& eintrag) { return eintrag.second == 2; }));
}

}  // namespace
}  // namespace zelk
