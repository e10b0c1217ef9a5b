/*
 * Checks three text formats against tables of inputs and expected parts: a list split at pipes, a
 * supplier line split at semicolons and a record of fixed width. The list is tested from text to
 * elements and from elements back to text, as the two directions do not mirror each other. One
 * test reads the log of the list class, so its log capture has to exist before the list is made.
 * The record is compared byte for byte, zero bytes included.
 */
#include <gmock/gmock.h>

#include <zelk/DatenLieferant.h>
#include <zelk/PipeSeparatedList.h>
#include <zelk/QuendaDatensatzV07.h>

#include "tests/support/LogCapture.h"

namespace zelk {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using Texts = std::vector<std::string>;

// Reading drops one empty element at the end, and printing drops the empty ones at the front. So
// "a||" is read as "a" and "" and printed as "a|", while "||a" is read with both empty elements
// and printed as "a". Empty elements in the middle survive both ways. A null text counts as an
// empty list.
TEST(PipeSeparatedList, DropsOnlyTheOuterEmptyElements) {
    std::tuple<char const*, Texts, char const*> const cases[]{
        {"a|b|c", {"a", "b", "c"}, "a|b|c"},
        {"a|b|", {"a", "b"}, "a|b"},
        {"a||b", {"a", "", "b"}, "a||b"},
        {"a||", {"a", ""}, "a|"},
        {"||a", {"", "", "a"}, "a"},
        {"|", {""}, ""},
        {"", {}, ""},
        {nullptr, {}, ""},
    };
    for (auto const& [text, elements, printed] : cases) {
        EXPECT_EQ(PipeSeparatedList(text).getVector(), elements);
        // Starts from the expected elements and not from the list just read, so an error in
        // reading cannot cause or hide one in printing.
        EXPECT_EQ(PipeSeparatedList(elements).toString(), printed);
    }
}

TEST(PipeSeparatedList, ReadsAnArrayUpToItsEnd) {
    std::string const marked[]{"x", "y", "ENDE", "z"};
    // An empty text ends the array just as "ENDE" does, so "y" is never reached.
    std::string const gap[]{"x", "", "y", "ENDE"};
    EXPECT_THAT(PipeSeparatedList(marked).getVector(), ElementsAre("x", "y"));
    EXPECT_THAT(PipeSeparatedList(gap).getVector(), ElementsAre("x"));
}

TEST(PipeSeparatedList, AnswersPositionsAndSentinels) {
    PipeSeparatedList const list(std::list<std::string>{"a", "b", "a"});
    EXPECT_EQ(list.getElementAt(1), "b");
    EXPECT_EQ(list.getElementAt(-1), "");
    EXPECT_EQ(list.getElementAt(list.getSize()), "");
    // "a" stands at 0 and 2, and the first place wins. The search respects case, and a text that
    // is not found gives -1.
    for (auto const& [text, index] : {std::pair("a", 0), {"b", 1}, {"A", -1}, {"", -1}}) {
        EXPECT_EQ(list.indexOf(text), index) << text;
    }
}

TEST(PipeSeparatedList, TracesItsCallsWithTheirArguments) {
    test::LogCapture const log;
    EXPECT_EQ(PipeSeparatedList("{a}").getElementAt(0), "{a}");
    // Expects exactly eight lines, a pair for each call, with the getSize() pair inside that of
    // getElementAt(0). The list is a temporary that dies at the end of its statement, so its
    // destructor is already logged here. The braces in the argument must come out unchanged.
    EXPECT_THAT(log.lines("zelkbasis.zelk.util.PipeSeparatedList"),
                ElementsAre(EndsWith("PipeSeparatedList(\"{a}\")"), EndsWith("PipeSeparatedList"),
                            EndsWith("getElementAt(0)"), EndsWith("getSize()"),
                            EndsWith("getSize()"), EndsWith("getElementAt(0)"),
                            EndsWith("~PipeSeparatedList()"), EndsWith("~PipeSeparatedList()")));
}

TEST(DatenLieferant, ReadsASupplierLineByPosition) {
    std::pair<char const*, Texts> const cases[]{
        {"Muster GmbH;Hauptstr.;12;a;x;12345;Musterstadt;y;0123 4567;info at muster;z",
         {"Muster GmbH;Hauptstr. 12a;12345;Musterstadt", "0123 4567", "info at muster"}},
        {"Muster GmbH;Hauptstr.", {"Muster GmbH;Hauptstr. ;;", "", ""}},
        {"Muster GmbH", {"Muster GmbH;;;", "", ""}},
        {";;;;;12345", {"; ;12345;", "", ""}},
        {"", {";;;", "", ""}},
    };
    // Positions count from 0: name, street, house number, its suffix, then postcode at 5, town at
    // 6, telephone at 8 and e-mail at 9; 4, 7 and 10 are ignored. The blank between street and
    // number appears once the line has a second field, even an empty one, hence "; ;12345;" but
    // "Muster GmbH;;;".
    for (auto const& [line, expected] : cases) {
        auto const lieferant = DatenLieferant::createFromString(line);
        EXPECT_EQ((Texts{lieferant.toString(), lieferant.telefon, lieferant.email}), expected);
    }
}

std::string textOf(QuendaDatensatzV07 const& satz) {
    // Copies by range because the record contains zero bytes, at which a conversion from a C
    // string would end.
    return {satz.daten.begin(), satz.daten.end()};
}

TEST(QuendaDatensatzV07, CutsLongTextsAndFillsShortOnes) {
    using namespace std::string_literals;
    auto const blanks = [](std::size_t count) { return std::string(count, ' '); };
    // The widths add up to 2717 bytes. Long texts lose their end ("2009XYZ" keeps four
    // characters), "42" is filled with zeros on the left to nine digits, and "g" and "ccc" are
    // filled with zero bytes to six and five. The s suffix keeps those zero bytes in the literals.
    // The fourth argument leaves no trace unless the first is "ZD".
    EXPECT_EQ(textOf({"10", "2009XYZ", "ccc", "unused", "42", "ffffffffX", "g"}),
              "V00052009" + blanks(36) + "10" + blanks(21) + "ffffffff" + "g\0\0\0\0\0"s +
                  "ccc\0\0"s + blanks(169) + "000000042" + blanks(2452));
}

TEST(QuendaDatensatzV07, KeepsTheZdTextInsideItsField) {
    EXPECT_EQ(textOf({"ZD", "", "", "ABC", "", "", ""}).substr(87, 5), "ABC  ");
    // The field starts at offset 87 and holds 169 bytes, so the 3000 characters must stop before
    // the nine-digit number that follows it.
    EXPECT_EQ(textOf({"ZD", "", "", std::string(3000, 'z'), "1234567890", "", ""}).substr(87),
              std::string(169, 'z') + "123456789" + std::string(2452, ' '));
}

}  // namespace
}  // namespace zelk
