#include "core/Pattern.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <exception>
#include <locale>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/regex.hpp>
#include <boost/throw_exception.hpp>
#include <boost/xpressive/regex_error.hpp>

#include <zelk/util/Text.h>

#include "core/BasisLogger.h"

namespace zelk {
namespace {

namespace re = boost::regex_constants;
namespace xp = boost::xpressive::regex_constants;

thread_local bool workspaceDestroyed = false;

/// Setting up a match object costs more than most matches, so each thread keeps one.
struct Workspace {
    ~Workspace() { workspaceDestroyed = true; }

    boost::cmatch results;
};

/// Callers and plug-ins catch the error type that the library has always thrown for a malformed
/// expression, so the engine's own is thrown as that one.
[[noreturn]] void throwMalformed(boost::regex_error const& error) {
    static constexpr std::pair<re::error_type, xp::error_type> kKinds[] = {
        {re::error_collate, xp::error_collate},     {re::error_ctype, xp::error_ctype},
        {re::error_escape, xp::error_escape},       {re::error_backref, xp::error_subreg},
        {re::error_brack, xp::error_brack},         {re::error_paren, xp::error_paren},
        {re::error_brace, xp::error_brace},         {re::error_badbrace, xp::error_badbrace},
        {re::error_range, xp::error_range},         {re::error_space, xp::error_space},
        {re::error_badrepeat, xp::error_badrepeat}, {re::error_complexity, xp::error_complexity},
        {re::error_stack, xp::error_stack},
    };
    auto kind = xp::error_badarg;
    for (auto const& [own, reported] : kKinds) {
        if (error.code() == own) kind = reported;
    }
    boost::throw_exception(boost::xpressive::regex_error(kind, error.what()));
}

/// Whether the expression matches the whole text; a text that the engine cannot decide within its
/// bounds does not match.
bool matchWhole(boost::regex const& regex, std::string_view expression, std::string_view text,
                boost::cmatch& results) {
    try {
        return boost::regex_match(text.data(), text.data() + text.size(), results, regex);
    } catch (std::runtime_error const&) {
        // The engine keeps its backtracking on the heap and gives up at a fixed bound of memory and
        // of steps. The value may hold what the log must not show.
        kBasisLog.warn("Pattern: Das Muster {} ist zu aufwendig, der Wert wird abgelehnt.",
                       expression);
        return false;
    }
}

constexpr std::size_t kBytes = 256;

/// A set of bytes, each at the index of its value.
using ByteSet = std::bitset<kBytes>;

/// Beyond these an expression is left to the engine, since its walk would take too long to build.
constexpr std::size_t kMostPositions = 256;
constexpr std::size_t kMostSteps = 1 << 16;
constexpr std::uint32_t kMostCount = 1000;
constexpr int kMostDepth = 32;

/// Beyond these a walk goes through sets of positions, since its table would grow too large.
constexpr std::size_t kMostStates = 4096;
constexpr std::size_t kMostCells = 1 << 18;

/// The most sets of bytes and walks that the process keeps for later patterns.
constexpr std::size_t kMostAtoms = 4096;
constexpr std::size_t kMostWalks = 64;

/// Bit i stands for position i; the last bit says that the text may end here.
using Positions = std::bitset<kMostPositions + 1>;
constexpr std::size_t kMayEnd = kMostPositions;

[[nodiscard]] bool isOneOf(char c, std::string_view signs) {
    return signs.find(c) != std::string_view::npos;
}

[[nodiscard]] std::optional<unsigned> hexDigit(char c) {
    if (zelkutil::isDigit(c)) return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
    return std::nullopt;
}

/// Whether the text begins with a byte written in hexadecimal, `\x` and two digits.
[[nodiscard]] bool isByte(std::string_view text) {
    return text.size() >= 4 && text.starts_with("\\x") && hexDigit(text[2]) && hexDigit(text[3]);
}

/// Thrown while an expression is read into a walk, when it has a part that the walk cannot take.
struct Unsupported {};

/// The bytes that the engine matches with the atom, which it compiles alone with the flags and
/// locale of the whole expression, so that classes, letter case and locale are its own.
ByteSet askEngine(std::string const& atom, boost::regex::flag_type flags,
                  std::locale const& locale) {
    ByteSet bytes;
    try {
        boost::regex regex;
        regex.imbue(locale);
        regex.assign(atom, flags);
        if (boost::regex_match("", regex)) throw Unsupported{};
        for (std::size_t byte = 0; byte < kBytes; ++byte) {
            auto const c = static_cast<char>(byte);
            bytes[byte] = boost::regex_match(&c, &c + 1, regex);
        }
    } catch (std::exception const&) {
        throw Unsupported{};
    }
    return bytes;
}

/// What `make` answers for the text, remembered for named locales: patterns are made for each
/// check in places, and few recur. A locale without a name may be any, so its answers are made each
/// time. At most `most` answers of a kind are kept.
template <typename Answer>
Answer remembered(std::string_view text, boost::regex::flag_type flags, std::locale const& locale,
                  std::size_t most, auto const& make) {
    auto const name = locale.name();
    if (name == "*") return make();

    using Key = std::tuple<std::string, boost::regex::flag_type, std::string>;
    static std::mutex mutex;
    static std::map<Key, Answer> answers;
    Key key{std::string(text), flags, name};
    {
        std::scoped_lock const lock(mutex);
        if (auto const found = answers.find(key); found != answers.end()) return found->second;
    }
    auto answer = make();
    std::scoped_lock const lock(mutex);
    if (answers.size() < most) answers.emplace(std::move(key), answer);
    return answer;
}

/// Plug-ins' patterns were written for Xpressive in ECMAScript mode, and mean what it read in them.
/// The engine reads some forms otherwise: `\v` as any vertical space, `\u0041` as classes and
/// digits, `\l` as a class, `[+-[:digit:]]` as a range up to `[`, and it refuses `\k`, `[\d-z]`
/// and references to groups that do not exist. So an expression is read as Xpressive read it and
/// written for the engine with that meaning: each escaped sign as itself, each bracket and class
/// as the bytes that Xpressive took from it under the locale and letter case, and each reference
/// as one to a group that has ended, or as nothing that matches. What Xpressive refused is refused,
/// as the error type that it threw.
class Translation {
public:
    Translation(std::string_view expression, bool ignoreCase, std::locale const& locale)
        : rest_(expression),
          ctype_(std::use_facet<std::ctype<char>>(locale)),
          scope_{.ignoreCase = ignoreCase} {}

