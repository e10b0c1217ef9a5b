#include <string>
#include <string_view>

#include <gmock/gmock.h>

#include "core/Pattern.h"
#include "tests/support/GermanLocale.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SmallStack.h"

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

/// The text of the given length that repeats the letters.
std::string repeated(std::string_view letters, std::size_t length) {
    std::string text;
    while (text.size() < length) text += letters;
    text.resize(length);
    return text;
}

TEST(Pattern, RepeatedGroupsMatchLongTextsOnASmallStack) {
    struct Row {
        char const* expression;
        char const* letters;
        std::size_t length;
        bool matches;
    };
    // The last needs more backtracking than the matcher keeps, and so matches not.
    Row const rows[] = {{"((a)|(b)|(c))*", "abc", 8192, true},
                        {"((a|b)|(c|d))*", "abcd", 8192, true},
                        {"(a|b)*", "ab", 20'000, true},
                        {"(a|b)*", "abc", 20'000, false},
                        {"((((((((((((a|b))))))))))))*", "ab", 8192, false}};
    for (auto const& row : rows) {
        test::runOnStack([&] {
            auto const text = repeated(row.letters, row.length);
            Pattern const pattern(row.expression);
            EXPECT_EQ(pattern.matches(text), row.matches) << row.expression;
            EXPECT_EQ(pattern.match(text).has_value(), row.matches) << row.expression;
        });
    }
}

TEST(Pattern, TextTooCostlyToDecideMatchesNotAndTheLogNamesThePattern) {
    test::LogCapture const log;
    std::string const text(10'000, 'x');
    test::runOnStack([&] {
        Pattern const pattern("(x*)*y");
        EXPECT_FALSE(pattern.matches(text));
        EXPECT_FALSE(pattern.match(text));
    });
    auto const warnings = log.lines(logger::Level::Warn);
    ASSERT_EQ(warnings.size(), 2);
    for (auto const& line : warnings) {
        EXPECT_THAT(line, testing::HasSubstr("(x*)*y"));
        EXPECT_THAT(line, testing::Not(testing::HasSubstr(text.substr(0, 20))));
    }
}

TEST(Pattern, TakesItsCharacterClassesFromTheLocaleGiven) {
    auto const umlaut = "ä"_latin9;
    EXPECT_FALSE(Pattern("[[:alpha:]]").matches(umlaut));
    EXPECT_TRUE(
        Pattern("[[:alpha:]]", Pattern::Case::Sensitive, test::germanLocale()).matches(umlaut));
}

}  // namespace
}  // namespace zelk
