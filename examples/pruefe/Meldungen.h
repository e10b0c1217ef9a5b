#pragma once

/// @file
/// What zelk-pruefe says of itself, in UTF-8: its help, its exit codes and every message that ends
/// a run or stands beside the findings.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <zelk/zelk.h>

namespace pruefe {

extern char const* const kHilfe;

enum Ausgang {
    kInOrdnung = 0,
    kBeanstandet = 1,
    kUnlesbar = 2,
    kKeinPlugin = 3,
    kPluginFehlerhaft = 4,
};

/// Ends the program with a message, one line of standard error for each of its lines.
struct Abbruch {
    Ausgang ausgang;
    std::string meldung;
};

/// At most the first `kZitatLaenge` characters of a text, so that no message grows with its input.
inline constexpr std::size_t kZitatLaenge = 80;
[[nodiscard]] std::string zitat(std::string_view utf8);

// The call

[[nodiscard]] Abbruch falscherAufruf(std::string const& grund);
[[nodiscard]] Abbruch fehlenderWert(std::string_view option);
[[nodiscard]] Abbruch keinJahr(std::string_view argument);
[[nodiscard]] Abbruch unbekannteOption(std::string_view argument);
[[nodiscard]] Abbruch keineDatei();

// The files

[[nodiscard]] Abbruch unlesbar(std::string const& datei, std::error_code grund);
[[nodiscard]] Abbruch zuGross(std::string const& datei, std::size_t hoechstens);
[[nodiscard]] Abbruch keinSteuerfall(std::string const& datei);
/// @param text the reader's own, in ISO-8859-15; empty when it gives none.
[[nodiscard]] Abbruch lesefehler(std::string const& stelle, std::string const& text);

// The plug-in

/// @param ordner the folder of the plug-ins, as the system spells it.
/// @param ausgelassen its files that the library left out, each named on a line of its own.
[[nodiscard]] Abbruch keinPlugin(SteuerFallId const& id, std::string const& ordner,
                                 std::vector<AusgelassenePluginDatei> const& ausgelassen);
/// What reading and validating the cases of a sub-case and year takes of the plug-ins.
struct Angebot {
    bool felder = false;
    bool regeln = false;
    bool leser = false;
};
/// @param plugins those that offer part of it, which lacks the rest.
/// @param ausgelassen the files of the plug-in folder that the library left out, each named on a
/// line of its own.
[[nodiscard]] Abbruch unvollstaendig(SteuerFallId const& id,
                                     std::vector<ZElKPlugin const*> const& plugins, Angebot angebot,
                                     std::vector<AusgelassenePluginDatei> const& ausgelassen);
/// What the plug-in of the rules answered beside its findings.
[[nodiscard]] std::string eigenerCode(ZElKPlugin const& plugin, SteuerFallId const& id,
                                      std::int32_t code);
[[nodiscard]] std::string fehlerMitNull(ZElKPlugin const& plugin, SteuerFallId const& id);
[[nodiscard]] std::string ohneFormalePruefung(ZElKPlugin const& plugin, SteuerFallId const& id);
/// The texts of field, pattern and error are the library's, in ISO-8859-15.
[[nodiscard]] std::string unuebersetzbaresMuster(SteuerFallId const& id, std::string const& feld,
                                                 std::string const& muster,
                                                 std::string const& fehler);
/// @param name as the log quotes it, in UTF-8.
[[nodiscard]] std::string unbekanntesFormat(SteuerFallId const& id, std::string const& feld,
                                            std::string_view name);
[[nodiscard]] std::string unbekanntesFormat(SteuerFallId const& id, std::string_view name);
/// @param fehler the exception's text in ISO-8859-15, or null for one that is no std::exception.
[[nodiscard]] std::string ausnahme(SteuerFallId const& id, char const* fehler);

/// A file of the plug-in folder whose loading, or else unloading, ended the process that tried it.
/// @param status as `waitpid` gives it.
[[nodiscard]] std::string abbruchBeimLaden(std::string const& datei, bool entladen, int status);
/// The loading of the plug-in folder by the library ended the process that tried it, while no
/// file's alone did.
[[nodiscard]] std::string abbruchDerPlugins(std::string const& ordner, int status);
/// A file of the plug-in folder that the library left out, and why.
[[nodiscard]] std::string ausgelassen(AusgelassenePluginDatei const& datei);
/// A plug-in whose extension the library passed over for that of an earlier one.
[[nodiscard]] std::string uebergangen(UebergangeneErweiterung const& erweiterung);

// The verdict

[[nodiscard]] std::string grenze(std::size_t hoechstens);
[[nodiscard]] std::string zusammenfassung(std::size_t faelle, bool gueltig);
/// @param fehlendeKerne the core libraries that the home folder lacks, all of them, or empty.
[[nodiscard]] Abbruch systemcheckFehler(int code, std::string const& home,
                                        std::string const& fehlendeKerne);

}  // namespace pruefe