    std::string text() && {
        while (!rest_.empty()) next();
        return std::move(text_);
    }

private:
    struct Scope {
        bool ignoreCase;
        bool spaced = false;
        bool dotAll = true;
    };

    /// The classes that Xpressive knows, by the names it looks up.
    enum CharClass : std::uint8_t {
        None,
        Alnum,
        Alpha,
        Blank,
        Cntrl,
        Digit,
        Graph,
        Lower,
        Newline,
        Print,
        Punct,
        Space,
        Upper,
        Word,
        Xdigit
    };

    [[noreturn]] static void refuse(xp::error_type kind, char const* why) {
        boost::throw_exception(boost::xpressive::regex_error(kind, why));
    }

    [[nodiscard]] bool peek(char c) const { return !rest_.empty() && rest_.front() == c; }

    bool take(char c) {
        if (!peek(c)) return false;
        rest_.remove_prefix(1);
        return true;
    }

    char takeAny(xp::error_type kind) {
        if (rest_.empty()) refuse(kind, "unexpected end of pattern found");
        auto const c = rest_.front();
        rest_.remove_prefix(1);
        return c;
    }

    /// In the spaced form, blanks and comments between parts mean nothing.
    void skipSpace() {
        if (!scope_.spaced) return;
        while (!rest_.empty()) {
            if (take('#')) {
                while (!rest_.empty() && takeAny(xp::error_escape) != '\n') {
                }
            } else if (ctype_.is(std::ctype_base::space, rest_.front())) {
                rest_.remove_prefix(1);
            } else {
                return;
            }
        }
    }

    void next() {
        skipSpace();
        if (rest_.empty()) return;
        auto const c = rest_.front();
        if (isOneOf(c, "*+?") || (c == '{' && quantifiable_)) {
            if (!quantifiable_) refuse(xp::error_badrepeat, "quantifier not expected");
            quantifier();
            return;
        }
        rest_.remove_prefix(1);
        quantifiable_ = true;
        if (c != ')' && c != '|') wideBefore_ = wide_;
        switch (c) {
        case '\\': escape(); break;
        case '[': bracket(); break;
        case '(': group(); break;
        case ')': close(); break;
        case '|': chosen_ = true; [[fallthrough]];
        case '^':
        case '$':
            text_ += c;
            quantifiable_ = false;
            break;
        case '.':
            if (scope_.dotAll) {
                text_ += '.';
            } else {
                set(~ByteSet().set('\n'), scope_.ignoreCase);
            }
            break;
        default: literal(c);
        }
        if (quantifiable_ && !isOneOf(c, "()")) wide_ = true;
    }

    void quantifier() {
        auto const c = takeAny(xp::error_brace);
        if (c != '{') {
            text_ += c;
        } else {
            skipSpace();
            auto const least = number();
            if (!least || rest_.empty()) refuse(xp::error_brace, "invalid quantifier");
            text_ += '{' + std::to_string(*least);
            if (take(',')) {
                skipSpace();
                auto const most = number();
                if (!peek('}')) refuse(xp::error_brace, "invalid quantifier");
                if (most && *most < *least)
                    refuse(xp::error_badbrace, "invalid quantification range");
                text_ += ',' + (most ? std::to_string(*most) : std::string());
            }
            if (!take('}')) refuse(xp::error_brace, "invalid quantifier");
            text_ += '}';
            // Xpressive drops an atom that may occur no time.
            if (text_.ends_with("{0}") || text_.ends_with("{0,0}")) wide_ = wideBefore_;
        }
        skipSpace();
        if (take('?')) text_ += '?';
        quantifiable_ = false;
    }

    /// A decimal number at the front, if one is there.
    std::optional<std::uint64_t> number() {
        auto const digits = std::min(rest_.find_first_not_of("0123456789"), rest_.size());
        if (digits == 0) return std::nullopt;
        std::uint64_t value = 0;
        for (char const digit : rest_.substr(0, digits)) {
            value = std::min<std::uint64_t>(value * 10 + static_cast<std::uint64_t>(digit - '0'),
                                            INT32_MAX);
        }
        rest_.remove_prefix(digits);
        return value;
    }

    /// What a group's `)` must restore.
    struct Open {
        Scope outer;
        bool outerWide;
        bool outerLooks;
        bool outerChosen;
        /// Whether a quantifier may follow the group if it is wide; not after a look-around.
        bool quantifiable = true;
        /// An atomic group is, and so is a group that marks one.
        bool alwaysWide = false;
        std::uint64_t group = 0;
    };

    void group() {
        skipSpace();
        auto inner = scope_;
        auto const start = text_.size();
        Open open{
            .outer = scope_, .outerWide = wide_, .outerLooks = looks_, .outerChosen = chosen_};
        auto noMark = false;
        if (!take('?')) {
            open.group = ++groups_;
            open.alwaysWide = true;
            text_ += '(';
        } else {
            skipSpace();
            auto const kind = takeAny(xp::error_paren);
            if (kind == ':') {
                text_ += "(?:";
                noMark = true;
            } else if (kind == '>') {
                text_ += "(?>";
                open.alwaysWide = true;
            } else if (kind == '=' || kind == '!') {
                text_ += std::string("(?") + kind;
                open.quantifiable = false;
            } else if (kind == '<') {
                skipSpace();
                auto const look = takeAny(xp::error_paren);
                if (look != '=' && look != '!')
                    refuse(xp::error_badbrace, "unrecognized extension");
                text_ += std::string("(?<") + look;
                open.quantifiable = false;
            } else if (kind == '#') {
                comment();
                return;
            } else if (kind == 'R') {
                skipSpace();
                if (!take(')')) refuse(xp::error_paren, "mismatched parenthesis");
                text_ += "(?R)";
                wide_ = true;
                return;
            } else if (kind == 'P') {
                named(open);
                return;
            } else if (isOneOf(kind, "imsx-")) {
                rest_ = std::string_view(rest_.data() - 1, rest_.size() + 1);
                noMark = true;
                if (!modifiers(inner)) return;
            } else {
                refuse(xp::error_badbrace, "unrecognized extension");
            }
        }
        quantifiable_ = false;
        skipSpace();
        if (noMark && peek(')')) {
            // Xpressive reads an empty group as nothing, and its letters hold on.
            rest_.remove_prefix(1);
            text_.resize(start);
            written(inner);
            return;
        }
        modifiers_.clear();
        scope_ = inner;
        enter(open);
    }

