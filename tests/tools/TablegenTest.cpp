/*
 * Runs the table generator as a command on a small tab-separated table and checks its exit code,
 * its messages and the file it writes. Both tests pass the table through `generate`, which names
 * one fixed set of columns, and look at the result through `output`, which is empty when no file
 * was written.
 */
#include <gmock/gmock.h>

#include <zelk/util/Files.h>

#include "tests/support/Sandbox.h"

namespace zelk {
namespace {

class Tablegen : public testing::Test {
protected:
    test::Outcome generate(std::string const& table) {
        return test::run(TABLEGEN " " + dir_.write("in.tsv", table) + " " + dir_ / "out.inc" +
                         " code:number:1:99:ascending flag:letter:JN text:text:0:4:unique");
    }

    std::optional<std::string> output() { return zelkutil::readBinaryFromFile(dir_ / "out.inc"); }

private:
    test::TempDir dir_;
};

TEST_F(Tablegen, WritesRowsInLatin9) {
    EXPECT_EQ(generate("# comment\n\n1\tJ\tü€\"1\r\n2\tN\n").exitCode, 0);
    // The bytes are written as three-digit octal escapes: ü is 374, € is 244 and the quote is 042.
    // Three digits end an escape, so the 1 after the quote remains text.
    EXPECT_EQ(output(), "{1, 'J', \"\\374\\244\\0421\"},\n{2, 'N', \"\"},\n");
}

TEST_F(Tablegen, RefusesABadRowWithItsFileAndLine) {
    std::pair<char const*, char const*> const cases[]{
        {"4\tJ\tb", "code 4 stands after 5"},
        {"05\tJ\tb", "code 05 occurs twice"},
        {"100\tJ\tb", "code 100 is not within 1 to 99"},
        {"6x\tJ\tb", "\"6x\" is no number"},
        {"6\tX\tb", "flag \"X\" is none of the letters JN"},
        {"6\tJ\ta", "text a occurs twice"},
        {"6\tJ\tabcde", "text has 5 characters"},
        {"6\tJ\tł", "text cannot be written in ISO-8859-15"},
        {"6\tJ\t\x01", "text holds a control character"},
        {"6\tJ\tb\tc", "more than 3 fields"},
    };
    for (auto const& [row, reason] : cases) {
        auto const outcome = generate(std::string("# comment\n5\tJ\ta\n") + row);
        EXPECT_EQ(outcome.exitCode, 1) << row;
        EXPECT_THAT(outcome.output, testing::HasSubstr(std::string("in.tsv:3: ") + reason));
        EXPECT_EQ(output(), std::nullopt) << row;
    }
}

}  // namespace
}  // namespace zelk
