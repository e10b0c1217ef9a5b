#include <array>
#include <atomic>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include <fmt/format.h>
#include <spdlog/details/null_mutex.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <zelk/util/Latin9.h>
#include <zelk/util/Logger.h>
#include <zelk/util/Text.h>

#include "platform/util/Immortal.h"
#include "platform/util/LogSettings.h"

namespace zelk::logger {
namespace {

using namespace zelkutil;

constexpr std::array<std::string_view, 5> kLevelNames{"debug", "info", "warn", "error", "report"};
constexpr Level kDefaultLevel = Level::Warn;
constexpr std::string_view kOwnCategory = "zelk.logger";

/// A lost log line must never fail the operation that wrote it.
void ignoringFailure(auto const& action) noexcept try { action(); } catch (...) {
}

std::string_view nameOf(Level level) {
    return kLevelNames[static_cast<std::size_t>(level)];
}

std::optional<Level> parseLevel(std::string_view name) {
    if (name.empty()) return kDefaultLevel;
    for (Level const level : {Level::Debug, Level::Info, Level::Warn, Level::Error}) {
        if (compareIgnoreCase(name, nameOf(level)) == 0) return level;
    }
    return std::nullopt;
}

/// UTF-8 with the control characters escaped, so that no value can forge a line.
std::string toLine(std::string_view latin9) {
    std::string line;
    for (char const c : latin9) {
        if (!isControl(c)) {
            line += c;
        } else if (c == '\n') {
            line += "\\n";
        } else if (c == '\t') {
            line += "\\t";
        } else {
            line += fmt::format("\\x{:02X}", static_cast<unsigned char>(c));
        }
    }
    return latin9ToUtf8(line);
}

/// A file that is appended to. Unlike spdlog's file sink it creates no folder on the way, which
/// would hide a mistyped path, and it tells when a line is lost.
class FileSink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
public:
    explicit FileSink(std::FILE* file) : file_(file) {}

    /// @return null for a file that cannot be opened.
    static std::shared_ptr<FileSink> open(std::string const& path) {
        std::FILE* const file = std::fopen(path.c_str(), "abe");
        return file != nullptr ? std::make_shared<FileSink>(file) : nullptr;
    }

    /// Whether a line has not reached the file since the last call.
    [[nodiscard]] bool lostALine() noexcept { return std::exchange(lost_, false); }

private:
    void sink_it_(spdlog::details::log_msg const& message) override {
        spdlog::memory_buf_t line;
        formatter_->format(message, line);
        if (std::fwrite(line.data(), 1, line.size(), file_.get()) != line.size()) lost_ = true;
    }

    void flush_() override {
        if (std::fflush(file_.get()) != 0) lost_ = true;
    }

    struct Close {
        void operator()(std::FILE* file) const noexcept { (void)std::fclose(file); }
    };

    std::unique_ptr<std::FILE, Close> file_;
    bool lost_ = false;
};

constexpr char const* kPattern = "%Y-%m-%d %H:%M:%S.%e %v";

class Destinations {
public:
    Destinations() { applySettings(); }

    [[nodiscard]] Level level() const noexcept { return level_; }
    [[nodiscard]] bool accept(Level level) const noexcept { return open_ && level >= level_; }

    void applySettings() {
        std::scoped_lock const lock(mutex_);
        auto const levelText = rawSetting(Einstellung::LogLevel);
        auto const level = parseLevel(levelText);
        level_ = level.value_or(kDefaultLevel);

        path_ = rawSetting(Einstellung::LogFile);
        file_ = nullptr;
        fileSink_ = nullptr;
        lossReported_ = false;
        if (path_ == "-") {
            file_ = std::make_shared<spdlog::sinks::stderr_sink_st>();
        } else if (!path_.empty()) {
            fileSink_ = FileSink::open(path_);
            file_ = fileSink_;
        }
        if (file_) file_->set_pattern(kPattern);
        open_ = file_ || callback_;

        if (!level) warn("Unbekannte Protokollstufe: " + nativeToLatin9(levelText));
        if (!file_ && !path_.empty()) {
            warn("Protokolldatei lässt sich nicht öffnen: "_latin9 + nativeToLatin9(path_));
            // Whoever named the file expects a log, and would otherwise get none without a word.
            tellStderr("öffnen");
        }
    }

