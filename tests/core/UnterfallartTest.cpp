#include <gtest/gtest.h>

#include <zelk/konstanten.h>

namespace zelk {
namespace {

TEST(Unterfallart, ATextOfDigitsGivesTheCode) {
    EXPECT_EQ(Unterfallart("058").code, 58);
    EXPECT_EQ(Unterfallart("058").text, "058");
    for (char const* text : {"", "58a", " 58", "-5", static_cast<char const*>(nullptr)}) {
        EXPECT_EQ(Unterfallart(text).code, Unterfallart::kOhneCode);
    }
}

TEST(Unterfallart, ComparesByCodeOrElseByText) {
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
        {Unterfallart(-99), Unterfallart(-990), -1},
        {Unterfallart("4294967306"), unterfallart::kESt, 1},
    };
    for (auto const& [a, b, order] : cases) {
        EXPECT_EQ(a.compare(b), order) << a.text;
        EXPECT_EQ(b.compare(a), -order) << a.text;
    }
}

}  // namespace
}  // namespace zelk
