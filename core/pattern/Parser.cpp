#include "core/pattern/Parser.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <boost/throw_exception.hpp>
#include <boost/xpressive/regex_error.hpp>

#include <zelk/util/Text.h>

namespace zelk::pattern {
namespace {

namespace xp = boost::xpressive::regex_constants;

/// Counts above this are read as this, as the engine takes no larger one.
constexpr std::uint64_t kLargestCount = INT32_MAX;

[[nodiscard]] std::optional<unsigned> hexDigit(char c) {
    if (zelkutil::isDigit(c)) return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
    return std::nullopt;
}

[[noreturn]] void refuse(xp::error_type kind, char const* why) {
    boost::throw_exception(boost::xpressive::regex_error(kind, why));
}

/// The parts of a sequence that Xpressive kept.
std::size_t parts(Node const& sequence) {
    return static_cast<std::size_t>(std::ranges::count_if(
        sequence.children, [](Node const& part) { return !isDropped(part); }));
}

/// Whether a quantifier may follow a part of the sequence, or of an alternative of the choice, as
/// Xpressive reckoned for a group: a quotation of nothing, the only part that is a sequence of
/// none, counted not.
bool repeatableParts(Node const& content) {
    auto const inSequence = [](Node const& sequence) {
        return std::ranges::any_of(sequence.children, [](Node const& part) {
            return part.repeatable && !(part.kind == Node::Kind::Sequence && part.children.empty());
        });
    };
    if (content.kind != Node::Kind::Choice) return inSequence(content);
    return std::ranges::any_of(content.children, inSequence);
}

Node bytesNode(ByteSet const& bytes) {
    Node node(Node::Kind::Bytes);
    node.bytes = bytes;
    node.repeatable = true;
    return node;
}

/// The letters that a group's modes set, and where they hold: to the end of the group.
struct Scope {
    bool ignoreCase;
    bool spaced = false;
    bool dotAll = true;
    bool multiline = true;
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

class Parser {
public:
    Parser(std::string_view expression, bool ignoreCase, std::locale const& locale)
        : whole_(expression), rest_(expression), ctype_(std::use_facet<std::ctype<char>>(locale)) {
        frames_.push_back(Frame{.outer = Scope{.ignoreCase = ignoreCase}});
        scope_ = frames_.back().outer;
    }

    Tree tree() && {
        while (!rest_.empty()) next();
        if (frames_.size() > 1) {
            refuseAt(xp::error_paren, whole_.size(), "Unmatched marking parenthesis ( or \\(.");
        }
        Tree tree{.root = std::move(frames_.back()).content(), .groups = groups_, .classes = {}};
        for (auto const& [letter, charClass] :
             {std::pair{'d', Digit}, std::pair{'s', Space}, std::pair{'w', Word}}) {
            auto const bytes = classBytes(charClass, false);
            tree.classes.push_back({letter, bytes});
            tree.classes.push_back({static_cast<char>(ctype_.toupper(letter)), ~bytes});
        }
        return tree;
    }

private:
    enum class Opened : std::uint8_t { Plain, Capture, Atomic, Look };

    /// A group being read: how it began, what it holds so far, and what its `)` restores.
    struct Frame {
        Scope outer;
        Opened opened = Opened::Plain;
        std::uint32_t group = 0;
        bool behind = false;
        bool negated = false;
        std::vector<Node> choices{};
        std::vector<Node> sequence{};
        /// Whether a quantifier may follow the last part.
        bool quantifiable = false;
        bool chosen = false;

        /// How the group began, without what it holds.
        [[nodiscard]] Frame opening() const {
            return Frame{.outer = outer,
                         .opened = opened,
                         .group = group,
                         .behind = behind,
                         .negated = negated,
                         .chosen = chosen};
        }

        void endChoice() {
            Node node(Node::Kind::Sequence);
            node.children = std::move(sequence);
            sequence.clear();
            for (auto const& child : node.children) {
                node.repeatable = node.repeatable || child.repeatable;
                node.looksAround = node.looksAround || child.looksAround;
            }
            choices.push_back(std::move(node));
        }

        /// What the group holds, a sequence or a choice of sequences.
        Node content() && {
            endChoice();
            if (choices.size() == 1) return std::move(choices.front());
            Node node(Node::Kind::Choice);
            node.children = std::move(choices);
            for (auto const& child : node.children) {
                node.repeatable = node.repeatable || child.repeatable;
                node.looksAround = node.looksAround || child.looksAround;
            }
            return node;
        }
    };