    /// What the group holds is read afresh, and its `)` restores what stood before it.
    void enter(Open const& open) {
        opens_.push_back(open);
        wide_ = false;
        looks_ = false;
        chosen_ = false;
    }

    /// Reads the letters of `(?imsx-imsx)` or `(?imsx-imsx:`; false when they end the group.
    bool modifiers(Scope& inner) {
        std::string on;
        std::string off;
        auto set = true;
        for (;;) {
            auto const c = takeAny(xp::error_paren);
            if (c == ':' || c == ')') {
                // The engine reads a letter that keeps the case as it was as one that changes it.
                if (inner.ignoreCase != scope_.ignoreCase) (inner.ignoreCase ? on : off) += 'i';
                modifiers_ = on;
                if (!off.empty()) modifiers_.append("-").append(off);
                if (c == ':') {
                    text_ += "(?" + modifiers_ + ':';
                    return true;
                }
                written(inner);
                return false;
            }
            if (c == '-') {
                if (!set) refuse(xp::error_paren, "unknown pattern modifier");
                set = false;
            } else if (c == 'i') {
                inner.ignoreCase = set;
            } else if (c == 'x') {
                inner.spaced = set;
            } else if (c == 's') {
                inner.dotAll = set;
            } else if (c == 'm') {
                (set ? on : off) += c;
            } else {
                refuse(xp::error_paren, "unknown pattern modifier");
            }
        }
    }

    /// The letters hold to the end of the group around them.
    void written(Scope const& inner) {
        scope_ = inner;
        if (!modifiers_.empty()) text_ += "(?" + modifiers_ + ')';
        modifiers_.clear();
        quantifiable_ = false;
    }

    /// Xpressive repeats no group that takes no byte and marks no group, such as `(?:\b)`, unless
    /// a choice in it holds a look-around.
    void close() {
        text_ += ')';
        if (opens_.empty()) return;
        auto const& open = opens_.back();
        scope_ = open.outer;
        auto const wide = open.alwaysWide || (open.quantifiable && (wide_ || (looks_ && chosen_)));
        looks_ = open.outerLooks || !open.quantifiable || looks_;
        chosen_ = open.outerChosen;
        quantifiable_ = wide;
        wideBefore_ = open.outerWide;
        wide_ = open.outerWide || wide;
        if (open.group != 0) closed_.insert(open.group);
        opens_.pop_back();
    }

    void comment() {
        for (;;) {
            auto const c = takeAny(xp::error_paren);
            if (c == ')') break;
            if (c == '\\') takeAny(xp::error_escape);
        }
        quantifiable_ = false;
    }

    /// `(?P<name>` opens a group that the name stands for; `(?P=name)` refers to it.
    void named(Open open) {
        skipSpace();
        auto const kind = takeAny(xp::error_paren);
        if (kind != '<' && kind != '=') refuse(xp::error_badbrace, "unrecognized extension");
        skipSpace();
        std::string name;
        while (!rest_.empty() && ctype_.is(std::ctype_base::alnum, rest_.front())) {
            name += takeAny(xp::error_paren);
        }
        skipSpace();
        if (name.empty()) refuse(xp::error_paren, "incomplete extension");
        if (kind == '<') {
            if (!take('>')) refuse(xp::error_paren, "incomplete extension");
            if (names_.contains(name)) refuse(xp::error_badmark, "named mark already exists");
            open.group = ++groups_;
            open.alwaysWide = true;
            names_[name] = open.group;
            enter(open);
            text_ += '(';
            quantifiable_ = false;
            return;
        }
        skipSpace();
        if (!take(')')) refuse(xp::error_paren, "mismatched parenthesis");
        auto const found = names_.find(name);
        if (found == names_.end()) refuse(xp::error_badmark, "invalid named back-reference");
        reference(found->second);
        wide_ = true;
    }

    void reference(std::uint64_t group) {
        // Xpressive matches no reference to a group before the group has ended.
        text_ += closed_.contains(group) ? "\\g{" + std::to_string(group) + '}' : "(?!)";
    }

    void escape() {
        if (rest_.empty()) refuse(xp::error_escape, "incomplete escape sequence");
        auto const c = rest_.front();
        if (isOneOf(c, "AbBZ<>")) {
            rest_.remove_prefix(1);
            text_ += c == 'Z' ? "\\z" : std::string("\\") + c;
            quantifiable_ = false;
            return;
        }
        if (c == 'Q') {
            rest_.remove_prefix(1);
            quoted();
            return;
        }
        if (c == 'E')
            refuse(xp::error_escape, "found quote-meta end without corresponding quote-meta begin");
        if (c >= '1' && c <= '9') {
            auto const digits =
                rest_.substr(0, std::min(rest_.find_first_not_of("0123456789"), std::size_t{3}));
            std::uint64_t group = 0;
            for (char const digit : digits) {
                group = group * 10 + static_cast<std::uint64_t>(digit - '0');
            }
            // A number of two or three digits refers to a group only where there are that many.
            if (group < 10 || group <= groups_) {
                rest_.remove_prefix(digits.size());
                reference(group);
                return;
            }
        }
        if (auto const escaped = sign(); escaped.charClass != None) {
            // The engine's `\d`, `\s` and `\w`, and their negations, are the same classes.
            text_ += '\\';
            text_ += c;
        } else {
            literal(static_cast<char>(escaped.byte));
        }
    }

