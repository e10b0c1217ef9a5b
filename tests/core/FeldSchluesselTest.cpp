/*
 * Pins the text, hash and equality of a field key, which have to agree with one another, and the
 * byte hash beneath them.
 */
#include <gtest/gtest.h>

#include <zelk/FeldSchluessel.h>
#include <zelk/common/hash.h>

namespace zelk {
namespace {

TEST(FeldSchluessel, TextAndHashLeaveOutWhatIsNotGiven) {
    std::pair<FeldSchluessel, char const*> const cases[]{
        {{2, "A", 3, 1}, "A@2/3.1"},          {{0, "A", 0, 0}, "A"},
        {{kAlle, "A", 3, 1}, "A/3.1"},        {{0, "A", 0, 2}, "A.2"},
        {{0, "A", kAlle, 0}, "A/4294967295"}, {{1, nullptr, 0, 0}, "@1"},
    };
    for (auto const& [key, text] : cases) {
        EXPECT_EQ(key.toString(), text);
        // A default-constructed key serves as the hash functor. Hashing the text gives keys with
        // sub-area 0 and kAlle one hash, as their equality requires.
        EXPECT_EQ(FeldSchluessel()(key), common::hash(text));
    }
}

TEST(FeldSchluessel, OnlyTheSubAreaTreatsEveryOccurrenceAsNotGiven) {
    FeldSchluessel const key(0, "A", 0, 0);
    EXPECT_EQ(key, FeldSchluessel(kAlle, "A", 0, 0));
    for (FeldSchluessel const& other :
         {FeldSchluessel(5, "A", 0, 0), {0, "a", 0, 0}, {0, "A", kAlle, 0}, {0, "A", 0, kAlle}}) {
        EXPECT_NE(key, other) << other.toString();
    }
}

TEST(Hash, TakesBytesAsSigned) {
    EXPECT_EQ(common::hash(""), 0U);
    // 0xFF has to count as -1, not 255, whatever the signedness of plain char.
    EXPECT_EQ(common::hash("\xFF"), 0x9E3779B8U);
    EXPECT_EQ(common::hash("AB"), 0xCD94AF03U);
}

}  // namespace
}  // namespace zelk