    Frame& frame() { return frames_.back(); }

    /// The engine's own words, with the place in the pattern, for faults that it found.
    [[noreturn]] void refuseAt(xp::error_type kind, std::size_t position,
                               std::string message) const {
        auto const from = position < 10 ? 0 : position - 10;
        auto const to = std::min(position + 10, whole_.size());
        message += from != 0 || to != whole_.size()
                       ? "  The error occurred while parsing the regular expression fragment: '"
                       : "  The error occurred while parsing the regular expression: '";
        message.append(whole_.substr(from, position - from))
            .append(">>>HERE>>>")
            .append(whole_.substr(position, to - position))
            .append("'.");
        boost::throw_exception(boost::xpressive::regex_error(kind, message.c_str()));
    }

    [[nodiscard]] std::size_t position() const { return whole_.size() - rest_.size(); }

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

    /// Adds a part after which a quantifier may follow, or not.
    void add(Node node, bool quantifiable) {
        frame().sequence.push_back(std::move(node));
        frame().quantifiable = quantifiable;
    }

    void anchor(Node::Anchor kind) {
        Node node(Node::Kind::Anchor);
        node.anchor = kind;
        node.multiline = scope_.multiline;
        // Xpressive took the letters of a word from the locale, whatever the letter case.
        node.bytes = classBytes(Word, false);
        add(std::move(node), false);
    }

    void next() {
        skipSpace();
        if (rest_.empty()) return;
        auto const c = rest_.front();
        if (isOneOf(c, "*+?") || (c == '{' && frame().quantifiable)) {
            if (!frame().quantifiable) refuse(xp::error_badrepeat, "quantifier not expected");
            quantifier();
            return;
        }
        rest_.remove_prefix(1);
        switch (c) {
        case '\\': escape(); break;
        case '[': add(bytesNode(bracket()), true); break;
        case '(': group(); break;
        case ')': close(); break;
        case '|':
            frame().endChoice();
            frame().chosen = true;
            frame().quantifiable = false;
            break;
        case '^': anchor(Node::Anchor::LineBegin); break;
        case '$': anchor(Node::Anchor::LineEnd); break;
        case '.': add(bytesNode(scope_.dotAll ? ~ByteSet() : ~ByteSet().set('\n')), true); break;
        default: add(literal(c), true);
        }
    }

    void quantifier() {
        Node node(Node::Kind::Repeat);
        auto const c = takeAny(xp::error_brace);
        node.most = Node::kUnbounded;
        if (c == '+') node.least = 1;
        if (c == '?') node.most = 1;
        if (c == '{') {
            skipSpace();
            auto const least = number();
            if (!least || rest_.empty()) refuse(xp::error_brace, "invalid quantifier");
            node.least = *least;
            node.most = *least;
            if (take(',')) {
                skipSpace();
                auto const most = number();
                if (!peek('}')) refuse(xp::error_brace, "invalid quantifier");
                if (most && *most < *least)
                    refuse(xp::error_badbrace, "invalid quantification range");
                node.most = most.value_or(Node::kUnbounded);
            }
            if (!take('}')) refuse(xp::error_brace, "invalid quantifier");
        }
        skipSpace();
        node.lazy = take('?');
        auto& last = frame().sequence.back();
        // Xpressive drops an atom that may occur no time.
        node.repeatable = last.repeatable && !isDropped(node);
        node.looksAround = last.looksAround;
        node.children.push_back(std::move(last));
        last = std::move(node);
        frame().quantifiable = false;
    }

    /// A decimal number at the front, if one is there.
    std::optional<std::uint32_t> number() {
        auto const digits = std::min(rest_.find_first_not_of("0123456789"), rest_.size());
        if (digits == 0) return std::nullopt;
        std::uint64_t value = 0;
        for (char const digit : rest_.substr(0, digits)) {
            value = std::min(value * 10 + static_cast<std::uint64_t>(digit - '0'), kLargestCount);
        }
        rest_.remove_prefix(digits);
        return static_cast<std::uint32_t>(value);
    }

