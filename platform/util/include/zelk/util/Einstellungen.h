#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <zelk/util/export.h>

namespace zelk::zelkutil {

/// The settings, each with its environment variable. A switch is 1, true or ja; 0, false or nein.
enum class Einstellung {
    HomeDir,            ///< ZELK_HOME
    Betriebsmodus,      ///< ZELK_BETRIEBSMODUS
    FehlerMax,          ///< ZELK_FEHLER_MAX
    TestFinanzaemter,   ///< ZELK_TESTFINANZAEMTER, a switch
    SystemcheckLabels,  ///< ZELK_SYSTEMCHECK_LABELS, a switch
    DumpOpen,           ///< ZELK_DUMP_OPEN, a secret
    OverrideCode,       ///< ZELK_OVERRIDE_CODE, a secret
    LogFile,            ///< ZELK_LOG_FILE: a path, or "-" for standard error
    LogLevel,           ///< ZELK_LOG_LEVEL: debug, info, warn (the default) or error
};

/// Reads the settings: the value that the host has set, else the environment's, else the default.
/// An empty value means the default; an unreadable one gives the default and a warning.
///
/// An object holds nothing and costs nothing; every call reads afresh and is safe from any thread.
/// The log reads its two variables once, on first use, and afterwards follows `setze` alone.
class ZELKUTIL_EXPORT Einstellungen {
public:
    /// Sets a value that wins over the environment; `std::nullopt` takes it back.
    /// @return what the host had set before.
    static std::optional<std::string> setze(Einstellung einstellung,
                                            std::optional<std::string> wert);

    /// The folder of plug-ins and print templates; by default "zelk" beside the loaded libraries.
    [[nodiscard]] std::string basisHomeDir() const;
    /// The operating mode with which the runtime context starts; empty by default.
    [[nodiscard]] std::string basisBetriebsmodus() const;
    /// The most entries that a check result keeps; 10,000 by default.
    [[nodiscard]] std::uint32_t validierenFehlerMax() const;
    /// Whether the office lists include the test offices; off by default.
    [[nodiscard]] bool testTestfa() const;
    /// Whether the system check lists the labels; off by default.
    [[nodiscard]] bool testSystemcheckMitLabelInformationen() const;
    /// Switches the rule on new registrations off when it matches `overrideCode`.
    [[nodiscard]] std::string dumpOpen() const;
    /// The installation's code for `dumpOpen`. It has no default.
    [[nodiscard]] std::string overrideCode() const;

    /// The settings in force, by name. Of a secret it tells only whether it is set.
    [[nodiscard]] static std::map<std::string, std::string> holeZelkEinstellungenWerte();
    /// PATH, the loader's search path and the ZELK_* variables, with the secrets hidden likewise.
    [[nodiscard]] static std::map<std::string, std::string> holeZelkUmgebungsvariablenWerte();
};

}  // namespace zelk::zelkutil
