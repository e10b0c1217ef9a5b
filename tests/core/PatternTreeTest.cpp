// The parser's reading of a pattern, as a printed tree, for each rule of the former matcher's
// reading: one node a line, children indented, sets of bytes as their ranges.

#include <locale>
#include <string>
#include <string_view>

#include <boost/xpressive/regex_error.hpp>
#include <gtest/gtest.h>

#include "core/pattern/Former.h"
#include "core/pattern/Parser.h"

namespace zelk::pattern {
namespace {

namespace xp = boost::xpressive::regex_constants;

struct Row {
    char const* expression;
    bool ignoreCase;
    char const* tree;
};

TEST(PatternTree, ReadsEachFormAsTheFormerMatcherDid) {
    Row const rows[] = {
        // Signs, escapes and classes are sets of bytes; a letter with its case ignored is two.
        {"ab", false, "sequence\n  a\n  b\n"},
        {"a", true, "sequence\n  A a\n"},
        {R"(\x41\u0042\101\cA\e)", false, "sequence\n  A\n  B\n  A\n  0x01\n  0x1b\n"},
        {R"(\d\W)", false, "sequence\n  0-9\n  not 0-9 A-Z _ a-z\n"},
        {".", false, "sequence\n  any\n"},
        {"(?-s).", false, "sequence\n  not 0x0a\n"},
        // A bracket: `]` first is a sign, a `-` that ends no range too, and a range may end in `[`.
        {"[]a]", false, "sequence\n  ] a\n"},
        {"[a-c-]", false, "sequence\n  - a-c\n"},
        {"[^\n]", false, "sequence\n  not 0x0a\n"},
        {"[+-[:digit:]]", false, "sequence\n  + - 0-9\n"},
        // A quantifier follows only what may take a byte or marks a group; elsewhere `{` is a sign.
        {"a{2,3}?b*", false, "sequence\n  repeat 2,3 lazy\n    a\n  repeat 0,\n    b\n"},
        {"{2}a{0}", false, "sequence\n  {\n  2\n  }\n  repeat 0,0\n    a\n"},
        {"a{2}{3}", false, "sequence\n  repeat 2,2\n    a\n  {\n  3\n  }\n"},
        {"(?=a){2}", false, "sequence\n  look ahead\n    sequence\n      a\n  {\n  2\n  }\n"},
        {"(?:(?=a)(?!b))*a", false,
         "sequence\n  repeat 0,\n    sequence\n      look ahead\n        sequence\n          a\n"
         "      look ahead not\n        sequence\n          b\n  a\n"},
        {"a($)+", false,
         "sequence\n  a\n  repeat 1,\n    capture 1\n      sequence\n        line-end\n"},
        // A count beyond the engine's is its largest.
        {"a{4294967296}", false, "sequence\n  repeat 2147483647,2147483647\n    a\n"},
        // A reference to a group that has not ended matches nothing.
        {R"((a)\1\2)", false,
         "sequence\n  capture 1\n    sequence\n      a\n  reference 1\n  never\n"},
        {"(?P<n>a)(?P=n)", true,
         "sequence\n  capture 1\n    sequence\n      A a\n  reference 1 any case\n"},
        // Modes hold to the end of their group, and a group's own modes inside it.
        {"(?i:a)b", false, "sequence\n  sequence\n    A a\n  b\n"},
        {"(?i)a|b", false, "choice\n  sequence\n    A a\n  sequence\n    B b\n"},
        {"(?x) a # c", false, "sequence\n  a\n"},
        {"^$(?-m)^$", false,
         "sequence\n  line-begin\n  line-end\n  line-begin of text\n  line-end of text\n"},
        // A quotation is one part; an empty group is none.
        {R"(\Qa.\E+)", false, "sequence\n  repeat 1,\n    sequence\n      a\n      .\n"},
        {"(?:)a", false, "sequence\n  a\n"},
        {R"(\b\A\Z)", false, "sequence\n  word-boundary\n  text-begin\n  text-end\n"},
        {"(?>a)|(?<!b)", false,
         "choice\n  sequence\n    atomic\n      sequence\n        a\n  sequence\n    look behind "
         "not\n      sequence\n        b\n"},
    };
    for (auto const& [expression, ignoreCase, tree] : rows) {
        EXPECT_EQ(describe(parse(expression, ignoreCase, std::locale::classic()).root), tree)
            << expression;
    }
}

TEST(PatternTree, RefusesWhatTheFormerMatcherRefusedAndWhatItsEngineWouldDecideOtherwise) {
    struct Refused {
        std::string expression;
        xp::error_type kind;
    };
    Refused const rows[] = {
        {"(a", xp::error_paren},
        {"a)", xp::error_paren},
        {"(?:(?i))a", xp::error_paren},
        {"a**", xp::error_badrepeat},
        {"[a", xp::error_brack},
        {R"(\E)", xp::error_escape},
        {"[[:alfa:]]", xp::error_ctype},
        {R"([\x7f-\x81])", xp::error_range},
        {"a(?<=a+)", xp::error_badlookbehind},
        {R"(a(?<!\1))", xp::error_badlookbehind},
        {"a(?R)b|", xp::error_badbrace},
        // Refused as Xpressive refused them, though the engine would decide them otherwise too.
        {"(a|^){3}(?<=a+)", xp::error_badlookbehind},
        {R"((?>(a))\1()", xp::error_paren},
        {std::string(kMostNesting + 1, '(') + std::string(kMostNesting + 1, ')'),
         xp::error_complexity},
    };
    for (auto const& [expression, kind] : rows) {
        try {
            (void)parse(expression, false, std::locale::classic());
            ADD_FAILURE() << expression << " was taken";
        } catch (boost::xpressive::regex_error const& error) {
            EXPECT_EQ(error.code(), kind) << expression << ": " << error.what();
        }
    }
    auto const deepest = std::string(kMostNesting, '(') + std::string(kMostNesting, ')');
    EXPECT_NO_THROW((void)parse(deepest, false, std::locale::classic()));
}

TEST(PatternTree, IsReadWholeBeforeWhatTheEngineWouldDecideOtherwiseIsRefused) {
    struct Refused {
        char const* expression;
        xp::error_type kind;
    };
    Refused const rows[] = {
        {"(a|^){3}", xp::error_badrepeat},     {"(?:(?:a|^){2}){2}", xp::error_badrepeat},
        {R"((?>(a))b|\1)", xp::error_subreg},  {R"((?=x(?P<n>a))b|(?P=n))", xp::error_subreg},
        {R"((?:a(Z)?)+\1)", xp::error_subreg},
    };
    for (auto const& [expression, kind] : rows) {
        auto const tree = parse(expression, false, std::locale::classic());
        try {
            keepFormerMeaning(tree);
            ADD_FAILURE() << expression << " was taken";
        } catch (boost::xpressive::regex_error const& error) {
            EXPECT_EQ(error.code(), kind) << expression << ": " << error.what();
            EXPECT_TRUE(std::string_view(error.what()).ends_with(" is not supported"))
                << expression << ": " << error.what();
        }
    }
}

}  // namespace
}  // namespace zelk::pattern