    void group() {
        skipSpace();
        auto inner = scope_;
        Frame open{.outer = scope_};
        if (!take('?')) {
            open.opened = Opened::Capture;
            open.group = ++groups_;
        } else {
            skipSpace();
            auto const kind = takeAny(xp::error_paren);
            if (kind == ':') {
                // A group that marks nothing.
            } else if (kind == '>') {
                open.opened = Opened::Atomic;
            } else if (kind == '=' || kind == '!') {
                open.opened = Opened::Look;
                open.negated = kind == '!';
            } else if (kind == '<') {
                skipSpace();
                auto const look = takeAny(xp::error_paren);
                if (look != '=' && look != '!')
                    refuse(xp::error_badbrace, "unrecognized extension");
                open.opened = Opened::Look;
                open.behind = true;
                open.negated = look == '!';
            } else if (kind == '#') {
                comment();
                return;
            } else if (kind == 'R') {
                skipSpace();
                if (!take(')')) refuse(xp::error_paren, "mismatched parenthesis");
                // The engine recurses otherwise than Xpressive did, and would decide otherwise.
                refuse(xp::error_badbrace, "recursion is not supported");
            } else if (kind == 'P') {
                named(std::move(open));
                return;
            } else if (kind == '$') {
                rule();
            } else if (isOneOf(kind, "imsx-")) {
                rest_ = std::string_view(rest_.data() - 1, rest_.size() + 1);
                if (!modifiers(inner)) return;
            } else {
                refuse(xp::error_badbrace, "unrecognized extension");
            }
        }
        frame().quantifiable = false;
        skipSpace();
        if (open.opened == Opened::Plain && peek(')')) {
            // Xpressive reads an empty group as nothing, and its letters hold on.
            rest_.remove_prefix(1);
            scope_ = inner;
            return;
        }
        scope_ = inner;
        enter(std::move(open));
    }

    void enter(Frame open) {
        if (frames_.size() > kMostNesting) {
            refuseAt(xp::error_complexity, position(), "Exceeded nested brace limit.");
        }
        frames_.push_back(std::move(open));
    }

    /// Reads the letters of `(?imsx-imsx)` or `(?imsx-imsx:`; false when they end the group.
    bool modifiers(Scope& inner) {
        auto set = true;
        for (;;) {
            auto const c = takeAny(xp::error_paren);
            if (c == ':') return true;
            if (c == ')') {
                scope_ = inner;
                frame().quantifiable = false;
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
                inner.multiline = set;
            } else {
                refuse(xp::error_paren, "unknown pattern modifier");
            }
        }
    }

    /// Xpressive repeats no group that takes no byte and marks no group, such as `(?:\b)`, unless
    /// a choice in it holds a look-around.
    void close() {
        if (frames_.size() == 1) {
            refuseAt(xp::error_paren, position() - 1,
                     "Found a closing ) with no corresponding opening parenthesis.");
        }
        auto const open = frames_.back().opening();
        auto content = std::move(frames_.back()).content();
        frames_.pop_back();
        scope_ = open.outer;
        if (open.opened == Opened::Plain) {
            plain(std::move(content), open.chosen);
            return;
        }
        Node node(Node::Kind::Capture);
        if (open.opened == Opened::Capture) {
            node.group = open.group;
            closed_.insert(open.group);
            if (mayBeEmpty(content)) emptyGroups_.insert(open.group);
        } else if (open.opened == Opened::Atomic) {
            node.kind = Node::Kind::Atomic;
        } else {
            if (open.behind && !widthOf(content)) {
                refuse(xp::error_badlookbehind,
                       "Variable-width look-behind assertions are not supported");
            }
            node.kind = Node::Kind::Look;
            node.behind = open.behind;
            node.negated = open.negated;
        }
        node.repeatable = open.opened != Opened::Look;
        node.looksAround = open.opened == Opened::Look || content.looksAround;
        node.children.push_back(std::move(content));
        auto const quantifiable = node.repeatable;
        add(std::move(node), quantifiable);
    }

    /// A group that marks nothing is what it holds. Xpressive repeated a choice or a sequence
    /// that held a look-around, but not one look-around alone, and a quotation of nothing alone
    /// but not beside others.
    void plain(Node content, bool chosen) {
        if (!chosen && parts(content) == 0) {
            // Xpressive read no part from a group of modes, comments and empty groups alone, and
            // then ended the sequence that holds it.
            skipSpace();
            if (!rest_.empty() && !peek('|') && !peek(')')) {
                refuse(xp::error_paren, "mismatched parenthesis");
            }
        }
        if (chosen || content.children.size() > 1) content.repeatable = repeatableParts(content);
        content.repeatable =
            content.repeatable || (content.looksAround && (chosen || parts(content) > 1));
        auto const quantifiable = content.repeatable;
        add(std::move(content), quantifiable);
    }

