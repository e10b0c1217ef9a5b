#pragma once

/// @file
/// What is installed, and in which versions: the listed components that lie in the home folder, the
/// registered plug-ins and the print templates. A component's versions are read from its file,
/// which is never run.
///
/// The functions may be called from any thread while none registers a plug-in. Each of them throws
/// a `zelk::exception::ZelkException` with the code 610001001 (`ZELK_ALLGEMEINER_FEHLER`) when the
/// home folder holds no component of the list that it reads, as one without the library holds
/// none. The system check catches and reports it; a host that calls them directly must catch it.

#include <cstdint>
#include <set>
#include <string>

#include <zelk/Unterfallart.h>
#include <zelk/Veranlagungszeitraum.h>
#include <zelk/basis/export.h>
#include <zelk/komponenten.h>

/// One component, plug-in or print template. A version that could not be read is "nicht vorhanden".
class ZELKBASIS_EXPORT SharedLibVersioninfoType {
public:
    enum Kind : std::int32_t { Unnamed = -1, Mandatory = 0, Library = 1, Other = 2 };

    /// Sets the name and its kind. A library's loses its version: "libabc.2.1.dylib" becomes
    /// "libabc.dylib".
    void setName(std::string const& text);

    bool found = false;  ///< whether the versions could be read
    std::string productVersion;
    std::string fileVersion;
    std::string name;     ///< written by `setName` alone
    Kind kind = Unnamed;  ///< likewise
};

/// Orders by kind, then by the bytes of the name.
struct ZELKBASIS_EXPORT SharedLibsComparisonFunctor {
    bool operator()(SharedLibVersioninfoType const& a, SharedLibVersioninfoType const& b) const;
};

using SharedLibVersioninfoSet = std::set<SharedLibVersioninfoType, SharedLibsComparisonFunctor>;

/// The inventory. A component that is a link bears the name of the file it leads to; if it leads to
/// none, it gets an error line in the log and is left out. Of two entries with one name the first
/// stays: components come before plug-ins, and those before print templates.
/// @param liste the components to look for, in any letter case.
/// @param ufa, vz narrow the plug-ins and print templates; null stands for all.
[[nodiscard]] ZELKBASIS_EXPORT SharedLibVersioninfoSet getSharedLibVersionInfo(
    zelk::data::ZelkBinaryListId liste, Unterfallart const* ufa, Veranlagungszeitraum const* vz);

/// The whole inventory as "name|product version|file version|name|...", with "???" for a version
/// that could not be read. The argument has no effect.
/// @throws zelk::exception::ZelkException 610001001 in a home folder without a listed component,
///         such as one without the library.
[[nodiscard]] ZELKBASIS_EXPORT std::string patchVersion(bool);

/// Writes the whole inventory into the log, whatever its level, one line for each entry.
/// @throws zelk::exception::ZelkException 610001001 in a home folder without a listed component,
///         having written no entry.
ZELKBASIS_EXPORT void logBinaryVersionInfos();

/// The highest product version and the highest file version among the core libraries, plug-ins and
/// print templates; empty where none is above 0.0.0.0. An exception leaves both as they were.
/// @return 1.
ZELKBASIS_EXPORT int getHighestVersions(std::string& productVersion, std::string& fileVersion);
