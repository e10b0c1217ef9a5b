// Input: the shape of a pattern, then texts. Each byte of the shape picks a part of the pattern:
// atoms, brackets built from parts, groups, choices and quantifiers, and now and then a part that
// only the backtracking matcher takes. The texts' bytes stand for a few signs, NUL among them.
// Every prefix of each text must get the same answer from `matches` as from `match`, which
// backtracks, unless that gave up or would take too long; both match on a thread with a small
// stack. Where the former matcher, Xpressive, takes the pattern, it is refused only as a construct
// that is not supported, and both must answer as it did for the shorter texts, references before
// their group and behind empty turns among them; it matches on a thread with a large stack, since
// it recurses. Patterns are read in the classic locale, a German one, or a Latin-9 one with the
// case of its letters set as the global locale.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <zelk/util/Latin9.h>

#include "core/Pattern.h"
#include "fuzz/Fuzz.h"
#include "tests/support/FormerMatcher.h"
#include "tests/support/GermanLocale.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SmallStack.h"

namespace zelk::fuzz {
namespace {

/// Longer texts only make the backtracking matcher slower.
constexpr std::size_t kLongestText = 48;
/// The backtracking matcher gives up at a bound of steps that grows with the square of the written
/// pattern; under the sanitizers it takes three seconds for 17,000,000 steps. Texts on which it
/// may take more are not asked, and where it is slow on each text, the texts after a few seconds
/// of its time are not either: a pattern decided only at its bound is slow, not wrong.
constexpr std::size_t kMostSteps = 10'000'000;
constexpr auto kMatcherTime = std::chrono::seconds(3);
constexpr int kDeepest = 5;
/// The former matcher backtracks without bound, for as long as 2.5 s on `(a?)*?` and 24 bytes, and
/// 42 s on seven bytes when more repetitions nest; so it only answers for short texts and few
/// repetitions.
constexpr std::size_t kLongestFormerText = 10;
constexpr std::size_t kMostFormerRepeats = 4;
/// A repetition in another, as in `()(a*|a|)+`, took it 200 s on ten bytes.
constexpr std::size_t kLongestNestedFormerText = 5;
/// The most ways through the alternatives of a choice, one for each byte, that it is asked to try
/// where one repetition holds another.
constexpr std::size_t kMostFormerWays = 4096;
/// Where repetitions nest deeper, it is asked about one byte: it took six seconds under the
/// sanitizers for two bytes of `|([[:upper:]0-9]||(?>)|([[:upper:]0-9]|([[:upper:]0-9]*)*)*)*`.
/// Where the turns that a repetition must take have more ways than the most, as in
/// `(((())|||||||||||||||||||||||||$)[\t-\r -Z]|||||){3}`, only about the empty text: that took it
/// eight seconds on one byte.
constexpr int kDeepestFormerRepetitions = 2;
/// The former matcher recurses for each repetition.
constexpr std::size_t kLargeStack = std::size_t{64} << 20;

constexpr std::string_view kAtoms[] = {
    "a", "b", "A", "9", "-", " ", "ä"_latin9, ".", R"(\.)", R"(\-)", R"(\*)", R"(\d)", R"(\D)",
    R"(\w)", R"(\W)", R"(\s)", R"(\S)", R"(\n)", R"(\t)", "[a-c]", "[^a]", "[[:alpha:]]",
    "[[:upper:]0-9]", R"([\d.])", R"([\n\0])", R"([^\w])", R"([\]a])", "[a-]", "[^[:space:]b]",
    "[Ä-ä]"_latin9, "(?i)", "(?-i)", "(?s)", "(?-s)", "(?x)", R"(\x41)", "{", "}", "]",
    // Only the backtracking matcher takes these.
    "^", "$", R"(\b)", R"(\B)", R"(\<)", R"(\>)", "(?=a)", "(?!b)", "(?<=a)", "(?<!b)", R"(\1)",
    R"(\2)"};

/// The parts of a bracket: signs, escapes and classes, each of which may begin or end a range.
constexpr std::string_view kBracketParts[] = {
    "a",         "c",         "z",         "A",     "9",     " ",        "!",
    "+",         "-",         "^",         "[",     ":",     "ä"_latin9, "Ä"_latin9,
    R"(\])",     R"(\-)",     R"(\\)",     R"(\d)", R"(\D)", R"(\w)",    R"(\W)",
    R"(\s)",     R"(\n)",     R"(\t)",     R"(\b)", R"(\0)", R"(\x41)",  "[:alpha:]",
    "[:digit:]", "[:upper:]", "[:space:]", "[:t:]", "[.a.]"};

constexpr std::string_view kGroups[] = {
    "(", "(", "(?:", "(?:", "(?i:", "(?-i:", "(?s:", "(?>", "(?<=", "(?<!"};

constexpr std::string_view kQuantifiers[] = {"", "", "", "", "*", "+", "?", "{2}", "{1,3}", "{2,}",
                                             "{0}", "{0,1}", "*?", "+?", "??", "{1,2}?",
                                             // Only the backtracking matcher takes these.
                                             "*+", "++", "{,2}", "{1,2", "**",
                                             // Exact counts that a reference may follow.
                                             "{3}", "{2}?"};

/// Reads choices from the shape's bytes; behind their end, every choice ends what it is in.
class Shape {
public:
    explicit Shape(std::string_view bytes) : bytes_(bytes) {}