    /// `\Q` to `\E` or the end is one text.
    void quoted() {
        text_ += "(?:";
        while (!rest_.empty() && !rest_.starts_with("\\E")) {
            auto const c = takeAny(xp::error_escape);
            literal(c);
            if (c == '\\') literal(takeAny(xp::error_escape));
        }
        if (!rest_.empty()) rest_.remove_prefix(2);
        text_ += ')';
        quantifiable_ = true;
    }

    struct Sign {
        unsigned char byte = 0;
        CharClass charClass = None;
        bool negated = false;
    };

    /// The sign or class that an escape stands for, behind its backslash.
    Sign sign() {
        auto const c = takeAny(xp::error_escape);
        Sign sign;
        if (auto const charClass = classNamed(std::string(1, c)); charClass != None) {
            sign.charClass = charClass;
            sign.negated = ctype_.is(std::ctype_base::upper, c);
            return sign;
        }
        if (c >= '0' && c <= '7') {
            unsigned value = static_cast<unsigned>(c - '0');
            while (!rest_.empty() && rest_.front() >= '0' && rest_.front() <= '7' &&
                   value * 8 + static_cast<unsigned>(rest_.front() - '0') <= 0777) {
                value = value * 8 + static_cast<unsigned>(takeAny(xp::error_escape) - '0');
            }
            sign.byte = fits(value);
            return sign;
        }
        switch (c) {
        case 'a': sign.byte = '\a'; break;
        case 'e': sign.byte = 27; break;
        case 'f': sign.byte = '\f'; break;
        case 'n': sign.byte = '\n'; break;
        case 'r': sign.byte = '\r'; break;
        case 't': sign.byte = '\t'; break;
        case 'v': sign.byte = '\v'; break;
        case 'c': {
            auto const letter = takeAny(xp::error_escape);
            if (!zelkutil::isUpper(letter) && !zelkutil::isLower(letter)) {
                refuse(xp::error_escape,
                       "invalid escape control letter; must be one of a-z or A-Z");
            }
            sign.byte = static_cast<unsigned char>(letter % 32);
            break;
        }
        case 'x': sign.byte = fits(hexadecimal(0xff, 2)); break;
        case 'u': sign.byte = fits(hexadecimal(0xffff, 4)); break;
        default: sign.byte = static_cast<unsigned char>(c);
        }
        return sign;
    }

    unsigned hexadecimal(unsigned most, std::size_t digits) {
        unsigned value = 0;
        std::size_t read = 0;
        while (!rest_.empty() && hexDigit(rest_.front())) {
            auto const digit = *hexDigit(rest_.front());
            if (value * 16 + digit > most) break;
            value = value * 16 + digit;
            rest_.remove_prefix(1);
            ++read;
        }
        if (read != digits) refuse(xp::error_escape, "invalid hex or Unicode escape");
        return value;
    }

    static unsigned char fits(unsigned value) {
        if (value > 0xff)
            refuse(xp::error_escape, "character escape too large to fit in target character type");
        return static_cast<unsigned char>(value);
    }

    [[nodiscard]] CharClass classNamed(std::string name) const {
        static constexpr std::pair<std::string_view, CharClass> kNames[] = {
            {"alnum", Alnum},     {"alpha", Alpha}, {"blank", Blank}, {"cntrl", Cntrl},
            {"d", Digit},         {"digit", Digit}, {"graph", Graph}, {"lower", Lower},
            {"newline", Newline}, {"print", Print}, {"punct", Punct}, {"s", Space},
            {"space", Space},     {"upper", Upper}, {"w", Word},      {"xdigit", Xdigit}};
        for (int pass = 0; pass < 2; ++pass) {
            for (auto const& [known, charClass] : kNames) {
                if (known == name) return charClass;
            }
            ctype_.tolower(name.data(), name.data() + name.size());
        }
        return None;
    }

    /// The bytes of the class; with letters' case ignored, a class of either case takes both.
    [[nodiscard]] ByteSet ofClass(CharClass charClass, bool negated) const {
        using M = std::ctype_base;
        auto const ignoreCase = scope_.ignoreCase;
        ByteSet bytes;
        for (std::size_t byte = 0; byte < kBytes; ++byte) {
            auto const c = static_cast<char>(byte);
            auto const is = [&](M::mask mask) { return ctype_.is(mask, c); };
            bool in = false;
            switch (charClass) {
            case None: break;
            case Alnum: in = is(M::alnum); break;
            case Alpha: in = is(M::alpha); break;
            case Blank: in = c == ' ' || c == '\t'; break;
            case Cntrl: in = is(M::cntrl); break;
            case Digit: in = is(M::digit); break;
            case Graph: in = is(M::graph); break;
            case Lower: in = ignoreCase ? is(M::lower) || is(M::upper) : is(M::lower); break;
            case Newline: in = c == '\n' || c == '\r' || c == '\f'; break;
            case Print: in = is(M::print); break;
            case Punct: in = is(M::punct); break;
            case Space: in = is(M::space); break;
            case Upper: in = ignoreCase ? is(M::lower) || is(M::upper) : is(M::upper); break;
            case Word: in = is(M::alnum) || c == '_'; break;
            case Xdigit: in = is(M::xdigit); break;
            }
            bytes[byte] = in != negated;
        }
        return bytes;
    }

    [[nodiscard]] unsigned char folded(unsigned char byte) const {
        return static_cast<unsigned char>(ctype_.tolower(static_cast<char>(byte)));
    }

    static constexpr int kNoSign = -1;

    enum class Token : std::uint8_t {
        Invert,
        Hyphen,
        End,
        PosixBegin,
        PosixEnd,
        Backspace,
        Escape,
        Literal
    };

