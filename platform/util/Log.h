#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/core.h>

#include <zelk/util/Logger.h>

namespace zelk::logger {

/// How the library's own code logs. It keeps the null test and the level test out of the logic, and
/// builds no message whose level is off:
///
///     constexpr logger::Log kLog{"zelk.data.Beispiel"};
///
///     auto const trace = kLog.method("lese");
///     kLog.warn("Feld {} ist ungültig"_latin9, name);
///
/// Formats take no widths, because {fmt} would measure the text as UTF-8.
class Log {
    using TraceLine = void (Logger::*)(std::string_view) const noexcept;

public:
    /// Writes an entry trace, and the exit trace when its scope ends without an exception.
    class [[nodiscard]] Trace {
    public:
        Trace(Log const& log, TraceLine enter, TraceLine leave, std::string_view name)
            : logger_(log.at(Level::Debug)), leave_(leave) {
            if (logger_ == nullptr) return;
            name_ = name;
            exceptions_ = std::uncaught_exceptions();
            (logger_->*enter)(name_);
        }
        Trace(Trace const&) = delete;
        Trace& operator=(Trace const&) = delete;
        ~Trace() {
            if (logger_ != nullptr && std::uncaught_exceptions() == exceptions_) {
                (logger_->*leave_)(name_);
            }
        }

    private:
        Logger const* logger_;
        TraceLine leave_;
        std::string name_;
        int exceptions_ = 0;
    };

    constexpr explicit Log(std::string_view category) : category_(category) {}

    [[nodiscard]] Logger* logger() const { return Logger::getInstance(category_); }

    template <typename... Args>
    void debug(fmt::format_string<Args...> format, Args&&... args) const {
        if (auto* to = at(Level::Debug))
            to->debug(fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    void info(fmt::format_string<Args...> format, Args&&... args) const {
        if (auto* to = at(Level::Info)) to->info(fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    void warn(fmt::format_string<Args...> format, Args&&... args) const {
        if (auto* to = at(Level::Warn)) to->warn(fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    void error(fmt::format_string<Args...> format, Args&&... args) const {
        if (auto* to = at(Level::Error))
            to->error(fmt::format(format, std::forward<Args>(args)...));
    }

    /// A line that is written whatever the level.
    void report(std::string_view source) const { report(source, ""); }
    template <typename... Args>
    void report(std::string_view source, fmt::format_string<Args...> format, Args&&... args) const {
        reportWithCode(Logger::kNoCode, source, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    void reportWithCode(int code, std::string_view source, fmt::format_string<Args...> format,
                        Args&&... args) const {
        if (auto* to = at(Level::Report)) {
            to->log(source, Logger::kNoCode, fmt::format(format, std::forward<Args>(args)...),
                    code);
        }
    }

    Trace method(std::string_view name) const {
        return {*this, &Logger::enterMethod, &Logger::leaveMethod, name};
    }
    /// For a trace that shows the arguments of the call.
    template <typename... Args>
    Trace methodWith(fmt::format_string<Args...> format, Args&&... args) const {
        return method(isEnabled(Level::Debug) ? fmt::format(format, std::forward<Args>(args)...)
                                              : "");
    }
    Trace constructor(std::string_view name) const {
        return {*this, &Logger::enterConstructor, &Logger::leaveConstructor, name};
    }
    Trace destructor(std::string_view name) const {
        return {*this, &Logger::enterDestructor, &Logger::leaveDestructor, name};
    }

    /// The halves of `method`, for an operation that does not trace every way out.
    void enter(std::string_view name) const {
        if (auto* to = at(Level::Debug)) to->enterMethod(name);
    }
    void leave(std::string_view name) const {
        if (auto* to = at(Level::Debug)) to->leaveMethod(name);
    }

    /// The halves of `constructor`, for one whose entry trace shows its arguments.
    template <typename... Args>
    void enterConstructor(fmt::format_string<Args...> format, Args&&... args) const {
        if (auto* to = at(Level::Debug))
            to->enterConstructor(fmt::format(format, std::forward<Args>(args)...));
    }
    void leaveConstructor(std::string_view name) const {
        if (auto* to = at(Level::Debug)) to->leaveConstructor(name);
    }

private:
    [[nodiscard]] Logger const* at(Level level) const {
        return isEnabled(level) ? logger() : nullptr;
    }

    std::string_view category_;
};

}  // namespace zelk::logger
