#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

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

/// Writes without the SIGPIPE of a FIFO or pipe whose reader has gone, which would end the host.
/// @return the number of bytes written, or -1 with `errno`.
ssize_t writeWithoutSigpipe(int descriptor, std::string_view bytes) noexcept {
    sigset_t sigpipe;
    sigemptyset(&sigpipe);
    sigaddset(&sigpipe, SIGPIPE);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &sigpipe, &before);
    sigset_t pending;
    bool const waiting = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;

    auto const written = ::write(descriptor, bytes.data(), bytes.size());
    int const failure = errno;
    // Only a signal that this write raised is taken back; one that was pending before stays.
    if (written < 0 && failure == EPIPE && !waiting) {
        timespec const now{};
        while (sigtimedwait(&sigpipe, nullptr, &now) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    errno = failure;
    return written;
}

/// A file that is appended to. Unlike spdlog's file sink it creates no folder on the way, which
/// would hide a mistyped path, and it tells when a line is lost.
///
/// A FIFO never holds the host up for long: without a reader it cannot be opened, a reader that
/// lags gets a second to take a line, and once a line is lost the next ones wait no more until one
/// goes through whole.
class FileSink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
public:
    explicit FileSink(int descriptor) noexcept : descriptor_(descriptor) {}
    FileSink(FileSink const&) = delete;
    FileSink& operator=(FileSink const&) = delete;
    ~FileSink() override { (void)::close(descriptor_); }

    /// @return null for a file that cannot be opened.
    static std::shared_ptr<FileSink> open(std::string const& path) {
        // Without O_NONBLOCK, opening a FIFO waits for a reader, and one may never come.
        int const descriptor =
            ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
        if (descriptor < 0) return nullptr;
        // Any other file is written as it always was, such as a terminal that the user has paused.
        if (struct stat status{}; ::fstat(descriptor, &status) == 0 && !S_ISFIFO(status.st_mode)) {
            (void)::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
        }
        try {
            return std::make_shared<FileSink>(descriptor);
        } catch (...) {
            (void)::close(descriptor);
            throw;
        }
    }

    /// Whether a line has not reached the file since the last call.
    [[nodiscard]] bool lostALine() noexcept { return std::exchange(lost_, false); }

private:
    static constexpr int kPatienceMs = 1000;

    void sink_it_(spdlog::details::log_msg const& message) override {
        spdlog::memory_buf_t line;
        formatter_->format(message, line);
        stalled_ = !writeAll({line.data(), line.size()});
        if (stalled_) lost_ = true;
    }

    void flush_() override {}

    [[nodiscard]] bool writeAll(std::string_view bytes) noexcept {
        while (!bytes.empty()) {
            auto const written = writeWithoutSigpipe(descriptor_, bytes);
            if (written >= 0) {
                bytes.remove_prefix(static_cast<std::size_t>(written));
            } else if (errno != EINTR && (errno != EAGAIN || !readerTakesMore())) {
                return false;
            }
        }
        return true;
    }

    /// Waits for a FIFO that is full, unless the last line was lost already.
    [[nodiscard]] bool readerTakesMore() const noexcept {
        if (stalled_) return false;
        pollfd writable{descriptor_, POLLOUT, 0};
        int ready = 0;
        do {
            ready = ::poll(&writable, 1, kPatienceMs);
        } while (ready < 0 && errno == EINTR);
        return ready > 0;
    }

    int descriptor_;
    bool stalled_ = false;  ///< whether the last line was lost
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
