#pragma once

#include <string>

#include <zelk/util/export.h>

/// A loaded library file. It stays loaded until the process ends, since nobody can tell when the
/// last object with code in it is gone; a `SharedLib` is therefore a plain value.
class ZELKUTIL_EXPORT SharedLib {
public:
    /// Loads the file and runs its initialisers. A relative path starts at the working folder.
    /// @throws zelk::exception::ZelkException with the reason when it cannot be loaded.
    explicit SharedLib(std::string const& path);

    /// The absolute path of the file.
    [[nodiscard]] std::string const& getName() const noexcept { return path_; }

    /// @return the address of an exported symbol, or null.
    [[nodiscard]] void* getSymbol(char const* name) const noexcept;

private:
    std::string path_;
    void* handle_;
};

/// Reads the versions that the CMake function `zelk_stamp_version` has put into a library file,
/// without loading it. A bare file name is looked for in the home folder.
/// @return false, leaving both texts as they were, when the file holds no stamp or is damaged.
ZELKUTIL_EXPORT bool getSharedLibVersionInfo(std::string const& file, std::string& productVersion,
                                             std::string& fileVersion);
