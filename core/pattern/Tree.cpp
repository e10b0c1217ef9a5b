#include "core/pattern/Tree.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include <fmt/format.h>

namespace zelk::pattern {
namespace {

/// A set of bytes as its ranges, printable bytes as they are and the others in hexadecimal.
std::string rangesOf(ByteSet const& bytes) {
    auto const printed = [](std::size_t byte) {
        return byte > 0x20 && byte < 0x7f ? std::string(1, static_cast<char>(byte))
                                          : fmt::format("{:#04x}", byte);
    };
    std::string text;
    forEachRun(bytes, [&](std::size_t first, std::size_t last) {
        if (!text.empty()) text += ' ';
        text += printed(first);
        if (last > first) text += '-' + printed(last);
    });
    return text;
}

std::string_view nameOf(Node::Anchor anchor) {
    switch (anchor) {
    case Node::Anchor::LineBegin: return "line-begin";
    case Node::Anchor::LineEnd: return "line-end";
    case Node::Anchor::TextBegin: return "text-begin";
    case Node::Anchor::TextEnd: return "text-end";
    case Node::Anchor::WordBoundary: return "word-boundary";
    case Node::Anchor::NotWordBoundary: return "not-word-boundary";
    case Node::Anchor::WordBegin: return "word-begin";
    case Node::Anchor::WordEnd: return "word-end";
    }
    return "";
}

std::string head(Node const& node) {
    switch (node.kind) {
    case Node::Kind::Empty: return "empty";
    case Node::Kind::Bytes:
        if (node.bytes.all()) return "any";
        if (node.bytes.count() > kBytes / 2) return "not " + rangesOf(~node.bytes);
        return rangesOf(node.bytes);
    case Node::Kind::Sequence: return "sequence";
    case Node::Kind::Choice: return "choice";
    case Node::Kind::Repeat:
        return fmt::format("repeat {},{}{}", node.least,
                           node.most == Node::kUnbounded ? "" : std::to_string(node.most),
                           node.lazy ? " lazy" : "");
    case Node::Kind::Capture: return fmt::format("capture {}", node.group);
    case Node::Kind::Atomic: return "atomic";
    case Node::Kind::Look:
        return fmt::format("look {}{}", node.behind ? "behind" : "ahead",
                           node.negated ? " not" : "");
    case Node::Kind::Reference:
        return fmt::format("reference {}{}", node.group, node.ignoreCase ? " any case" : "");
    case Node::Kind::Never: return "never";
    case Node::Kind::Anchor:
        return fmt::format(
            "{}{}", nameOf(node.anchor),
            (node.anchor == Node::Anchor::LineBegin || node.anchor == Node::Anchor::LineEnd) &&
                    !node.multiline
                ? " of text"
                : "");
    }
    return "";
}

void describe(Node const& node, int depth, std::string& text) {
    text.append(2 * static_cast<std::size_t>(depth), ' ').append(head(node)).append("\n");
    for (auto const& child : node.children) describe(child, depth + 1, text);
}

/// Whether the node may take no byte at some place of some text.
bool mayBeEmpty(Node const& node) {
    switch (node.kind) {
    case Node::Kind::Empty:
    case Node::Kind::Anchor:
    case Node::Kind::Look:
    case Node::Kind::Reference: return true;
    case Node::Kind::Bytes:
    case Node::Kind::Never: return false;
    case Node::Kind::Repeat: return node.least == 0 || mayBeEmpty(node.children.front());
    case Node::Kind::Choice: return std::ranges::any_of(node.children, mayBeEmpty);
    case Node::Kind::Sequence:
    case Node::Kind::Capture:
    case Node::Kind::Atomic: return std::ranges::all_of(node.children, mayBeEmpty);
    }
    return false;
}

/// Whether the node may take no byte at every place of every text.
bool alwaysMayBeEmpty(Node const& node) {
    switch (node.kind) {
    case Node::Kind::Empty: return true;
    case Node::Kind::Anchor:
    case Node::Kind::Look:
    case Node::Kind::Reference:
    case Node::Kind::Atomic:
    case Node::Kind::Bytes:
    case Node::Kind::Never: return false;
    case Node::Kind::Repeat: return node.least == 0 || alwaysMayBeEmpty(node.children.front());
    case Node::Kind::Choice: return std::ranges::any_of(node.children, alwaysMayBeEmpty);
    case Node::Kind::Sequence:
    case Node::Kind::Capture: return std::ranges::all_of(node.children, alwaysMayBeEmpty);
    }
    return false;
}

/// Widths above this are read as this; no text is that long.
constexpr std::uint64_t kLargestWidth = std::uint64_t{1} << 40;

}  // namespace

bool isDropped(Node const& node) {
    return node.kind == Node::Kind::Repeat && node.most == 0;
}

std::optional<std::uint64_t> widthOf(Node const& node) {
    switch (node.kind) {
    case Node::Kind::Empty:
    case Node::Kind::Anchor:
    case Node::Kind::Look: return 0;
    case Node::Kind::Bytes: return 1;
    case Node::Kind::Reference:
    case Node::Kind::Never:
    case Node::Kind::Atomic: return std::nullopt;
    case Node::Kind::Capture: return widthOf(node.children.front());
    case Node::Kind::Repeat: {
        if (isDropped(node)) return 0;
        auto const width = widthOf(node.children.front());
        if (node.least != node.most || !width) return std::nullopt;
        return std::min(*width * node.least, kLargestWidth);
    }
    case Node::Kind::Sequence: {
        std::uint64_t sum = 0;
        for (auto const& child : node.children) {
            auto const width = widthOf(child);
            if (!width) return std::nullopt;
            sum = std::min(sum + *width, kLargestWidth);
        }
        return sum;
    }
    case Node::Kind::Choice: {
        // Each alternative once: a choice nested in the first one would otherwise be measured
        // twice at each depth.
        auto const width = widthOf(node.children.front());
        for (auto child = std::next(node.children.begin()); child != node.children.end(); ++child) {
            if (widthOf(*child) != width) return std::nullopt;
        }
        return width;
    }
    }
    return std::nullopt;
}

bool takesNoByte(Node const& node) {
    switch (node.kind) {
    case Node::Kind::Empty:
    case Node::Kind::Anchor:
    case Node::Kind::Look: return true;
    case Node::Kind::Repeat: return isDropped(node) || takesNoByte(node.children.front());
    case Node::Kind::Sequence:
    case Node::Kind::Choice:
    case Node::Kind::Capture:
    case Node::Kind::Atomic: return std::ranges::all_of(node.children, takesNoByte);
    case Node::Kind::Bytes:
    case Node::Kind::Reference:
    case Node::Kind::Never: return false;
    }
    return false;
}

bool holds(Node const& node, Node::Kind kind) {
    return holds(node, [kind](Node const& part) { return part.kind == kind; });
}

bool marks(Node const& node) {
    return holds(node, Node::Kind::Capture);
}

bool emptyAtSomePlaces(Node const& node) {
    return mayBeEmpty(node) && !alwaysMayBeEmpty(node) && !takesNoByte(node);
}

std::string describe(Node const& node) {
    std::string text;
    describe(node, 0, text);
    return text;
}

}  // namespace zelk::pattern
