/*
 * Holds an ordered list of strings, built from a container, from a terminated array or by
 * splitting a text at "|", and joins it into such a text again. The search and the join read
 * through getSize and getElementAt, which copies the element.
 */
#include <utility>

#include <zelk/PipeSeparatedList.h>
#include <zelk/util/Text.h>

#include "platform/util/Log.h"

namespace {

constexpr zelk::logger::Log kLog{"zelkbasis.zelk.util.PipeSeparatedList"};

constexpr std::string_view kSeparator = "|";
constexpr std::string_view kEndMarker = "ENDE";

}  // namespace

PipeSeparatedList::PipeSeparatedList(std::vector<std::string> elements)
    : elements_(std::move(elements)) {}

PipeSeparatedList::PipeSeparatedList(std::list<std::string> const& elements)
    : elements_(elements.begin(), elements.end()) {}

// The array must not be null and must end with an empty string or "ENDE", as nothing else stops
// the loop. The terminator is not stored.
PipeSeparatedList::PipeSeparatedList(std::string const* elements) {
    for (; !elements->empty() && *elements != kEndMarker; ++elements) {
        elements_.push_back(*elements);
    }
}

PipeSeparatedList::PipeSeparatedList(std::string const& text) {
    kLog.enterConstructor("PipeSeparatedList(\"{}\")", text);
    elements_ = zelk::zelkutil::splitString(text, kSeparator);
    // A closing separator, as in "a|b|", leaves an empty last piece, which is dropped. Just one
    // goes. The call to back() relies on the split giving at least one piece.
    if (elements_.back().empty()) elements_.pop_back();
    kLog.leaveConstructor("PipeSeparatedList");
}

PipeSeparatedList::PipeSeparatedList(char const* text)
    : PipeSeparatedList(std::string(zelk::zelkutil::orEmpty(text))) {}

PipeSeparatedList::~PipeSeparatedList() {
    auto const trace = kLog.destructor("~PipeSeparatedList()");
}

std::vector<std::string> const& PipeSeparatedList::getVector() const {
    auto const trace = kLog.method("getVector()");
    return elements_;
}

int PipeSeparatedList::getSize() const {
    auto const trace = kLog.method("getSize()");
    return static_cast<int>(elements_.size());
}

std::string PipeSeparatedList::getElementAt(int index) const {
    auto const trace = kLog.methodWith("getElementAt({})", index);
    // The test for a negative index has to come before the cast, which would turn -1 into a huge
    // position.
    if (index < 0 || index >= getSize()) return {};
    return elements_[static_cast<std::size_t>(index)];
}

int PipeSeparatedList::indexOf(std::string_view text) const {
    auto const trace = kLog.methodWith("indexOf({})", text);
    for (int index = 0, size = getSize(); index < size; ++index) {
        // The first match wins, so later duplicates are not reported.
        if (getElementAt(index) == text) return index;
    }
    return -1;
}

std::string PipeSeparatedList::toString() const {
    auto const trace = kLog.method("toString()");
    std::string text;
    for (int index = 0, size = getSize(); index < size; ++index) {
        // The separator is written once the text holds something, so none stands at the front:
        // "a", "", "b" gives "a||b".
        if (!text.empty()) text += kSeparator;
        text += getElementAt(index);
    }
    return text;
}
