#include <gmock/gmock.h>

#include "core/Pattern.h"
#include "tests/support/GermanLocale.h"

namespace zelk {
namespace {

TEST(Pattern, MatchesWholeTextsOnly) {
    Pattern const pattern("(a+)(x)?(b)");
    EXPECT_THAT(pattern.match("aab"),
                testing::Optional(testing::ElementsAre("aab", "aa", "", "b")));
    for (char const* text : {"", "aab\n", "caab", "AB"})
        EXPECT_FALSE(pattern.matches(text)) << text;
    EXPECT_TRUE(Pattern("ab", Pattern::Case::Ignored).matches("AB"));
    EXPECT_TRUE(Pattern("a*").matches({}));
    EXPECT_THROW(Pattern("(a"), std::runtime_error);
}

TEST(Pattern, LongTextDoesNotOverflowTheStack) {
    Pattern const pattern("(a|b)*");
    EXPECT_TRUE(pattern.matches(std::string(Pattern::kMaxTextSize, 'a')));
    EXPECT_FALSE(pattern.matches(std::string(Pattern::kMaxTextSize + 1, 'a')));
    EXPECT_FALSE(pattern.match(std::string(300'000, 'a')));
}

TEST(Pattern, TakesItsCharacterClassesFromTheLocaleGiven) {
    auto const umlaut = "ä"_latin9;
    EXPECT_FALSE(Pattern("[[:alpha:]]").matches(umlaut));
    EXPECT_TRUE(
        Pattern("[[:alpha:]]", Pattern::Case::Sensitive, test::germanLocale()).matches(umlaut));
}

}  // namespace
}  // namespace zelk