    void setCallback(std::function<void(Entry const&)> callback) {
        std::scoped_lock const lock(mutex_);
        callback_.swap(callback);
        open_ = file_ || callback_;
    }

    void write(Entry const& entry) {
        if (delivering) return;
        std::scoped_lock const lock(mutex_);
        deliver(entry);
    }

private:
    void warn(std::string_view text) {
        if (accept(Level::Warn)) deliver({Level::Warn, kOwnCategory, toLine(text)});
    }

    void tellStderr(std::string_view failure) const noexcept {
        ignoringFailure([&] {
            fmt::print(stderr, "zelk: Protokolldatei lässt sich nicht {}: {}\n", failure, path_);
        });
    }

    void deliver(Entry const& entry) noexcept {
        delivering = true;
        ignoringFailure([&] {
            if (!file_) return;
            auto const line =
                fmt::format("{:<6} {}: {}", nameOf(entry.level), entry.category, entry.text);
            file_->log({{}, spdlog::level::info, line});
            file_->flush();
            if (fileSink_ && fileSink_->lostALine() && !std::exchange(lossReported_, true)) {
                tellStderr("schreiben");
            }
        });
        ignoringFailure([&] {
            if (callback_) callback_(entry);
        });
        delivering = false;
    }

    static inline thread_local bool delivering = false;

    std::mutex mutex_;
    std::string path_;
    spdlog::sink_ptr file_;
    std::shared_ptr<FileSink> fileSink_;  ///< the same as `file_`, but for standard error
    bool lossReported_ = false;
    std::function<void(Entry const&)> callback_;
    std::atomic<Level> level_ = kDefaultLevel;
    std::atomic<bool> open_ = false;
};

/// Made on first use and never destroyed, like `immortal`, for the log is written while the process
/// exits. `made` tells the call that made them.
Destinations& destinations(bool* made = nullptr) {
    static Destinations* const object = [made] {
        if (made != nullptr) *made = true;
        return new Destinations;
    }();
    return *object;
}

struct Loggers {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<Logger>, std::less<>> byCategory;
};

}  // namespace

void applySettings() {
    bool made = false;
    auto& all = destinations(&made);
    // Made just now, they have read the settings already, and named a file that cannot be opened.
    if (!made) all.applySettings();
}

std::string_view levelName() {
    return nameOf(destinations().level());
}

void setCallback(std::function<void(Entry const&)> callback) {
    destinations().setCallback(std::move(callback));
}

bool isEnabled(Level level) noexcept {
    return destinations().accept(level);
}

Logger::Logger(std::string_view category) : category_(toLine(category)) {}

Logger* Logger::getInstance(std::string_view category) noexcept try {
    auto& [mutex, byCategory] = immortal<Loggers>();
    std::scoped_lock const lock(mutex);
    auto found = byCategory.find(category);
    if (found == byCategory.end()) {
        found = byCategory.emplace(category, std::unique_ptr<Logger>(new Logger(category))).first;
    }
    return found->second.get();
} catch (std::bad_alloc const&) {
    return nullptr;
}

void Logger::log(std::string_view source, int sourceCode, std::string_view text,
                 int textCode) const noexcept {
    if (!isEnabled(Level::Report)) return;
    ignoringFailure([&] {
        std::string line(source);
        if (sourceCode != kNoCode) line += fmt::format(" [{}]", sourceCode);
        if (!text.empty()) line += fmt::format(" {}", text);
        if (textCode != kNoCode) line += fmt::format(" [{}]", textCode);
        write(Level::Report, {}, line);
    });
}

void Logger::write(Level level, std::string_view prefix, std::string_view text) const noexcept {
    if (!isEnabled(level)) return;
    ignoringFailure([&] {
        destinations().write({level, category_, std::string(prefix) + toLine(text)});
    });
}

}  // namespace zelk::logger
