#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include <boost/xpressive/regex_error.hpp>
#include <gmock/gmock.h>

#include "core/Pattern.h"
#include "core/pattern/Parser.h"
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

TEST(Pattern, ErrorOfAMalformedExpressionNamesIt) {
    namespace xp = boost::xpressive::regex_constants;
    struct Row {
        char const* expression;
        xp::error_type kind;
    };
    for (auto const [expression, kind] :
         {Row{"[[:foo:]]", xp::error_ctype}, Row{"(a", xp::error_paren},
          Row{"a{2,1}", xp::error_badbrace}}) {
        try {
            Pattern{expression};
            ADD_FAILURE() << expression;
        } catch (boost::xpressive::regex_error const& error) {
            EXPECT_EQ(error.code(), kind) << expression;
            EXPECT_THAT(error.what(), testing::StartsWith("Das Muster " + std::string(expression) +
                                                          " ist fehlerhaft: "));
        }
    }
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
        bool hasGroups;
    };
    // Finding the groups of the last needs more backtracking than the matcher keeps; whether it
    // matches needs none. A back reference is only matched by backtracking.
    Row const rows[] = {{"((a)|(b)|(c))*", "abc", 8192, true, true},
                        {"((a|b)|(c|d))*", "abcd", 8192, true, true},
                        {"(a|b)*", "ab", 20'000, true, true},
                        {"(a|b)*", "abc", 20'000, false, false},
                        {R"((a|b)*\1?)", "ab", 20'000, true, true},
                        {"((((((((((((a|b))))))))))))*", "ab", 8192, true, false}};
    for (auto const& row : rows) {
        test::runOnStack([&] {
            auto const text = repeated(row.letters, row.length);
            Pattern const pattern(row.expression);
            EXPECT_EQ(pattern.matches(text), row.matches) << row.expression;
            EXPECT_EQ(pattern.match(text).has_value(), row.hasGroups) << row.expression;
        });
    }
}

TEST(Pattern, TextTooCostlyToDecideMatchesNotAndTheLogNamesThePattern) {
    test::LogCapture const log;
    std::string const text(10'000, 'x');
    test::runOnStack([&] {
        Pattern const pattern("(?=x)(x*)*y");
        EXPECT_FALSE(pattern.matches(text));
        EXPECT_FALSE(pattern.match(text));
    });
    auto const warnings = log.lines(logger::Level::Warn);
    ASSERT_EQ(warnings.size(), 2);
    for (auto const& line : warnings) {
        EXPECT_THAT(line, testing::HasSubstr("(?=x)(x*)*y"));
        EXPECT_THAT(line, testing::Not(testing::HasSubstr(text.substr(0, 20))));
    }
}

TEST(Pattern, DecidesEveryTextInTimeWhereALookAheadMustNotMatch) {
    // The engine checks its bound of steps where a part fails, not where a look-ahead matches that
    // must not, and these take three times as long for each further "0".
    test::LogCapture const log;
    std::string const zeros(24, '0');
    auto const start = std::chrono::steady_clock::now();
    for (auto const* expression : {R"((?:0*0*)*(?!0*))", R"((?:0*0*)*(b|\3)\1)"}) {
        Pattern const pattern(expression);
        EXPECT_FALSE(pattern.matches(zeros + "y")) << expression;
        EXPECT_FALSE(pattern.match(zeros + "y")) << expression;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(log.lines(logger::Level::Warn).size(), 4);
}

TEST(Pattern, TakesItsCharacterClassesFromTheLocaleGiven) {
    auto const umlaut = "ä"_latin9;
    auto const word = "Straße"_latin9;
    for (auto const* expression : {"[[:alpha:]]+", R"(\w+)", "[[:alnum:]]+"}) {
        Pattern const plain(expression);
        Pattern const german(expression, Pattern::Case::Sensitive, test::germanLocale());
        EXPECT_FALSE(plain.matches(umlaut)) << expression;
        EXPECT_FALSE(plain.match(word)) << expression;
        EXPECT_TRUE(german.matches(word)) << expression;
        EXPECT_TRUE(german.match(umlaut)) << expression;
    }
}

TEST(Pattern, AReferenceToAGroupThatHasNotEndedMatchesNothing) {
    struct Row {
        char const* expression;
        char const* text;
    };
    Row const rows[] = {{R"(\1)", ""},         {R"(a\9)", "a"},   {R"((a\1))", "a"},
                        {R"(\2(a)(b))", "ab"}, {R"(\1|(a))", ""}, {"(?P<n>a(?P=n))", "a"}};
    for (auto const& [expression, text] : rows) {
        Pattern const pattern(expression);
        EXPECT_FALSE(pattern.match(text)) << expression;
    }
    EXPECT_TRUE(Pattern(R"((a)\1)").matches("aa"));
    // The engine gives up on it at once, not after every way through the lazy turns before it.
    std::string lazy;
    for (int turn = 0; turn < 30; ++turn) lazy += "[a-c]??";
    EXPECT_FALSE(Pattern(lazy + R"(\9??[a-c][a-])").match("a"));
}

TEST(Pattern, EndsABracketWhereTheBacktrackingMatcherDoes) {
    // A range may end in `[`, and a class or an escape may follow a range or begin one.
    char const* const expressions[] = {"[+-[:digit:]]", "x[ -[:alpha:]]y", "[--[:digit:]]{0}",
                                       "[!-[]]",        "[^+-[]]",         "[--/]+",
                                       "[a-c-]",        R"([\t-[]])"};
    std::vector<std::string> texts{""};
    for (int byte = 0; byte < 256; ++byte) {
        std::string const sign(1, static_cast<char>(byte));
        for (auto const& text : {sign, sign + "]", "x" + sign + "]y", "x" + sign + "y"}) {
            texts.push_back(text);
        }
    }
    for (auto const* expression : expressions) {
        Pattern const pattern(expression);
        for (auto const& text : texts) {
            EXPECT_EQ(pattern.matches(text), pattern.match(text).has_value())
                << expression << " against " << text;
        }
    }
}

TEST(Pattern, AnswersWhetherATextMatchesAsTheBacktrackingMatcherDoes) {
    struct Row {
        std::string_view expression;
        std::string_view text;
        bool matches;
        Pattern::Case letterCase = Pattern::Case::Sensitive;
    };
    using namespace std::string_view_literals;
    auto constexpr kIgnored = Pattern::Case::Ignored;
    auto const pairs = repeated("ab", 400);
    Row const rows[] = {
        {"((a|b)c)+", "acbc", true},
        {"((a|b)c)+", "acb", false},
        {"(?:x(y|(z))?)*", "xxyxz", true},
        {"a{2,3}", "a", false},
        {"a{2,3}", "aaa", true},
        {"a{2,3}", "aaaa", false},
        {"(a|bc){2,}", "abcbc", true},
        {"(a|bc){2,}", "bc", false},
        {"x{0}y", "y", true},
        {"(a?){3}b{1}", "ab", true},
        {"(|a)b", "b", true},
        {"a(|b|)c", "abc", true},
        {"|a", "", true},
        {"a+?b*?", "aab", true},
        {"a.b", "a\nb", true},
        {"a.b", "a\rb", true},
        {"a.b", "a\0b"sv, true},
        {"[^\n]*", "a\0b"sv, true},
        {"[^\n]*", "a\nb", false},
        {R"(\d+\.\d{2})", "12.50", true},
        {R"(\w\W\s\S)", "a- b", true},
        {R"(\w\W\s\S)", "a-b ", false},
        {R"([\]a-]+\t)", "]a-]\t", true},
        {R"([[:upper:][:digit:]]+)", "A1", true},
        {R"([[:upper:][:digit:]]+)", "a1", false},
        {"[a-c]x|y", "BX", true, kIgnored},
        {"[^a-c]", "B", false, kIgnored},
        {"Hauptstr\\.", "HAUPTSTR.", true, kIgnored},
        {"Hauptstr\\.", "HAUPTSTR.", false},
        // The former matcher had these letters hold to the end of the group, and `(?-s)` keep `.`
        // from a line feed alone.
        {"(?i)a(?-i)b", "Ab", true},
        {"(?i)a(?-i)b", "AB", false},
        {"(?-i:a)b(?i)c", "aBC", true, kIgnored},
        {"(?-i:a)b(?i)c", "ABC", false, kIgnored},
        {"(?-s).(?s).", "\r\n", true},
        {"(?-s).(?s).", "\n\n", false},
        // Too many states for a table.
        {"(a|b)*a(a|b){14}", "aabbbbbbbbbbbbbb", true},
        {"(a|b)*a(a|b){14}", "abbbbbbbbbbbbbb", true},
        {"(a|b)*a(a|b){14}", "bbbbbbbbbbbbbbb", false},
        // More atoms than a walk takes.
        {"(ab){200}", pairs, true},
        // Only backtracking matches these, so they hold what the writer writes for the engine.
        {R"([\^a]$)", "b", false},
        {R"([\^a]$)", "^", true},
        {"b(a|^){2}", "ba", false},
        {R"((a)\1)", "aA", true, kIgnored},
        {"a\n(?-m)^b", "a\nb", false},
        {"a(?-m)$\nb", "a\nb", false},
        {R"((a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)\12)", "abcdefghijkll", true},
        {R"(a\b)", "a", true},
        {R"(a\b.)", "ab", false},
        {R"((a)\1)", "aa", true},
        {"(?=a)[a-z]+", "ab", true},
        {"a$", "a", true},
    };
    for (auto const& row : rows) {
        Pattern const pattern(row.expression, row.letterCase);
        EXPECT_EQ(pattern.matches(row.text), row.matches) << row.expression;
        EXPECT_EQ(pattern.match(row.text).has_value(), row.matches) << row.expression;
    }
}

/// Where the engine reads a form otherwise than the former matcher did, the pattern gets the
/// former verdict, or is refused where its meaning cannot be kept.
TEST(Pattern, GivesTheFormerMatchersVerdictWhereItsEngineWouldDecideOtherwise) {
    struct Row {
        char const* expression;
        char const* text;
        bool matches;
    };
    Row const rows[] = {
        // The text has no word sign before it or behind it.
        {R"(\B)", "", true},
        {R"(-\B)", "-", true},
        {R"((a+){2}\>)", "aa", true},
        {R"((?i)\<c|)", "C", true},
        {R"(\w\b)", "a", true},
        // A turn that takes no byte ends a repetition as if all its turns were taken.
        {"a($)+", "a", true},
        {"a(^|$){2,3}", "a", true},
        {"((?i)a+?)?N", "aN", true},
        // It goes on after such a turn to one that takes a byte, and counts both.
        {"(a|^){2}", "a", true},
        {R"((x|\b){2}?y)", "xy", true},
        {"(a|^){2}", "", true},
        // Empty look-arounds and atomic groups.
        {"a(?=)", "a", true},
        {"a(?>)", "a", true},
        {"a(?!)", "a", false},
        // A group of two look-arounds may be repeated, and `{0}` drops it.
        {"(?:(?=a)(?!b))*a", "a", true},
        {R"(a(?:\A(?=x)){0})", "a", true},
        // A look-behind takes a group of a fixed count.
        {"aa(?<=(?:a){2})", "aa", true},
        {"ab(?<=(?:a|b){2})", "ab", true},
        // The former matcher's faults stay mended: its count wrapped, a bare quotation ended a
        // choice, a group's modes leaked out of it, and it dropped a blank before `\E` and read a
        // comment in a quotation.
        {"a{4294967296}", "", false},
        {R"(a|\Q\Eb)", "b", true},
        {"(?-s:a).", "a\n", true},
        {"(?i:a)b", "aB", false},
        {R"((?x)\Qa \E)", "a ", true},
        {"(?x)\\Qa#b\n\\Ec", "a#b\nc", true},
        {"(?x)\\Qa#b\n\\Ec", "ac", false},
        // Ranges go by signed bytes: from 0x81 up to 0x7f is every byte but 0x80.
        {R"([\x81-\x7f])", "\x7f", true},
        {R"([\x81-\x7f])", "\x81", true},
        {R"([\x81-\x7f])", "\x80", false},
    };
    for (auto const& [expression, text, matches] : rows) {
        Pattern const pattern(expression);
        EXPECT_EQ(pattern.matches(text), matches) << expression;
        EXPECT_EQ(pattern.match(text).has_value(), matches) << expression;
    }
    // Recursion, look-behinds of varying width, a range from 0x7f up to 0x81, and more than two
    // turns, or two with an atomic group, of what may take no byte at some places only, and a
    // reference to a group in an atomic group or a look-around, which Xpressive forgot when it
    // backtracked out of them, or to one that a later turn may pass over, which it then unset, or
    // to what an earlier turn took, where a turn of no byte may have set the group or it ends
    // behind the reference.
    for (auto const* expression : {"a(?R)b|",
                                   "a|(?R)",
                                   R"(a(?<!\1))",
                                   R"(((?:a*){3,4}){1,}(?<=\2){3,6}.)",
                                   R"([\x7f-\x81])",
                                   "(a|^){3}",
                                   "(a|^){2,}",
                                   "(?>a|^){2}",
                                   "(?:(?:a|^){2}){2}",
                                   R"((?>(a))b|\1)",
                                   R"((?:(?>(a))b|a)\1)",
                                   R"((?=(a))b|\1)",
                                   R"((?>x(?P<n>a))b|(?P=n))",
                                   "(\xc5(Z)?\\2)+",
                                   R"((?:a(Z)?)+\1)",
                                   R"((?:a(?:(Z)b)?)+\1)",
                                   R"(((Z)*a){2}\2)",
                                   R"((?:(a|)b?){2}\1)",
                                   R"((a|){33}\1)",
                                   R"((?:()|a\1)+)",
                                   R"((?:\1b|(a))*)",
                                   R"((a|b\1)*)"}) {
        EXPECT_THROW(Pattern{expression}, std::runtime_error) << expression;
    }
}

TEST(Pattern, RefusesInItsOwnWordsWhatTheEngineWouldNestTooDeep) {
    // The engine writes a word boundary as two groups of its own.
    auto const groups = [](int depth, std::string_view inside) {
        return std::string(static_cast<std::size_t>(depth), '(') + std::string(inside) +
               std::string(static_cast<std::size_t>(depth), ')');
    };
    EXPECT_TRUE(Pattern(groups(397, R"(a\b)")).matches("a"));
    try {
        Pattern const pattern(groups(398, R"(a\b)"));
        ADD_FAILURE() << "taken";
    } catch (std::runtime_error const& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr(" is not supported"));
        EXPECT_THAT(error.what(), testing::Not(testing::HasSubstr("(?<=")));
    }
}

TEST(Pattern, MeasuresALookBehindOnceForEachOfItsParts) {
    // Each group holds a choice whose first alternative is the next group.
    constexpr int kTiefe = 64;
    std::string expression = "a(?<=";
    for (int i = 0; i < kTiefe; ++i) expression += '(';
    expression += 'a';
    for (int i = 0; i < kTiefe; ++i) expression += "|a)";
    Pattern const pattern(expression + ')');
    EXPECT_TRUE(pattern.matches("a"));
    EXPECT_FALSE(pattern.matches("b"));
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELK_ADDRESS_SANITIZER
#endif
#endif

/// The expression with the opening nested as deep as groups may nest, and the closing as often.
std::string nested(std::string_view opening, std::string_view middle, std::string_view closing) {
    std::string expression;
    for (int level = 0; level < pattern::kMostNesting; ++level) expression += opening;
    expression += middle;
    for (int level = 0; level < pattern::kMostNesting; ++level) expression += closing;
    return expression;
}

TEST(PatternDeathTest, CompilesTheDeepestTreesOnASmallStack) {
    struct Row {
        std::string expression;
        char const* text;
        bool matches;
    };
    std::vector<Row> const rows{
        {nested("(?:a|", "a", ")*"), "aaa", true},   {nested("(?:b|", "a", ")+"), "aa", true},
        {nested("(", "a", "|b)"), "a", true},        {nested("(?:", "a", "){2}"), "a", false},
        {nested("(?=", "a", ")") + 'a', "a", true},  {'a' + nested("(?<=", "a", ")"), "a", true},
        {'a' + nested("(?<!", "b", ")"), "a", true},
    };
    // The engine gives up on matching atomic groups nested this deep, but compiles them.
    auto const atomic = nested("(?>", "a", "|b)");
#ifdef ZELK_ADDRESS_SANITIZER
    GTEST_SKIP() << "the sanitizer's frames let the engine's own reading of nested groups, and its "
                    "matching of nested look-arounds, need more than 8 MiB";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A thread that overflows its stack ends the process.
    EXPECT_EXIT(
        {
            auto wrong = 0;
            test::runOnStack([&] {
                for (auto const& row : rows) {
                    if (Pattern(row.expression).matches(row.text) != row.matches) ++wrong;
                }
                (void)Pattern(atomic).matches("a");
            });
            std::exit(wrong);
        },
        testing::ExitedWithCode(0), "");
}

TEST(PatternDeathTest, CompilesALookBehindOfCountedChoicesInTime) {
    std::string pairs;
    for (char first = 'a'; first <= 'j'; ++first) {
        for (char second = 'a'; second <= 'j'; ++second) {
            pairs += pairs.empty() ? "" : "|";
            pairs += {first, second};
        }
    }
    struct Row {
        std::string expression;
        std::string text;
        bool matches;
    };
    std::vector<Row> const rows{
        {".*(?<=(?:a|b){64})x", 'c' + repeated("ab", 64) + 'x', true},
        {".*(?<=(?:a|b){64})x", 'c' + repeated("ab", 63) + 'x', false},
        {".*(?<=(?:" + pairs + "){16})x", "a" + repeated("jaic", 32) + 'x', true},
        {".*(?<!(?:" + pairs + "){16})x", "a" + repeated("jaic", 32) + 'x', false},
        {".*(?<!(?:" + pairs + "){16})x", "jaicx", true},
        // The engine is given each word boundary as a choice of two.
        {"a.(?<=." + repeated(R"(\B)", 80) + ")", "a-", true},
        {"a.(?<=." + repeated(R"(\b)", 80) + ")", "ab", true},
        {"a.(?<!." + repeated(R"(\B)", 80) + ")", "a-", false},
        {"a.(?<!." + repeated(R"(\B)", 80) + ")", "ab", true},
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The alarm ends a compilation that does not end in time.
    EXPECT_EXIT(
        {
            alarm(10);
            auto wrong = 0;
            for (auto const& row : rows) {
                if (Pattern(row.expression).matches(row.text) != row.matches) ++wrong;
            }
            std::exit(wrong);
        },
        testing::ExitedWithCode(0), "");
}

TEST(Pattern, ReadsInlineModesIntoTheOnePassWalk) {
    // The engine gives up on finding the groups of these, so only the walk decides them.
    struct Row {
        char const* expression;
        char const* refused;
    };
    Row const rows[] = {{"(?i)((((((((((((a|b))))))))))))*", "c"},
                        {"((((((((((((a|(?i:b)))))))))))))*", "A"},
                        {"(?-s)((((((((((((a|.))))))))))))*", "\n"}};
    test::LogCapture const log;
    auto const text = repeated("aB", 8192);
    for (auto const& row : rows) {
        test::runOnStack([&] {
            Pattern const pattern(row.expression);
            EXPECT_TRUE(pattern.matches(text)) << row.expression;
            EXPECT_FALSE(pattern.matches(text + row.refused)) << row.expression;
            EXPECT_FALSE(pattern.match(text)) << row.expression;
        });
    }
}

}  // namespace
}  // namespace zelk