    /// The token of a bracket at the front of the text, and how much of it Xpressive
    /// passes when it reads the token.
    [[nodiscard]] static std::pair<Token, std::size_t> tokenOf(std::string_view text) {
        auto const second = text.size() > 1 ? text[1] : '\0';
        switch (text.front()) {
        case '^': return {Token::Invert, 1};
        case '-': return {Token::Hyphen, 1};
        case ']': return {Token::End, 1};
        case '[':
            if (text.size() > 1 && (second == '=' || second == '.')) {
                refuse(xp::error_collate, "collation sequences are not yet supported");
            }
            if (text.size() > 1 && second == ':') return {Token::PosixBegin, 2};
            return {Token::Literal, 0};
        case ':':
            if (text.size() > 1 && second == ']') return {Token::PosixEnd, 2};
            return {Token::Literal, 0};
        case '\\':
            if (text.size() > 1 && second == 'b') return {Token::Backspace, 2};
            return {Token::Escape, 1};
        default: return {Token::Literal, 0};
        }
    }

    /// A bracket as Xpressive reads it: `^` first negates, `]` first is a sign, a range
    /// ends in one sign, and a `-` that cannot make one is a sign. With letters' case ignored,
    /// signs stand for their lower case, classes as they are.
    void bracket() {
        auto const ignoreCase = scope_.ignoreCase;
        ByteSet signs;
        ByteSet classes;
        auto const add = [&](unsigned char byte) { signs.set(ignoreCase ? folded(byte) : byte); };
        if (rest_.empty()) refuse(xp::error_brack, "unexpected end of pattern found");
        auto const negated = take('^');
        if (take(']')) add(']');
        // The sign before, which may begin a range, or `kNoSign`.
        int previous = kNoSign;
        for (auto first = true;; first = false) {
            if (rest_.empty()) refuse(xp::error_brack, "unexpected end of pattern found");
            auto const [token, length] = tokenOf(rest_);
            if (token == Token::End && !first) {
                rest_.remove_prefix(1);
                break;
            }
            // Xpressive passes the token before it looks whether the pattern goes on.
            if (rest_.size() == length) refuse(xp::error_brack, "unexpected end of pattern found");
            if (token == Token::Hyphen && previous != kNoSign) {
                rest_.remove_prefix(1);
                if (auto const last = rangeEnd(); last != kNoSign) {
                    // Xpressive orders the signs as signed bytes, so that a range may go from
                    // 0xff to 0x01 but not from 0x7f to 0x80.
                    auto const signedOrder = [](int byte) { return (byte + 0x80) % 0x100; };
                    auto const from = signedOrder(previous);
                    auto const to = signedOrder(last);
                    if (from > to) refuse(xp::error_range, "invalid charset range");
                    for (auto c = from; c <= to; ++c) add(static_cast<unsigned char>(c + 0x80));
                } else {
                    add(static_cast<unsigned char>(previous));
                    add('-');
                }
                previous = kNoSign;
                continue;
            }
            if (previous != kNoSign) add(static_cast<unsigned char>(previous));
            previous = kNoSign;
            if (token == Token::Backspace) {
                rest_.remove_prefix(2);
                previous = '\b';
            } else if (token == Token::Escape) {
                rest_.remove_prefix(1);
                auto const escaped = sign();
                if (escaped.charClass == None) {
                    previous = escaped.byte;
                } else {
                    classes |= ofClass(escaped.charClass, escaped.negated);
                }
            } else if (token != Token::PosixBegin || !posixClass(classes)) {
                previous = static_cast<unsigned char>(rest_.front());
                rest_.remove_prefix(1);
            }
        }
        if (previous != kNoSign) add(static_cast<unsigned char>(previous));
        ByteSet bytes;
        for (std::size_t byte = 0; byte < kBytes; ++byte) {
            auto const sign = ignoreCase ? folded(static_cast<unsigned char>(byte)) : byte;
            bytes[byte] = negated != (signs[sign] || classes[byte]);
        }
        set(bytes, ignoreCase);
    }

    /// The sign that ends a range after its `-`, or `kNoSign` when what follows ends no range.
    int rangeEnd() {
        if (rest_.empty()) refuse(xp::error_brack, "unexpected end of pattern found");
        switch (tokenOf(rest_).first) {
        case Token::Hyphen:
        case Token::Invert:
        case Token::Literal: {
            auto const last = static_cast<unsigned char>(rest_.front());
            rest_.remove_prefix(1);
            return last;
        }
        case Token::Backspace: rest_.remove_prefix(2); return '\b';
        case Token::Escape: {
            auto const before = rest_;
            rest_.remove_prefix(1);
            auto const escaped = sign();
            if (escaped.charClass == None) return escaped.byte;
            rest_ = before;
            return kNoSign;
        }
        default: return kNoSign;
        }
    }

    /// Reads `[:name:]` or `[:^name:]` into the classes; false, having read nothing, when the
    /// former engine reads the `[` as a sign.
    bool posixClass(ByteSet& classes) {
        auto name = rest_.substr(2);
        auto const negated = name.starts_with('^');
        if (negated) name.remove_prefix(1);
        std::size_t length = 0;
        for (;;) {
            if (length == name.size()) refuse(xp::error_brack, "unexpected end of pattern found");
            auto const token = tokenOf(name.substr(length)).first;
            if (token == Token::PosixEnd) break;
            if (token != Token::Literal) return false;
            ++length;
        }
        auto const charClass = length == 0 ? None : classNamed(std::string(name.substr(0, length)));
        if (charClass == None) refuse(xp::error_ctype, "unknown class name");
        classes |= ofClass(charClass, negated);
        rest_ = name.substr(length + 2);
        return true;
    }

    /// Writes the bytes as a bracket, negated where that is shorter: the engine allows a match
    /// more steps the longer its expression. With case ignored the engine looks a byte up in lower
    /// case, and the bounds of a range too, so only bytes that are their own lower case bound a
    /// range, and the others may fall in one or not.
    void set(ByteSet const& bytes, bool ignoreCase) {
        auto const positive = ranges(bytes, ignoreCase);
        auto const negative = ranges(~bytes, ignoreCase);
        if (negative.empty() || (!positive.empty() && positive.size() <= negative.size() + 1)) {
            text_ += '[' + positive + ']';
        } else {
            text_ += "[^" + negative + ']';
        }
        quantifiable_ = true;
    }

