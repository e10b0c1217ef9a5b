/*
 * Checks where log entries go, which levels pass, how a line is written and what happens when the
 * destination fails. Entries are collected by LogCapture, written to the file named by the LogFile
 * setting, or handed to a callback, and these destinations are shared by the whole process. The
 * FIFO failures run in child processes, so a blocked write or a deadly signal ends the child and
 * not the test run.
 */
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <zelk/util/Files.h>
#include <zelk/util/Latin9.h>

#include "platform/util/Log.h"
#include "tests/support/LogCapture.h"

namespace zelk::logger {
namespace {

using namespace testing;
using test::LogCapture;
using test::ScopedSetting;
using zelkutil::Einstellung;

constexpr Log kLog{"test"};

TEST(Logger, IsSilentUntilItHasADestinationAndThenFollowsTheLevel) {
    Logger const* const logger = Logger::getInstance("test");
    EXPECT_FALSE(logger->isErrorEnabled());

    LogCapture const log("error");
    logger->warn("lost");
    logger->error("kept");
    // The first call gives "source text [1]". The second has an empty text and gives "alone", with
    // neither a trailing gap nor a number.
    logger->log("source", 99, "text", 1);
    logger->log("alone", 99, "", 99);
    EXPECT_THAT(log.lines("test"), ElementsAre("kept", "source text [1]", "alone"));
}

TEST(Logger, AppendsOneUtf8LineAnEntry) {
    test::TempDir const dir;
    ScopedSetting const file(Einstellung::LogFile, dir.write("log", "earlier\n"));
    // Line feed, escape and the control byte 0x85 are written as visible escapes, so one entry
    // cannot spread over several lines. The Latin-9 umlauts arrive as UTF-8.
    kLog.error("Größe {}"_latin9, "a\nb\x1B\x85");
    EXPECT_THAT(*zelkutil::readBinaryFromFile(dir / "log"),
                MatchesRegex("earlier\n[-0-9 :.]+ error  test: Größe a\\\\nb\\\\x1B\\\\x85\n"));
}

TEST(Logger, BadSettingsAreOnlyWarnings) {
    test::TempDir const dir;
    LogCapture log;
    ScopedSetting const level(Einstellung::LogLevel, "laut");
    EXPECT_THAT(log.lines(), ElementsAre(HasSubstr("laut")));

    ScopedSetting const file(Einstellung::LogFile, dir.path());
    EXPECT_THAT(log.lines(), Contains(HasSubstr(dir.path())));
    log.clear();
    // After the unreadable level, information is still dropped and warnings still pass.
    kLog.info("lost");
    kLog.warn("kept");
    EXPECT_THAT(log.lines(), ElementsAre("kept"));
}

TEST(Logger, NamesAFileThatCannotBeWrittenOnceAndMakesNoFolder) {
    test::TempDir const dir;
    // /dev/full can be opened, but writing to it fails, which reaches the second kind of message.
    // The folder fails on opening already.
    std::pair<std::string, char const*> const cases[]{
        {dir / "neu/log", "öffnen"},
        {dir.path(), "öffnen"},
        {"/dev/full", "schreiben"},
    };
    for (auto const& [path, failure] : cases) {
        internal::CaptureStderr();
        {
            ScopedSetting const file(Einstellung::LogFile, path);
            kLog.error("first");
            kLog.error("second");
        }
        EXPECT_EQ(internal::GetCapturedStderr(),
                  fmt::format("zelk: Protokolldatei lässt sich nicht {}: {}\n", failure, path));
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "neu"));
}

// Idle keeps the read end open without reading; Gone closes it once the logger has its
// destination.
enum class Reader { None, Idle, Gone };

/// Logs two lines to the FIFO and exits with 0, or with a signal when a line blocks for ten
/// seconds.
[[noreturn]] void logToFifo(std::string const& fifo, Reader reader, std::string const& text) {
    ::alarm(10);
    // The read end must exist before the setting names the FIFO, because a non-blocking open for
    // writing fails without a reader. O_NONBLOCK lets this open return although nobody writes yet.
    int const end = reader == Reader::None ? -1 : ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ScopedSetting const file(Einstellung::LogFile, fifo);
    // A write to a FIFO without readers raises SIGPIPE, which would by default end the process;
    // the child must still exit with 0.
    if (reader == Reader::Gone) ::close(end);
    kLog.error("{}", text);
    kLog.error("second");
    std::exit(0);
}

TEST(Logger, NeitherWaitsForNorEndsWithTheReaderOfAFifo) {
    test::TempDir const dir;
    auto const fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    int const reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    {
        ScopedSetting const file(Einstellung::LogFile, fifo);
        kLog.error("kept");
    }
    std::string line(100, '\0');
    auto const got = ::read(reader, line.data(), line.size());
    ::close(reader);
    ASSERT_GT(got, 0);
    line.resize(static_cast<std::size_t>(got));
    EXPECT_THAT(line, EndsWith(" error  test: kept\n"));

    auto const said = [&](char const* failure) {
        return fmt::format("zelk: Protokolldatei lässt sich nicht {}: {}\n", failure, fifo);
    };
    // The parent's reader is closed by now. Were it still open, the child would inherit it and
    // Reader::None would have a reader after all.
    EXPECT_EXIT(logToFifo(fifo, Reader::None, "line"), ExitedWithCode(0), Eq(said("öffnen")));
    // The megabyte is more than a pipe holds by default, so the write cannot finish while nobody
    // reads.
    EXPECT_EXIT(logToFifo(fifo, Reader::Idle, std::string(1 << 20, 'x')), ExitedWithCode(0),
                Eq(said("schreiben")));
    EXPECT_EXIT(logToFifo(fifo, Reader::Gone, "line"), ExitedWithCode(0), Eq(said("schreiben")));
}

TEST(Logger, SurvivesACallbackThatLogsAndThrows) {
    int calls = 0;
    // Logging from inside the callback must not call it again. Two entries from outside therefore
    // make two calls, and the exceptions do not reach the code that logs.
    setCallback([&](Entry const&) {
        ++calls;
        kLog.error("again");
        throw std::runtime_error("host");
    });
    kLog.error("first");
    kLog.error("second");
    // The callback refers to the local variable calls, so it has to be removed before this
    // function ends.
    setCallback({});
    EXPECT_EQ(calls, 2);
}

TEST(Log, AnExceptionLeavesNoExitTrace) {
    LogCapture const log;
    try {
        { auto const trace = kLog.method("returns"); }
        // Destroyed while the exception unwinds the stack, so it writes no "leave" line, unlike
        // the trace in the block above, which ends normally.
        auto const trace = kLog.method("throws");
        throw std::runtime_error("");
    } catch (std::runtime_error const&) {
    }
    EXPECT_THAT(log.lines(), ElementsAre("enter returns", "leave returns", "enter throws"));
}

}  // namespace
}  // namespace zelk::logger
