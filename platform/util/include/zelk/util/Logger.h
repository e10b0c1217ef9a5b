#pragma once

/// @file
/// The log. It is silent until it has a destination: the file that the setting `LogFile` names, a
/// callback, or both. A file that cannot be opened is named in one line on standard error.
/// Everything here may be called from any thread, also while the process exits.

#include <functional>
#include <string>
#include <string_view>

#include <zelk/util/export.h>

namespace zelk::logger {

/// `Report` is the level of `Logger::log`, which no setting switches off.
enum class Level { Debug, Info, Warn, Error, Report };

/// One line of the log. The texts are UTF-8 without control characters and live for the call only.
struct Entry {
    Level level;
    std::string_view category;
    std::string_view text;
};

/// Has every entry handed to the callback from now on; an empty one ends that. Calls never overlap,
/// and none to the previous callback is under way when this returns. What the callback throws or
/// logs itself is dropped; it must not call `setCallback` or change the log's settings.
/// The library logs while the process exits, too: remove the callback before what it uses is gone.
ZELKUTIL_EXPORT void setCallback(std::function<void(Entry const&)> callback);

/// Whether an entry of this level would reach a destination.
[[nodiscard]] ZELKUTIL_EXPORT bool isEnabled(Level level) noexcept;

/// The writer of one category. It takes ISO-8859-15 texts and follows every later change of the
/// destinations and the level.
class ZELKUTIL_EXPORT Logger {
public:
    /// The number that `log` does not show.
    static constexpr int kNoCode = 99;

    /// @return the category's logger, which lives until the process ends; null without memory.
    [[nodiscard]] static Logger* getInstance(std::string_view category) noexcept;

    Logger(Logger const&) = delete;
    Logger& operator=(Logger const&) = delete;

    [[nodiscard]] bool isDebugEnabled() const noexcept { return isEnabled(Level::Debug); }
    [[nodiscard]] bool isInfoEnabled() const noexcept { return isEnabled(Level::Info); }
    [[nodiscard]] bool isWarnEnabled() const noexcept { return isEnabled(Level::Warn); }
    [[nodiscard]] bool isErrorEnabled() const noexcept { return isEnabled(Level::Error); }

    void debug(std::string_view text) const noexcept { write(Level::Debug, {}, text); }
    void info(std::string_view text) const noexcept { write(Level::Info, {}, text); }
    void warn(std::string_view text) const noexcept { write(Level::Warn, {}, text); }
    void error(std::string_view text) const noexcept { write(Level::Error, {}, text); }

    void enterMethod(std::string_view name) const noexcept { trace("enter ", name); }
    void leaveMethod(std::string_view name) const noexcept { trace("leave ", name); }
    void enterConstructor(std::string_view name) const noexcept { trace("enter ctor ", name); }
    void leaveConstructor(std::string_view name) const noexcept { trace("leave ctor ", name); }
    void enterDestructor(std::string_view name) const noexcept { trace("enter dtor ", name); }
    void leaveDestructor(std::string_view name) const noexcept { trace("leave dtor ", name); }

    /// Writes "source [sourceCode] text [textCode]" whatever the level, without an empty text and
    /// without the codes that are `kNoCode`.
    void log(std::string_view source, int sourceCode, std::string_view text,
             int textCode) const noexcept;

private:
    explicit Logger(std::string_view category);

    void write(Level level, std::string_view prefix, std::string_view text) const noexcept;
    void trace(std::string_view prefix, std::string_view name) const noexcept {
        write(Level::Debug, prefix, name);
    }

    std::string category_;
};

}  // namespace zelk::logger
