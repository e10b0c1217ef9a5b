#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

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
    logger->log("source", 99, "text", 1);
    logger->log("alone", 99, "", 99);
    EXPECT_THAT(log.lines("test"), ElementsAre("kept", "source text [1]", "alone"));
}

TEST(Logger, WritesOneUtf8LineAnEntry) {
    test::TempDir const dir;
    ScopedSetting const file(Einstellung::LogFile, dir / "log");
    kLog.error("Größe {}"_latin9, "a\nb\x1B\x85");
    EXPECT_THAT(*zelkutil::readBinaryFromFile(dir / "log"),
                MatchesRegex("[-0-9 :.]+ error  test: Größe a\\\\nb\\\\x1B\\\\x85\n"));
}

TEST(Logger, BadSettingsAreOnlyWarnings) {
    test::TempDir const dir;
    LogCapture log;
    ScopedSetting const level(Einstellung::LogLevel, "laut");
    EXPECT_THAT(log.lines(), ElementsAre(HasSubstr("laut")));

    ScopedSetting const file(Einstellung::LogFile, dir.path());
    EXPECT_THAT(log.lines(), Contains(HasSubstr(dir.path())));
    log.clear();
    kLog.info("lost");
    kLog.warn("kept");
    EXPECT_THAT(log.lines(), ElementsAre("kept"));
}

TEST(Logger, NamesAFileThatCannotBeWrittenOnceAndMakesNoFolder) {
    test::TempDir const dir;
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

TEST(Logger, SurvivesACallbackThatLogsAndThrows) {
    int calls = 0;
    setCallback([&](Entry const&) {
        ++calls;
        kLog.error("again");
        throw std::runtime_error("host");
    });
    kLog.error("first");
    kLog.error("second");
    setCallback({});
    EXPECT_EQ(calls, 2);
}

TEST(Log, AnExceptionLeavesNoExitTrace) {
    LogCapture const log;
    try {
        { auto const trace = kLog.method("returns"); }
        auto const trace = kLog.method("throws");
        throw std::runtime_error("");
    } catch (std::runtime_error const&) {
    }
    EXPECT_THAT(log.lines(), ElementsAre("enter returns", "leave returns", "enter throws"));
}

}  // namespace
}  // namespace zelk::logger