    std::string choice(int depth) {
        auto pattern = sequence(depth);
        while (next() % 5 == 1) pattern += '|' + sequence(depth);
        return pattern;
    }

private:
    std::string sequence(int depth) {
        std::string pattern;
        for (auto pick = next(); pick % 6 != 0; pick = next()) {
            if (pick % 6 == 1 && depth < kDeepest) {
                std::string_view const opening = kGroups[next() % std::size(kGroups)];
                pattern += std::string(opening) + choice(depth + 1) + ')';
            } else if (pick % 6 == 2) {
                pattern += bracket();
            } else {
                std::string_view const atom = kAtoms[next() % std::size(kAtoms)];
                pattern += atom;
            }
            pattern += kQuantifiers[next() % std::size(kQuantifiers)];
        }
        return pattern;
    }

    /// Negated or not, with `]` or `-` first or neither, then parts and ranges of them, and `-`
    /// last or not.
    std::string bracket() {
        auto const form = next();
        std::string pattern = form % 2 == 0 ? "[" : "[^";
        if (form % 3 == 1) pattern += ']';
        if (form % 3 == 2) pattern += '-';
        for (auto parts = next() % 4 + 1; parts > 0; --parts) {
            pattern += kBracketParts[next() % std::size(kBracketParts)];
            if (auto const end = next(); end % 3 == 0) {
                pattern += '-';
                pattern += kBracketParts[end / 3 % std::size(kBracketParts)];
            }
        }
        if (form % 5 == 0) pattern += '-';
        return pattern + ']';
    }

    std::uint8_t next() {
        if (bytes_.empty()) return 0;
        auto const byte = static_cast<std::uint8_t>(bytes_.front());
        bytes_.remove_prefix(1);
        return byte;
    }