    [[nodiscard]] std::string ranges(ByteSet const& bytes, bool ignoreCase) const {
        auto const bounds = [&](std::size_t byte) {
            return !ignoreCase || folded(static_cast<unsigned char>(byte)) == byte;
        };
        auto const wanted = [&](std::size_t byte) { return bytes[byte] && bounds(byte); };
        std::string text;
        for (std::size_t byte = 0; byte < kBytes; ++byte) {
            if (!wanted(byte)) continue;
            auto last = byte;
            // Ranges stay on one side of 0x80, since engines order bytes signed or unsigned.
            for (auto next = byte + 1;
                 next < kBytes && next != 0x80 && (bytes[next] || !bounds(next)); ++next) {
                if (wanted(next)) last = next;
            }
            text += inBracket(byte);
            if (last > byte + 1) text += '-';
            if (last > byte) text += inBracket(last);
            byte = last;
        }
        return text;
    }

    /// A byte in a bracket: printable ones as they are, but for those that mean more there.
    static std::string inBracket(std::size_t byte) {
        auto const c = static_cast<char>(byte);
        if (byte >= 0x20 && byte < 0x7f && !isOneOf(c, R"(]\[^-)")) return std::string(1, c);
        return hex(byte);
    }

    static std::string hex(std::size_t byte) {
        static constexpr char kDigits[] = "0123456789abcdef";
        return {'\\', 'x', kDigits[byte / 16], kDigits[byte % 16]};
    }

    void literal(char c) {
        auto const byte = static_cast<unsigned char>(c);
        if (zelkutil::isAlnum(c) || byte >= 0x80 || isOneOf(c, " !\"#%&',-/:;<=>@_~`")) {
            text_ += c;
        } else if (isOneOf(c, R"(\^$.*+?()[]{}|)")) {
            text_ += '\\';
            text_ += c;
        } else {
            text_ += hex(byte);
        }
        quantifiable_ = true;
    }

    std::string_view rest_;
    std::ctype<char> const& ctype_;
    std::string text_;
    Scope scope_;
    std::vector<Open> opens_;
    std::set<std::uint64_t> closed_;
    std::string modifiers_;
    std::map<std::string, std::uint64_t> names_;
    std::uint64_t groups_ = 0;
    bool quantifiable_ = false;
    /// Whether what the innermost group holds so far may take a byte or marks a group, and
    /// whether it did before the last atom.
    bool wide_ = false;
    bool wideBefore_ = false;
    /// Whether the innermost group holds a look-around, and a choice.
    bool looks_ = false;
    bool chosen_ = false;
};

/// An expression read as a tree of sets of bytes.
struct Node {
    static constexpr std::uint32_t kUnbounded = UINT32_MAX;

    enum class Kind : std::uint8_t { Atom, Sequence, Choice, Repeat };

    explicit Node(Kind kind, std::uint32_t least = 0, std::uint32_t most = 0)
        : kind(kind), least(least), most(most) {}

    Kind kind;
    ByteSet bytes;
    std::uint32_t least;
    std::uint32_t most;
    std::vector<Node> children;
};

/// Reads the expressions whose meaning sets of bytes, sequences, choices and repetitions give
/// completely, and throws `Unsupported` at anything else: anchors, assertions, references, a
/// bracket whose end is in doubt, and what the engine reads in a way of its own.
class Reader {
public:
    Reader(std::string_view expression, boost::regex::flag_type flags, std::locale const& locale)
        : rest_(expression), flags_(flags), locale_(locale) {}

    Node read() {
        auto node = choice(0);
        if (!rest_.empty()) throw Unsupported{};
        return node;
    }

private:
    Node choice(int depth) {
        if (depth > kMostDepth) throw Unsupported{};
        Node node(Node::Kind::Choice);
        node.children.push_back(sequence(depth));
        while (take('|')) node.children.push_back(sequence(depth));
        return node;
    }

    Node sequence(int depth) {
        Node node(Node::Kind::Sequence);
        while (!rest_.empty() && rest_.front() != '|' && rest_.front() != ')') {
            node.children.push_back(repeated(atom(depth)));
        }
        return node;
    }

    /// The atom with the quantifier that follows it, if any. Whether a quantifier is lazy does not
    /// change whether a whole text matches; a possessive one, or a second one, does.
    Node repeated(Node atom) {
        std::uint32_t least = 0;
        std::uint32_t most = Node::kUnbounded;
        if (take('+')) {
            least = 1;
        } else if (take('?')) {
            most = 1;
        } else if (take('{')) {
            least = number();
            most = take(',') ? (peek('}') ? Node::kUnbounded : number()) : least;
            if (!take('}') || least > most) throw Unsupported{};
        } else if (!take('*')) {
            return atom;
        }
        take('?');
        if (!rest_.empty() && isOneOf(rest_.front(), "*+?{")) {
            throw Unsupported{};
        }
        Node node(Node::Kind::Repeat, least, most);
        node.children.push_back(std::move(atom));
        return node;
    }

    std::uint32_t number() {
        std::uint32_t value = 0;
        auto const digits = std::min(rest_.find_first_not_of("0123456789"), rest_.size());
        if (digits == 0 || digits > 4) throw Unsupported{};
        for (char const digit : rest_.substr(0, digits)) {
            value = value * 10 + static_cast<std::uint32_t>(digit - '0');
        }
        rest_.remove_prefix(digits);
        if (value > kMostCount) throw Unsupported{};
        return value;
    }

    Node atom(int depth) {
        if (rest_.empty()) throw Unsupported{};
        auto const first = rest_.front();
        if (take('(')) {
            if (take('?') && !take(':')) throw Unsupported{};
            auto node = choice(depth + 1);
            if (!take(')')) throw Unsupported{};
            return node;
        }
        if (first == '[') return set(bracket());
        if (first == '.') return set(rest_.substr(0, 1), true);
        if (first == '\\') return set(escape());
        if (first == '\0' || isOneOf(first, "^$*+?{}])")) throw Unsupported{};
        return set(rest_.substr(0, 1));
    }

