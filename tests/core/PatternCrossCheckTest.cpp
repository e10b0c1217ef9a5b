// Compares the matcher with the one that plug-ins' patterns were written for, over every escape of
// a letter or digit, bare, in a bracket and in a negated bracket, and over brackets whose parts
// the two engines might read apart, against every byte.

#include <locale>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <zelk/util/Latin9.h>

#include "core/Pattern.h"
#include "tests/support/FormerMatcher.h"
#include "tests/support/GermanLocale.h"

namespace zelk {
namespace {

std::vector<std::string> expressions() {
    std::vector<std::string> all;
    for (char c = 0; c >= 0; ++c) {
        if (!std::isalnum(c, std::locale::classic())) continue;
        auto const escape = std::string("\\") + c;
        // The former matcher reads outside its memory for a reference to a group that does not
        // exist, and for an empty quotation.
        if ((c < '1' || c > '9') && c != 'Q') all.push_back(escape);
        all.push_back('[' + escape + ']');
        all.push_back("[^" + escape + ']');
    }
    // Escapes of bytes, and brackets whose parts the two engines might read apart.
    static constexpr std::string_view kForms[] = {
        R"(\u0041)", R"(\u00e4)", R"([\u0041])", R"(\x41)", R"(\0)", R"(\012)", R"([\101])",
        R"(\cA)", R"([\cj])", R"(\e)", R"(\v)", R"([\v])", R"([\b])", R"(\12)", "[+-[:digit:]]",
        "[ -[:alpha:]]", R"([\d-z])", R"([a-\d])", R"([\w-])", "[]a]", "[^]a]", "[a-]", "[-a]",
        "[--/]", "[+--]", "[a-c-e]", "[^-a]", R"([\]-a])", R"([a-\]])", "[[:alpha:]-]",
        "[[:^digit:]]", "[[:blank:]]", "[[:newline:]]", "[[:Upper:]]", "[[:lower:]]", "[[:a]",
        "[[:a-z]", "[a-z[:digit:]]", "[^[:space:]a]", R"([\d\W])", "[!-~]", "[\x80-\xff]",
        "[\xff-\x01]", "[ä-ö]"_latin9, "[^a-z]", R"([\s\S])", "[:]",
        // Letters with their case in Latin-9, and a range across 0x80.
        "[Ä-Ö]"_latin9, "[à-þ]"_latin9, "(?i)ä"_latin9, "(?i:[Ä-Ü])x?"_latin9, "[^ÿ]"_latin9,
        R"([\x7f-\x81])", R"([\x81-\x7f])", R"(\w\B)", R"(\<\w\>)"};
    for (auto const form : kForms) {
        all.emplace_back(form);
    }
    return all;
}

struct Flags {
    Pattern::Case letterCase;
    std::locale locale;
    char const* name;
};

/// Compares the two matchers over every expression and byte, and refusals too.
void expectSameAnswers(std::vector<Flags> const& flags) {
    std::size_t answers = 0;
    std::size_t differing = 0;
    std::vector<std::string> differences;
    auto const differ = [&](std::size_t count, std::string what) {
        answers += count;
        differing += count;
        if (differences.size() < 10) differences.push_back(std::move(what));
    };
    for (auto const& expression : expressions()) {
        for (auto const& [letterCase, locale, name] : flags) {
            auto const former = test::FormerMatcher::compile(
                expression, letterCase == Pattern::Case::Ignored, locale);
            std::optional<Pattern> compiled;
            try {
                compiled.emplace(expression, letterCase, locale);
            } catch (std::runtime_error const&) {
                if (former) differ(256, fmt::format("{} ({}) refused", expression, name));
                continue;
            }
            if (!former) {
                differ(1, fmt::format("{} ({}) taken", expression, name));
                continue;
            }
            auto const& pattern = *compiled;
            for (int byte = 0; byte < 256; ++byte) {
                std::string const text(1, static_cast<char>(byte));
                auto const expected = former->match(text);
                auto const groups = pattern.match(text);
                auto const same = pattern.matches(text) == expected.has_value() &&
                                  groups.has_value() == expected.has_value() &&
                                  (!groups || std::vector<std::string>(groups->begin(),
                                                                       groups->end()) == *expected);
                ++answers;
                if (!same) differ(1, fmt::format("{} ({}) at {:#04x}", expression, name, byte));
            }
        }
    }
    EXPECT_EQ(differing, 0) << differing << " of " << answers << " answers differ, among them "
                            << fmt::format("{}", fmt::join(differences, "; "));
}

TEST(PatternCrossCheck, MatchesEveryByteAsTheFormerMatcherDid) {
    expectSameAnswers({
        {Pattern::Case::Sensitive, std::locale::classic(), "classic"},
        {Pattern::Case::Ignored, std::locale::classic(), "classic, case ignored"},
        {Pattern::Case::Sensitive, test::germanLocale(), "German"},
        {Pattern::Case::Ignored, test::germanLocale(), "German, case ignored"},
        {Pattern::Case::Sensitive, test::latin9Locale(), "Latin-9"},
        {Pattern::Case::Ignored, test::latin9Locale(), "Latin-9, case ignored"},
    });
}

/// The former matcher took the global locale of the moment, as field patterns still do.
TEST(PatternCrossCheck, MatchesEveryByteAsTheFormerMatcherDidUnderTheGlobalLocale) {
    test::GlobalLocale const global(test::latin9Locale());
    expectSameAnswers({
        {Pattern::Case::Sensitive, std::locale(), "global Latin-9"},
        {Pattern::Case::Ignored, std::locale(), "global Latin-9, case ignored"},
    });
}

TEST(PatternCrossCheck, ReadsGroupsQuotationsAndModifiersAsTheFormerMatcherDid) {
    struct Row {
        char const* expression;
        std::vector<std::string> texts;
    };
    Row const rows[] = {
        {"(?P<jahr>[0-9]{4})-(?P=jahr)", {"2011-2011", "2011-2012"}},
        {R"(\Qa.b\E+)", {"a.ba.b", "a.bb", "axb"}},
        {R"(a\Q+)", {"a+", "a"}},
        {"(?i:)b|c", {"B", "C", "c"}},
        {"x(?i:a)b", {"xAb", "xAB"}},
        {"(a(?i)b)c", {"aBc", "aBC"}},
        {"(?x) a b # c", {"ab", "a b", "abc"}},
        {"(?x)[ ]a", {" a", "a"}},
        {"a(?#b)c", {"ac", "abc"}},
        {"{2}", {"{2}", ""}},
        {"a{2}{3}", {"aa{3}", "aaaaaa"}},
        {"(?=a){2}", {"{2}"}},
        {"(?:^){2}|(?:(?!b)|$)+|(?:(?:(?!b))|$)+", {"{2}", "", "+"}},
        {"(a{0}){2}", {"{2}", ""}},
        {"x]}", {"x]}"}},
        {R"((a)|b\1)", {"b", "a"}},
        // A reference may be repeated where its group takes a byte.
        {R"((\d)\1{2})", {"111", "112"}},
        {R"((\d)(?!\1{2})\d*)", {"1123", "1112"}},
        // Each turn of an exact count may take no byte, and a later one set the group.
        {R"((a|){2}\1)", {"aa", "a", "aaa"}},
        {R"((a?){3}\1)", {"aa", "aaaa"}},
        {R"((\d?){2}-\1)", {"1-1", "-", "12-2"}},
        {R"(a($)?\1)", {"a"}},
        // A look-behind of a group once, or of one that occurs no time.
        {"a(?<=(a){1})b?", {"a", "ab"}},
        {"a(?<!(b){0})", {"a"}},
        {R"((?:a{0})|(?:\Q\E)b)", {"", "b"}},
        // A reference that every way to its group's end passes never matches.
        {R"((a\1|b\1)*)", {"", "a"}},
        {R"((a)\1|\1)", {"aa", ""}},
        {R"(a\12b)", {"a\nb"}},
        {R"(\u0041\x411)", {"AA1"}},
        {R"([\x41-\x43]\u0044)", {"BD", "bd"}},
        {"(a|ab)(c|bcd)(d*)", {"abcd"}},
        {R"(^a$\n^b$)", {"a\nb"}},
        {R"(a\Z)", {"a"}},
        // A group inside an atomic group or a look-around on a way that failed after it took no
        // part; one from an earlier turn of a repetition did.
        {R"((?>(a))b|\w+)", {"ac", "ab"}},
        {R"((?=(a))ab|\w+)", {"ac", "ab"}},
        {R"(a(?<=(a))b|\w+)", {"ac", "ab"}},
        {R"((?!(a)c)\w+|\w+)", {"ac", "ab"}},
        {R"((?=(?>(a))b)|\w+)", {"ac"}},
        {"(?:(?>(a)|b)c)*\\w*", {"ac", "acbc", "bcac"}},
        {R"((?>(a))*(b)\2|(?=(a))a(b)\4)", {"aabb", "abb", "ab"}},
    };
    for (auto const& [expression, texts] : rows) {
        for (auto const ignoreCase : {false, true}) {
            auto const former = test::FormerMatcher::compile(expression, ignoreCase, std::locale());
            if (!former) {
                ADD_FAILURE() << expression << " was refused before";
                continue;
            }
            Pattern const pattern(expression,
                                  ignoreCase ? Pattern::Case::Ignored : Pattern::Case::Sensitive);
            for (auto const& text : texts) {
                auto const groups = pattern.match(text);
                auto const expected = former->match(text);
                EXPECT_EQ(pattern.matches(text), expected.has_value()) << expression << " " << text;
                ASSERT_EQ(groups.has_value(), expected.has_value()) << expression << " " << text;
                if (groups) {
                    EXPECT_EQ(std::vector<std::string>(groups->begin(), groups->end()), *expected)
                        << expression << " " << text;
                }
            }
        }
    }
}

}  // namespace
}  // namespace zelk