    void comment() {
        for (;;) {
            auto const c = takeAny(xp::error_paren);
            if (c == ')') break;
            if (c == '\\') takeAny(xp::error_escape);
        }
        frame().quantifiable = false;
    }

    /// `(?P<name>` opens a group that the name stands for; `(?P=name)` refers to it.
    void named(Frame open) {
        skipSpace();
        auto const kind = takeAny(xp::error_paren);
        if (kind != '<' && kind != '=') refuse(xp::error_badbrace, "unrecognized extension");
        auto const name = groupName();
        if (kind == '<') {
            if (!take('>')) refuse(xp::error_paren, "incomplete extension");
            if (names_.contains(name)) refuse(xp::error_badmark, "named mark already exists");
            open.opened = Opened::Capture;
            open.group = ++groups_;
            names_[name] = open.group;
            frame().quantifiable = false;
            enter(std::move(open));
            return;
        }
        skipSpace();
        if (!take(')')) refuse(xp::error_paren, "mismatched parenthesis");
        auto const found = names_.find(name);
        if (found == names_.end()) refuse(xp::error_badmark, "invalid named back-reference");
        reference(found->second);
    }

    /// The letters and digits of a name, between blanks where the spaced form holds.
    std::string groupName() {
        skipSpace();
        std::string name;
        while (!rest_.empty() && ctype_.is(std::ctype_base::alnum, rest_.front())) {
            name += takeAny(xp::error_paren);
        }
        skipSpace();
        if (name.empty()) refuse(xp::error_paren, "incomplete extension");
        return name;
    }

    /// `(?$name)` and `(?$name=`, Xpressive's rules, are not taken; a rule without its name, or
    /// without a `)` or `=` behind it, is refused as Xpressive refused it.
    [[noreturn]] void rule() {
        (void)groupName();
        if (rest_.empty()) refuse(xp::error_paren, "incomplete extension");
        if (!peek(')') && !peek('=')) refuse(xp::error_paren, "mismatched parenthesis");
        refuse(xp::error_badbrace, "unrecognized extension");
    }

    void reference(std::uint32_t group) {
        // Xpressive matches no reference to a group before the group has ended.
        Node node(closed_.contains(group) ? Node::Kind::Reference : Node::Kind::Never);
        node.group = group;
        node.ignoreCase = scope_.ignoreCase;
        node.emptyGroup = emptyGroups_.contains(group);
        node.repeatable = true;
        add(std::move(node), true);
    }

    void escape() {
        if (rest_.empty()) refuse(xp::error_escape, "incomplete escape sequence");
        auto const c = rest_.front();
        if (isOneOf(c, "AbBZ<>")) {
            rest_.remove_prefix(1);
            static constexpr std::pair<char, Node::Anchor> kAnchors[] = {
                {'A', Node::Anchor::TextBegin},       {'b', Node::Anchor::WordBoundary},
                {'B', Node::Anchor::NotWordBoundary}, {'Z', Node::Anchor::TextEnd},
                {'<', Node::Anchor::WordBegin},       {'>', Node::Anchor::WordEnd}};
            for (auto const& [sign, kind] : kAnchors) {
                if (sign == c) anchor(kind);
            }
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
            std::uint32_t group = 0;
            for (char const digit : digits) {
                group = group * 10 + static_cast<std::uint32_t>(digit - '0');
            }
            // A number of two or three digits refers to a group only where there are that many.
            if (group < 10 || group <= groups_) {
                rest_.remove_prefix(digits.size());
                reference(group);
                return;
            }
        }
        if (auto const escaped = meaningOfEscape(); escaped.charClass != None) {
            add(bytesNode(ofClass(escaped.charClass, escaped.negated)), true);
        } else {
            add(literal(static_cast<char>(escaped.byte)), true);
        }
    }

    /// `\Q` to `\E` or the end is one text.
    void quoted() {
        Node node(Node::Kind::Sequence);
        node.repeatable = true;
        while (!rest_.empty() && !rest_.starts_with("\\E")) {
            auto const c = takeAny(xp::error_escape);
            node.children.push_back(literal(c));
            if (c == '\\') node.children.push_back(literal(takeAny(xp::error_escape)));
        }
        if (!rest_.empty()) rest_.remove_prefix(2);
        add(std::move(node), true);
    }

