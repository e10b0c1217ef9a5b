#pragma once

/// @file
/// Settings, folders and processes for the length of one test.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <zelk/util/Einstellungen.h>

namespace zelk::test {

class ScopedSetting {
public:
    ScopedSetting(zelkutil::Einstellung einstellung, std::string const& wert);
    ScopedSetting(ScopedSetting const&) = delete;
    ScopedSetting& operator=(ScopedSetting const&) = delete;
    ~ScopedSetting();

private:
    zelkutil::Einstellung einstellung_;
    std::optional<std::string> previous_;
};

/// The size of a sparse file that no machine running the tests can hold in memory.
constexpr std::uintmax_t kTebibyte = std::uintmax_t{1} << 40;

/// A new empty folder, removed with all it holds.
class TempDir {
public:
    TempDir();
    TempDir(TempDir const&) = delete;
    TempDir& operator=(TempDir const&) = delete;
    ~TempDir();

    [[nodiscard]] std::filesystem::path const& path() const { return path_; }
    [[nodiscard]] std::string operator/(std::string_view name) const { return path_ / name; }

    /// Writes a file, and the folders on the way to it.
    /// @return its full path.
    std::string write(std::string_view name, std::string_view content) const;
    /// Writes a file that reports `size` bytes and takes the disk of `content` only: the rest is a
    /// hole that reads as zeros.
    std::string writeSparse(std::string_view name, std::string_view content,
                            std::uintmax_t size) const;

private:
    std::filesystem::path path_;
};

/// A `TempDir` that is the library's home folder.
class TempHome : public TempDir {
    ScopedSetting home_{zelkutil::Einstellung::HomeDir, path()};
};

struct Outcome {
    int exitCode;
    std::string output;  ///< standard output and standard error
};

/// Runs a shell command.
[[nodiscard]] Outcome run(std::string const& command);

}  // namespace zelk::test
