// The parser's reading of a pattern, as a printed tree, for each rule of the former matcher's
// reading: a node's children in braces behind it, sets of bytes as their ranges.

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
    char const* tree;
    bool ignoreCase = false;
};

/// The printed tree on one line: a node's children in braces behind it, apart by `; `.
std::string oneLine(std::string_view printed) {
    std::string line;
    std::size_t depth = 0;
    for (std::size_t at = 0; at < printed.size();) {
        auto const end = printed.find('\n', at);
        auto const indent = printed.find_first_not_of(' ', at);
        auto const level = (indent - at) / 2;
        if (level > depth) {
            line += '{';
        } else if (at != 0) {
            line.append(depth - level, '}').append("; ");
        }
        line.append(printed.substr(indent, end - indent));
        depth = level;
        at = end + 1;
    }
    return line.append(depth, '}');
}

TEST(PatternTree, ReadsEachFormAsTheFormerMatcherDid) {
    Row const rows[] = {
        // Signs, escapes and classes are sets of bytes; a letter with its case ignored is two.
        {"ab", "sequence{a; b}"},
        {"a", "sequence{A a}", true},
        {R"(\x41\u0042\101\cA\e)", "sequence{A; B; A; 0x01; 0x1b}"},
        {R"(\d\W)", "sequence{0-9; not 0-9 A-Z _ a-z}"},
        {".", "sequence{any}"},
        {"(?-s).", "sequence{not 0x0a}"},
        // A bracket: `]` first is a sign, a `-` that ends no range too, and a range may end in `[`.
        {"[]a]", "sequence{] a}"},
        {"[a-c-]", "sequence{- a-c}"},
        {"[^\n]", "sequence{not 0x0a}"},
        {"[+-[:digit:]]", "sequence{+ - 0-9}"},
        // A quantifier follows only what may take a byte or marks a group; elsewhere `{` is a sign.
        {"a{2,3}?b*", "sequence{repeat 2,3 lazy{a}; repeat 0,{b}}"},
        {"{2}a{0}", "sequence{{; 2; }; repeat 0,0{a}}"},
        {"a{2}{3}", "sequence{repeat 2,2{a}; {; 3; }}"},
        {"a{2,2}", "sequence{repeat 2,2{a}}"},
        {"(?=a){2}", "sequence{look ahead{sequence{a}}; {; 2; }}"},
        {"(?:(?=a)(?!b))*a",
         "sequence{repeat 0,{sequence{look ahead{sequence{a}}; look ahead not{sequence{b}}}}; a}"},
        {"a($)+", "sequence{a; repeat 1,{capture 1{sequence{line-end}}}}"},
        // A count beyond the engine's is its largest.
        {"a{4294967296}", "sequence{repeat 2147483647,2147483647{a}}"},
        // A reference to a group that has not ended matches nothing.
        {R"((a)\1\2)", "sequence{capture 1{sequence{a}}; reference 1; never}"},
        {"(?P<n>a)(?P=n)", "sequence{capture 1{sequence{A a}}; reference 1 any case}", true},
        // Modes hold to the end of their group, and a group's own modes inside it.
        {"(?i:a)b", "sequence{sequence{A a}; b}"},
        {"(?i)a|b", "choice{sequence{A a}; sequence{B b}}"},
        {"(?x) a # c", "sequence{a}"},
        {"(?x)a\tb\n\vc", "sequence{a; b; c}"},
        {"^$(?-m)^$", "sequence{line-begin; line-end; line-begin of text; line-end of text}"},
        // A quotation is one part; an empty group is none.
        {R"(\Qa.\E+)", "sequence{repeat 1,{sequence{a; .}}}"},
        {"(?:)a", "sequence{a}"},
        {R"(\b\A\Z)", "sequence{word-boundary; text-begin; text-end}"},
        {"(?>a)|(?<!b)",
         "choice{sequence{atomic{sequence{a}}}; sequence{look behind not{sequence{b}}}}"},
    };
    for (auto const& [expression, tree, ignoreCase] : rows) {
        EXPECT_EQ(oneLine(describe(parse(expression, ignoreCase, std::locale::classic()).root)),
                  tree)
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
        {"[]]", xp::error_brack},
        {"a{2x", xp::error_brace},
        {"(?:(?=a))*a", xp::error_badrepeat},
        {"a(?<=a|bc)", xp::error_badlookbehind},
        // A group of parts that occur no time, or that take no byte, ends Xpressive's sequence or
        // takes no quantifier, and it knew no width for more turns of a group.
        {"(?:a{0})b", xp::error_paren},
        {R"((?:|\Q\E)+?)", xp::error_badrepeat},
        {R"((?:\Q\E\Q\E)+)", xp::error_badrepeat},
        {"Z(?<!(){2})", xp::error_badlookbehind},
        // A rule's name that is missing, ends the pattern, or that neither `)` nor `=` follows,
        // ended Xpressive's reading of the group.
        {"(?$)", xp::error_paren},
        {"(?$a", xp::error_paren},
        {"(?$a-)", xp::error_paren},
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
