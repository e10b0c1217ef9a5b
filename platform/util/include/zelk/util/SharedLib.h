#pragma once

#include <cstdint>
#include <string>

#include <zelk/util/ZelkException.h>
#include <zelk/util/export.h>

/// A loaded library file. It stays loaded until the process ends, since nobody can tell when the
/// last object with code in it is gone; a `SharedLib` is therefore a plain value.
class ZELKUTIL_EXPORT SharedLib {
public:
    /// Loads the file and runs its initialisers. A relative path starts at the working folder.
    ///
    /// Before the system's loader sees the file, its headers are checked for what that loader
    /// relies on without checking it: that the file holds what they promise, that it is built for
    /// this machine, and that they agree with each other. A file that fails is not loaded, so its
    /// headers cannot take the process down. Damaged code or data in a sound file can.
    /// @throws SharedLibRefused with the reason when it cannot be loaded.
    explicit SharedLib(std::string const& path);

    /// The absolute path of the file.
    [[nodiscard]] std::string const& getName() const noexcept { return path_; }

    /// @return the address of an exported symbol, or null.
    [[nodiscard]] void* getSymbol(char const* name) const noexcept;

private:
    std::string path_;
    void* handle_;
};

/// Why a library file was not loaded.
enum class SharedLibMangel : std::uint8_t {
    Unlesbar,            ///< "Die Datei ist nicht lesbar."
    Unvollstaendig,      ///< "Die Datei ist keine vollständige Bibliothek."
    FremdeMaschine,      ///< "Die Datei ist eine Bibliothek für eine andere Maschine."
    Widerspruechlich,    ///< "Die Kopfdaten der Bibliothek widersprechen sich (PT_DYNAMIC)."
    VomSystemAbgelehnt,  ///< the system's loader refused it, in its own words
};

/// A library file that was not loaded: the reason, and a German text in ISO-8859-15 that gives it.
class ZELKUTIL_EXPORT SharedLibRefused : public zelk::exception::ZelkException {
public:
    SharedLibRefused(SharedLibMangel mangel, zelk_fehlercode code, std::string const& text);

    [[nodiscard]] SharedLibMangel getMangel() const noexcept { return mangel_; }

private:
    SharedLibMangel mangel_;
};

/// Reads the versions that the CMake function `zelk_stamp_version` has put into a library file,
/// without loading it. A bare file name is looked for in the home folder.
/// @return false, leaving both texts as they were, when the file holds no stamp or is damaged.
ZELKUTIL_EXPORT bool getSharedLibVersionInfo(std::string const& file, std::string& productVersion,
                                             std::string& fileVersion);