    std::string_view escape() {
        if (rest_.size() < 2) throw Unsupported{};
        auto const escaped = rest_[1];
        if (isByte(rest_)) return rest_.substr(0, 4);
        // Other signs escaped are assertions (\< \> \` \'), or may be.
        if (!isOneOf(escaped, R"(dDwWsStnrfv\^$.*+?()[]{}|/-)")) {
            throw Unsupported{};
        }
        return rest_.substr(0, 2);
    }

    /// The text of a bracket expression, to its end.
    std::string_view bracket() {
        std::size_t end = 1;
        if (end < rest_.size() && rest_[end] == '^') ++end;
        if (end < rest_.size() && rest_[end] == ']') throw Unsupported{};
        // Whether the sign before may begin a range. The end of a range is one sign, even `[`, so
        // that `[+-[:digit:]]` ends before its second `]`.
        auto mayBeginRange = false;
        while (end < rest_.size() && rest_[end] != ']') {
            auto const c = rest_[end];
            if (c == '-' && mayBeginRange && end + 1 < rest_.size() && rest_[end + 1] != ']') {
                ++end;
                if (rest_[end] == '[' && end + 1 < rest_.size() && isOneOf(rest_[end + 1], ".=")) {
                    throw Unsupported{};
                }
                end = rest_[end] == '\\' ? escapeInBracket(end) : end + 1;
                mayBeginRange = false;
            } else if (c == '[') {
                auto const name = rest_.find_first_not_of("abcdefghijklmnopqrstuvwxyz", end + 2);
                if (end + 1 == rest_.size() || rest_[end + 1] != ':' || name == rest_.npos ||
                    name == end + 2 || rest_.substr(name, 2) != ":]") {
                    throw Unsupported{};
                }
                end = name + 2;
                mayBeginRange = false;
            } else if (c == '\\') {
                end = escapeInBracket(end);
                mayBeginRange = !isOneOf(rest_[end - 1], "dDwWsS");
            } else {
                ++end;
                mayBeginRange = true;
            }
        }
        if (end >= rest_.size()) throw Unsupported{};
        return rest_.substr(0, end + 1);
    }

    /// The end of the escape in a bracket expression that begins at `at`.
    [[nodiscard]] std::size_t escapeInBracket(std::size_t at) const {
        if (isByte(rest_.substr(at))) return at + 4;
        // Escapes of other letters and digits may take more than the next sign.
        if (at + 1 == rest_.size() ||
            (zelkutil::isAlnum(rest_[at + 1]) && !isOneOf(rest_[at + 1], "dDwWsStnrfv"))) {
            throw Unsupported{};
        }
        return at + 2;
    }

    /// An atom of one byte, whose text is at the front.
    Node set(std::string_view text, bool askAlways = false) {
        rest_.remove_prefix(text.size());
        Node node(Node::Kind::Atom);
        auto const literal = text.size() == 1 || (text.size() == 2 && !zelkutil::isAlnum(text[1]));
        if (isByte(text) && (flags_ & boost::regex::icase) == 0) {
            node.bytes.set(*hexDigit(text[2]) * 16 + *hexDigit(text[3]));
        } else if (literal && !askAlways && (flags_ & boost::regex::icase) == 0) {
            node.bytes.set(static_cast<unsigned char>(text.back()));
        } else {
            node.bytes = remembered<ByteSet>(text, flags_, locale_, kMostAtoms, [&] {
                return askEngine(std::string(text), flags_, locale_);
            });
        }
        return node;
    }

    bool peek(char c) const { return !rest_.empty() && rest_.front() == c; }

    bool take(char c) {
        if (!peek(c)) return false;
        rest_.remove_prefix(1);
        return true;
    }

    std::string_view rest_;
    boost::regex::flag_type flags_;
    std::locale const& locale_;
};

/// A whole-text match as a walk through a table, one step for each byte, in constant stack and
/// without allocating. Each atom of the tree, counted repetitions spelt out, is a position; a state
/// is the set of positions that may match the next byte, and whether the text may end there.
/// Bytes that no atom tells apart share a column. With too many states, the walk steps through the
/// sets of positions themselves instead.
class Walk {
public:
    /// @throws Unsupported when the tree has too many positions.
    explicit Walk(Node const& tree) {
        auto const whole = place(tree);
        start_ = whole.first;
        start_[kMayEnd] = whole.nullable;
        last_ = whole.last;
        classify();
        tabulate();
    }

    [[nodiscard]] bool matches(std::string_view text) const {
        if (next_.empty()) {
            auto state = start_;
            for (char const c : text) {
                auto const byte = static_cast<unsigned char>(c);
                state = step(state, classOf_[byte]);
                if (state.none()) return false;
            }
            return state[kMayEnd];
        }
        auto state = startState_;
        for (char const c : text) {
            state = next_[state * classes_ + classOf_[static_cast<unsigned char>(c)]];
            if (state == kDead) return false;
        }
        return ends_[state];
    }

private:
    static constexpr std::uint16_t kDead = 0;

    struct Fragment {
        Positions first;
        Positions last;
        bool nullable = true;
    };

    Fragment place(Node const& node) {
        if (++placed_ > kMostSteps) throw Unsupported{};
        Fragment fragment;
        switch (node.kind) {
        case Node::Kind::Atom: {
            if (atoms_.size() == kMostPositions) throw Unsupported{};
            fragment.first.set(atoms_.size());
            fragment.last.set(atoms_.size());
            fragment.nullable = false;
            atoms_.push_back(node.bytes);
            follow_.emplace_back();
            break;
        }
        case Node::Kind::Sequence:
            for (auto const& child : node.children) join(fragment, place(child));
            break;
        case Node::Kind::Choice:
            fragment.nullable = false;
            for (auto const& child : node.children) {
                auto const branch = place(child);
                fragment.first |= branch.first;
                fragment.last |= branch.last;
                fragment.nullable = fragment.nullable || branch.nullable;
            }
            break;
        case Node::Kind::Repeat: {
            auto const& child = node.children.front();
            for (std::uint32_t count = 0; count < node.least; ++count) join(fragment, place(child));
            if (node.most == Node::kUnbounded) {
                auto loop = place(child);
                for (std::size_t position = 0; position < atoms_.size(); ++position) {
                    if (loop.last[position]) follow_[position] |= loop.first;
                }
                loop.nullable = true;
                join(fragment, loop);
                break;
            }
            for (auto count = node.least; count < node.most; ++count) {
                auto optional = place(child);
                optional.nullable = true;
                join(fragment, optional);
            }
            break;
        }
        }
        return fragment;
    }