    /// The sign, with letters of either case where the case is ignored.
    [[nodiscard]] Node literal(char c) {
        if (!scope_.ignoreCase) return bytesNode(ByteSet().set(static_cast<unsigned char>(c)));
        auto& known = anyCase_[static_cast<unsigned char>(c)];
        if (!known) {
            auto const lower = ctype_.tolower(c);
            known.emplace();
            for (std::size_t byte = 0; byte < kBytes; ++byte) {
                (*known)[byte] = ctype_.tolower(static_cast<char>(byte)) == lower;
            }
        }
        return bytesNode(*known);
    }

    struct EscapeMeaning {
        unsigned char byte = 0;
        CharClass charClass = None;
        bool negated = false;
    };

    /// The byte or class that an escape stands for, behind its backslash.
    EscapeMeaning meaningOfEscape() {
        auto const c = takeAny(xp::error_escape);
        EscapeMeaning meaning;
        if (auto const charClass = classNamed(std::string(1, c)); charClass != None) {
            meaning.charClass = charClass;
            meaning.negated = ctype_.is(std::ctype_base::upper, c);
            return meaning;
        }
        if (c >= '0' && c <= '7') {
            unsigned value = static_cast<unsigned>(c - '0');
            while (!rest_.empty() && rest_.front() >= '0' && rest_.front() <= '7' &&
                   value * 8 + static_cast<unsigned>(rest_.front() - '0') <= 0777) {
                value = value * 8 + static_cast<unsigned>(takeAny(xp::error_escape) - '0');
            }
            meaning.byte = fits(value);
            return meaning;
        }
        switch (c) {
        case 'a': meaning.byte = '\a'; break;
        case 'e': meaning.byte = 27; break;
        case 'f': meaning.byte = '\f'; break;
        case 'n': meaning.byte = '\n'; break;
        case 'r': meaning.byte = '\r'; break;
        case 't': meaning.byte = '\t'; break;
        case 'v': meaning.byte = '\v'; break;
        case 'c': {
            auto const letter = takeAny(xp::error_escape);
            if (!zelkutil::isUpper(letter) && !zelkutil::isLower(letter)) {
                refuse(xp::error_escape,
                       "invalid escape control letter; must be one of a-z or A-Z");
            }
            meaning.byte = static_cast<unsigned char>(letter % 32);
            break;
        }
        case 'x': meaning.byte = fits(hexadecimal(0xff, 2)); break;
        case 'u': meaning.byte = fits(hexadecimal(0xffff, 4)); break;
        default: meaning.byte = static_cast<unsigned char>(c);
        }
        return meaning;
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
    /// Each is worked out once, so that reading stays linear in the pattern.
    [[nodiscard]] ByteSet const& ofClass(CharClass charClass, bool negated) {
        auto& known =
            classes_[(charClass * 2U + (negated ? 1U : 0U)) * 2U + (scope_.ignoreCase ? 1U : 0U)];
        if (!known) known = classBytes(charClass, negated);
        return *known;
    }

    [[nodiscard]] ByteSet classBytes(CharClass charClass, bool negated) const {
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
    /// a byte matches where its lower case is among the signs or the byte in a class.
    ByteSet bracket() {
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
                auto const escaped = meaningOfEscape();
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
        return bytes;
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
            auto const escaped = meaningOfEscape();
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

    std::string_view whole_;
    std::string_view rest_;
    std::ctype<char> const& ctype_;
    Scope scope_{.ignoreCase = false};
    std::vector<Frame> frames_;
    std::set<std::uint32_t> closed_;
    /// The groups that ended and may take no byte.
    std::set<std::uint32_t> emptyGroups_;
    std::map<std::string, std::uint32_t> names_;
    std::uint32_t groups_ = 0;
    std::array<std::optional<ByteSet>, std::size_t{4} * (Xdigit + 1)> classes_{};
    std::array<std::optional<ByteSet>, kBytes> anyCase_{};
};

}  // namespace

Tree parse(std::string_view expression, bool ignoreCase, std::locale const& locale) {
    return Parser(expression, ignoreCase, locale).tree();
}

}  // namespace zelk::pattern