    std::string_view bytes_;
};

/// The text whose signs the bytes stand for.
std::string spelt(std::string_view bytes) {
    static constexpr std::string_view kSigns = "aabAB9 .-_\n\tä*+[]:"_latin9;
    std::string text;
    for (char const byte : bytes.substr(0, kLongestText)) {
        auto const sign = static_cast<unsigned char>(byte) % (kSigns.size() + 1);
        text += sign < kSigns.size() ? kSigns[sign] : '\0';
    }
    return text;
}

/// Whether the text holds a number of ten digits or more.
bool hasLongNumber(std::string_view text) {
    std::size_t digits = 0;
    for (char const c : text) {
        digits = c >= '0' && c <= '9' ? digits + 1 : 0;
        if (digits == 10) return true;
    }
    return false;
}

/// Whether the expression clears a flag of the former matcher: `(?-`, or `(?s` and `(?m`, which
/// clear the flags that keep `.` from a line feed and `^` at the start.
bool turnsModeOff(std::string_view expression) {
    for (auto at = expression.find("(?"); at != std::string_view::npos;
         at = expression.find("(?", at + 1)) {
        auto const end = expression.find_first_not_of("imsx-", at + 2);
        auto const letters =
            expression.substr(at + 2, end == std::string_view::npos ? end : end - at - 2);
        if (letters.find_first_of("ms-") != std::string_view::npos) return true;
    }
    return false;
}

/// Whether the expression opens with a group of modes, as `(?i:a)b`, whose modes the former matcher
/// let hold on to the end of the pattern, a fault that the matcher mends.
bool opensWithModes(std::string_view expression) {
    if (!expression.starts_with("(?")) return false;
    auto const end = expression.find_first_not_of("imsx-", 2);
    return end > 2 && end != std::string_view::npos && expression[end] == ':';
}

/// How the former matcher's time grows with the text: whether a repetition holds another, as
/// `(a*)+` or `([a-c]?)+`, or a choice with an empty alternative, as `(a|)*`, and the most ways
/// that such a repetition may try for each byte: the product of the alternatives of its group and
/// of the groups inside, each doubled where it holds a repetition; the most ways through the turns
/// that such a repetition must take whatever the text, as in `(a||b){3}`; and how deep repetitions
/// nest. Brackets and escapes hold neither.
struct Nesting {
    bool repetitions = false;
    std::size_t ways = 1;
    std::size_t turnWays = 1;
    int depth = 0;
};

Nesting nestingOf(std::string_view expression) {
    struct Group {
        /// Whether it holds a repetition, and whether it or a group inside holds one or an empty
        /// alternative.
        bool repeats = false;
        bool slow = false;
        std::size_t alternatives = 1;
        /// The most ways of a group inside it, and how deep repetitions nest in it.
        std::size_t inner = 1;
        int depth = 0;
        /// Whether its alternative at hand holds anything yet.
        bool taken = false;
    };
    Nesting nesting;
    std::vector<Group> groups(1);
    auto const quantifiedAt = [&](std::size_t at) {
        return at + 1 < expression.size() &&
               std::string_view("*+?{").find(expression[at + 1]) != std::string_view::npos;
    };
    // The fewest turns of a count behind the place, as `{3}` or `{3,}`, up to 9,999; none for
    // another quantifier.
    auto const leastTurnsAt = [&](std::size_t at) -> std::size_t {
        if (at + 1 >= expression.size() || expression[at + 1] != '{') return 0;
        auto const rest = expression.substr(at + 2);
        auto const digits = rest.substr(0, std::min(rest.find_first_not_of("0123456789"), 4UL));
        return digits.empty() ? 0 : std::stoul(std::string(digits));
    };
    // An atom that ends at the place, and its quantifier.
    auto const atom = [&](std::size_t at) {
        groups.back().taken = true;
        if (!quantifiedAt(at)) return;
        groups.back().repeats = groups.back().slow = true;
        groups.back().depth = std::max(groups.back().depth, 1);
    };
    auto inBracket = false;
    for (std::size_t at = 0; at < expression.size(); ++at) {
        auto const c = expression[at];
        if (c == '\\') {
            atom(++at);
        } else if (inBracket) {
            inBracket = c != ']';
            if (!inBracket) atom(at);
        } else if (c == '[') {
            inBracket = true;
        } else if (c == '(') {
            // The kind of a group is none of its content; a group of modes, as `(?i)`, is none
            // at all.
            auto const kind = expression.substr(at + 1).starts_with('?')
                                  ? expression.find_first_of(":=!>)", at + 2)
                                  : std::string_view::npos;
            if (kind != std::string_view::npos && expression[kind] == ')') {
                at = kind;
                continue;
            }
            groups.emplace_back();
            if (kind != std::string_view::npos) at = kind;
        } else if (c == '|') {
            auto& group = groups.back();
            group.slow = group.slow || !group.taken;
            ++group.alternatives;
            group.taken = false;
        } else if (c == ')' && groups.size() > 1) {
            auto group = groups.back();
            groups.pop_back();
            group.slow = group.slow || !group.taken;
            auto const ways = group.alternatives * group.inner * (group.repeats ? 2 : 1);
            if (group.slow && quantifiedAt(at)) {
                nesting.repetitions = true;
                nesting.ways = std::max(nesting.ways, ways);
                std::size_t turnWays = 1;
                for (auto turns = leastTurnsAt(at); turns > 0 && turnWays <= kMostFormerWays;
                     --turns) {
                    turnWays *= ways;
                }
                nesting.turnWays = std::max(nesting.turnWays, turnWays);
            }
            auto const depth = group.depth + (quantifiedAt(at) ? 1 : 0);
            nesting.depth = std::max(nesting.depth, depth);
            auto& outer = groups.back();
            outer.inner = std::max(outer.inner, ways);
            outer.depth = std::max(outer.depth, depth);
            outer.repeats = outer.repeats || quantifiedAt(at);
            outer.slow = outer.slow || group.slow || quantifiedAt(at);
            outer.taken = true;
        } else if (c == '{') {
            // A count, or a sign.
            auto const end = expression.find('}', at);
            auto const count =
                expression.substr(at + 1, end == std::string_view::npos ? 0 : end - at - 1);
            if (!count.empty() &&
                count.find_first_not_of("0123456789,") == std::string_view::npos) {
                at = end;
            } else {
                atom(at);
            }
        } else if (c != '*' && c != '+' && c != '?') {
            atom(at);
        }
    }
    return nesting;
}

/// The longest text to ask the former matcher about. Where one repetition holds another, it may
/// try each way at each byte, as on `a{1,3}|\B(([-\t-z!-z]?|||||||))+ `, which took it a second on
/// six bytes and seven on seven, or `(9?(a(\D{2,}|)|||||||||||||){2,}||||||||||){2,}` which did not
/// end in a minute on two.
std::size_t longestFormerText(std::string_view expression) {
    auto const nesting = nestingOf(expression);
    if (!nesting.repetitions) return kLongestFormerText;
    if (nesting.turnWays > kMostFormerWays) return 0;
    if (nesting.depth > kDeepestFormerRepetitions) return 1;
    std::size_t longest = 0;
    for (auto ways = nesting.ways; longest < kLongestNestedFormerText && ways <= kMostFormerWays;
         ways *= nesting.ways) {
        ++longest;
    }
    return std::max<std::size_t>(longest, 1);
}

/// Whether the former matcher can be asked about the expression. It overflows on a number of ten
/// digits, and turns a mode off with a value outside its type, which the sanitizer stops.
bool formerCanAnswer(std::string_view expression) {
    std::size_t repeats = 0;
    for (std::size_t at = 0; at < expression.size(); ++at) {
        auto const c = expression[at];
        if (c == '*' || c == '+' || c == '{' ||
            (c == '?' && (at == 0 || expression[at - 1] != '('))) {
            ++repeats;
        }
    }
    return repeats <= kMostFormerRepeats && !turnsModeOff(expression) &&
           !hasLongNumber(expression) && !opensWithModes(expression);
}

}  // namespace

void run(Input input) {
    auto const shape = input.text();
    auto const letterCase =
        shape.size() % 2 == 0 ? Pattern::Case::Sensitive : Pattern::Case::Ignored;
    // Field patterns take the host's global locale, as the former matcher did.
    std::optional<test::GlobalLocale> global;
    if (shape.size() % 5 == 0) global.emplace(test::latin9Locale());
    auto const locale = global                  ? std::locale()
                        : shape.size() % 3 == 0 ? test::germanLocale()
                                                : std::locale::classic();
    Shape reader(shape);
    auto const expression = reader.choice(0);
    std::optional<Pattern> pattern;
    std::string refusal;
    try {
        pattern.emplace(expression, letterCase, locale);
    } catch (std::runtime_error const& error) {
        refusal = error.what();
    }
    auto const former =
        formerCanAnswer(expression)
            ? test::FormerMatcher::compile(expression, letterCase == Pattern::Case::Ignored, locale)
            : std::nullopt;
    // Only a construct whose meaning cannot be kept is refused where the former matcher took it.
    require(pattern || !former || refusal.ends_with(" is not supported"),
            "the pattern is taken where the former matcher took it");
    if (!pattern) return;

    std::vector<std::string> texts;
    while (!input.empty()) {
        auto const text = spelt(input.text());
        for (std::size_t length = 0; length <= text.size(); ++length) {
            texts.push_back(text.substr(0, length));
        }
    }
    // Which of the shorter ones the former matcher matched. Where a repetition may be left empty
    // it may find other groups, but never another set of texts.
    std::vector<std::optional<bool>> formerly(texts.size());
    if (former) {
        auto const longest = longestFormerText(expression);
        test::runOnStack(
            [&] {
                for (std::size_t index = 0; index < texts.size(); ++index) {
                    if (texts[index].size() > longest) continue;
                    formerly[index] = former->match(texts[index]).has_value();
                }
            },
            kLargeStack);
    }
    test::runOnStack([&] {
        test::LogCapture const log("warn");
        auto const start = std::chrono::steady_clock::now();
        for (std::size_t index = 0; index < texts.size(); ++index) {
            auto const& text = texts[index];
            if (pattern->mostSteps(text.size()) > kMostSteps) continue;
            if (std::chrono::steady_clock::now() - start > kMatcherTime) return;
            auto const groups = pattern->match(text);
            if (!log.lines(logger::Level::Warn).empty()) return;
            require(pattern->matches(text) == groups.has_value(),
                    "the pattern matches a text as the backtracking matcher does");
            if (!formerly[index]) continue;
            require(groups.has_value() == *formerly[index],
                    "the pattern matches a text as the former matcher did");
        }
    });
}

}  // namespace zelk::fuzz