    void join(Fragment& front, Fragment const& back) {
        for (std::size_t position = 0; position < atoms_.size(); ++position) {
            if (front.last[position]) follow_[position] |= back.first;
        }
        if (front.nullable) front.first |= back.first;
        front.last = back.nullable ? front.last | back.last : back.last;
        front.nullable = front.nullable && back.nullable;
    }

    void classify() {
        std::vector<ByteSet> distinct;
        for (auto const& bytes : atoms_) {
            if (std::ranges::find(distinct, bytes) == distinct.end()) distinct.push_back(bytes);
        }
        for (auto const& bytes : distinct) {
            std::array<std::int16_t, 2 * kBytes> renumbered;
            renumbered.fill(-1);
            std::int16_t classes = 0;
            for (std::size_t byte = 0; byte < kBytes; ++byte) {
                auto& column = renumbered[2 * std::size_t{classOf_[byte]} + (bytes[byte] ? 1 : 0)];
                if (column < 0) column = classes++;
                classOf_[byte] = static_cast<std::uint8_t>(column);
            }
            classes_ = static_cast<std::size_t>(classes);
        }
        std::vector<std::size_t> example(classes_);
        for (std::size_t byte = 0; byte < kBytes; ++byte) example[classOf_[byte]] = byte;
        matching_.resize(classes_);
        for (std::size_t column = 0; column < classes_; ++column) {
            for (std::size_t position = 0; position < atoms_.size(); ++position) {
                matching_[column][position] = atoms_[position][example[column]];
            }
        }
    }

    /// The state after a byte of the column.
    [[nodiscard]] Positions step(Positions const& state, std::size_t column) const {
        auto const matched = state & matching_[column];
        Positions next;
        for (std::size_t position = 0; position < atoms_.size(); ++position) {
            if (matched[position]) next |= follow_[position];
        }
        next[kMayEnd] = (matched & last_).any();
        return next;
    }

    void tabulate() {
        std::vector<Positions> states{Positions{}};
        std::unordered_map<Positions, std::uint16_t> numbers{{Positions{}, kDead}};
        auto const number = [&](Positions const& state) {
            auto const [found, added] =
                numbers.try_emplace(state, static_cast<std::uint16_t>(states.size()));
            if (added) states.push_back(state);
            return found->second;
        };
        startState_ = number(start_);
        for (std::size_t done = 0; done < states.size(); ++done) {
            if (states.size() > kMostStates || states.size() * classes_ > kMostCells) {
                next_.clear();
                return;
            }
            for (std::size_t column = 0; column < classes_; ++column) {
                next_.push_back(number(step(states[done], column)));
            }
        }
        for (auto const& state : states) ends_.push_back(state[kMayEnd]);
    }

    std::vector<ByteSet> atoms_;
    std::vector<Positions> follow_;
    std::size_t placed_ = 0;
    Positions start_;
    Positions last_;

    std::array<std::uint8_t, kBytes> classOf_{};
    std::size_t classes_ = 1;
    std::vector<Positions> matching_;

    std::uint16_t startState_ = kDead;
    std::vector<std::uint16_t> next_;
    std::vector<bool> ends_;
};

/// The walk of the expression, or null when only the engine can match it.
std::shared_ptr<Walk const> walkOf(std::string_view expression, boost::regex::flag_type flags,
                                   std::locale const& locale) {
    return remembered<std::shared_ptr<Walk const>>(
        expression, flags, locale, kMostWalks, [&]() -> std::shared_ptr<Walk const> {
            try {
                return std::make_shared<Walk const>(Reader(expression, flags, locale).read());
            } catch (Unsupported const&) {
                return nullptr;
            }
        });
}

}  // namespace

struct Pattern::Compiled {
    std::string expression;
    boost::regex regex;
    /// Null when the expression has a part that only the engine can match.
    std::shared_ptr<Walk const> walk;
};

Pattern::Pattern(std::string_view expression, Case letterCase, std::locale const& locale) {
    auto compiled = std::make_shared<Compiled>();
    compiled->expression = expression;
    compiled->regex.imbue(locale);
    boost::regex::flag_type flags = boost::regex::ECMAScript;
    if (letterCase == Case::Ignored) flags |= boost::regex::icase;
    auto const translated = Translation(expression, letterCase == Case::Ignored, locale).text();
    try {
        compiled->regex.assign(translated.begin(), translated.end(), flags);
    } catch (boost::regex_error const& error) {
        throwMalformed(error);
    }
    compiled->walk = walkOf(translated, flags, locale);
    compiled_ = std::move(compiled);
}

bool Pattern::matches(std::string_view text) const {
    if (compiled_->walk) return compiled_->walk->matches(text);
    // The destructors of static objects run after those of the main thread's own.
    if (workspaceDestroyed) return match(text).has_value();
    thread_local Workspace workspace;
    return matchWhole(compiled_->regex, compiled_->expression, text, workspace.results);
}

std::optional<Pattern::Groups> Pattern::match(std::string_view text) const {
    boost::cmatch results;
    if (!matchWhole(compiled_->regex, compiled_->expression, text, results)) {
        return std::nullopt;
    }

    Groups groups;
    for (auto const& group : results) {
        groups.push_back(group.matched ? std::string_view(group.first, group.second) : "");
    }
    return groups;
}

}  // namespace zelk
