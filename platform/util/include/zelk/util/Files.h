#pragma once

/// @file
/// Paths, files and folders. Paths are the operating system's bytes and are never converted.
/// A path that cannot be reached gives the empty answer; it is no exception.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <zelk/util/export.h>

namespace zelk::zelkutil {

/// The name inside the folder, with one "/" between them.
[[nodiscard]] ZELKUTIL_EXPORT std::string concatPath(std::string_view folder,
                                                     std::string_view name);
/// The same as `concatPath`, for a file.
[[nodiscard]] ZELKUTIL_EXPORT std::string getFullFilename(std::string_view folder,
                                                          std::string_view name);

[[nodiscard]] ZELKUTIL_EXPORT bool isAbsolutePath(std::string_view path);
/// The path seen from the working folder. Links are not resolved.
[[nodiscard]] ZELKUTIL_EXPORT std::string getAbsolutePath(std::string_view path);
[[nodiscard]] ZELKUTIL_EXPORT std::string getOnlyPathOfFullFilename(std::string_view path);
[[nodiscard]] ZELKUTIL_EXPORT std::string getOnlyFilenameOfFullFilename(std::string_view path);

[[nodiscard]] ZELKUTIL_EXPORT std::string getCurrentDirectory();
/// The folder of the running program.
[[nodiscard]] ZELKUTIL_EXPORT std::string getApplicationDirectory();

/// Whether the path leads, through any links, to a regular file.
[[nodiscard]] ZELKUTIL_EXPORT bool fileExists(std::string_view path);

/// The bytes of a regular file to its end, whatever size it reports, or at most the first
/// `maxBytes`; nothing when it cannot be read or held whole.
[[nodiscard]] ZELKUTIL_EXPORT std::optional<std::string> readBinaryFromFile(
    std::string_view path, std::size_t maxBytes = std::string::npos);

/// The regular files and the links, dangling ones too, that a folder holds at construction.
class ZELKUTIL_EXPORT DirReader {
public:
    /// @param pattern a shell pattern such as "*.so"; "*.*" takes names without a dot as well.
    DirReader(std::string const& folder, std::string const& pattern);

    /// The bare names in byte order.
    [[nodiscard]] std::vector<std::string> getFiles() const { return files_; }

    /// Why the folder could not be read to its end; none for a folder that does not exist, which
    /// holds no files.
    [[nodiscard]] std::error_code const& getFehler() const noexcept { return fehler_; }

private:
    std::vector<std::string> files_;
    std::error_code fehler_;
};

}  // namespace zelk::zelkutil
