/*
 * Builds the German texts that the program shows beside its findings, each as a UTF-8 string or as
 * an Abbruch that pairs it with an exit code. The helpers of the unnamed namespace supply the
 * recurring parts, such as the plug-in's name and file, sub-case and year, or the reason of a
 * system error. Texts that arrive in ISO-8859-15 pass through latin9ToUtf8 once, while paths go in
 * unchanged. The functions keep no state and can be called in any order.
 */
#include "Meldungen.h"

#include <algorithm>
#include <array>
#include <utility>

#include <sys/wait.h>

#include <zelk/util/Latin9.h>

namespace pruefe {
namespace {

using zelk::zelkutil::latin9ToUtf8;

constexpr std::size_t kMebibyte = std::size_t{1} << 20;

/// Why a file cannot be read, for the reasons that a user can mend.
constexpr std::array<std::pair<std::errc, std::string_view>, 7> kGruende{{
    {std::errc::no_such_file_or_directory, "Es gibt sie nicht."},
    {std::errc::is_a_directory, "Sie ist ein Ordner."},
    {std::errc::too_many_symbolic_link_levels,
     "Ihre symbolischen Verknüpfungen bilden eine Schleife."},
    {std::errc::permission_denied, "Das Recht, sie zu lesen, fehlt."},
    {std::errc::not_a_directory, "Ein Teil ihres Pfades ist kein Ordner."},
    {std::errc::filename_too_long, "Ihr Name ist zu lang."},
    {std::errc::not_enough_memory, "Der Speicher reicht nicht für sie."},
}};

std::string fuer(SteuerFallId const& id) {
    return "für Unterfallart " + latin9ToUtf8(id.unterfallart.text) + " und Jahr " +
           latin9ToUtf8(id.veranlagungszeitraum.text);
}

/// A plug-in by its name and, for one from a file, the file.
std::string benannt(std::string const& name, std::string const& datei) {
    // Only the name is converted, the path stays as given. An empty path leaves out the " in "
    // part.
    return latin9ToUtf8(name) + (datei.empty() ? "" : " in " + datei);
}

std::string benannt(ZElKPlugin const& plugin) {
    auto const* datei = plugin.getSharedLib();
    return benannt(plugin.getName(), datei != nullptr ? datei->getName() : "");
}

std::string dasPlugin(ZElKPlugin const& plugin, SteuerFallId const& id) {
    return "Das Plug-in " + benannt(plugin) + ' ' + fuer(id);
}

/// "a", "a und b", "a, b und c".
std::string aufgezaehlt(std::vector<std::string> const& teile) {
    std::string text;
    for (std::size_t i = 0; i < teile.size(); ++i) {
        // The first part is tested before the last one, so a single part gets no " und ". An empty
        // list gives an empty text.
        text += (i == 0 ? "" : i + 1 == teile.size() ? " und " : ", ") + teile[i];
    }
    return text;
}

/// How a process ended, from the status that `waitpid` gives.
std::string wieBeendet(int status) {
    // WTERMSIG holds only for a process that a signal ended, so WIFSIGNALED is asked first. On
    // Linux a status of 11 gives "Signal 11" and one of 256 gives "Rückgabewert 1".
    return WIFSIGNALED(status) ? "Signal " + std::to_string(WTERMSIG(status))
                               : "Rückgabewert " + std::to_string(WEXITSTATUS(status));
}

std::string grundFuer(std::error_code grund) {
    // An error_code equals an errc when its category maps it to that condition, so ENOENT of the
    // system category finds the entry for no_such_file_or_directory.
    auto const* const bekannt =
        std::ranges::find_if(kGruende, [&](auto const& eintrag) { return grund == eintrag.first; });
    // The table's texts are whole sentences, whereas the system's message gets its full stop here.
    return bekannt != kGruende.end() ? std::string(bekannt->second) : grund.message() + '.';
}

std::string groesse(std::size_t bytes) {
    // Only whole mebibytes are converted, so the figure is never rounded: 268435456 becomes "256
    // MiB", 1500000 stays "1500000 Bytes".
    return bytes % kMebibyte == 0 ? std::to_string(bytes / kMebibyte) + " MiB"
                                  : std::to_string(bytes) + " Bytes";
}

}  // namespace

// The defaults stated here are set in Lieferung::vorgabe and the exit codes in Ausgang, so a
// change there needs one here.
char const* const kHilfe = R"(Aufruf: zelk-pruefe [OPTION]... DATEI...
        zelk-pruefe --systemcheck

Liest Steuerfälle aus den Dateien und prüft sie als eine Lieferung.

  --unterfallart UFA  wählt das Plug-in, das die Dateien liest (Vorgabe: 10)
  --jahr JJJJ         ebenso (Vorgabe: 2011)
  --systemcheck       zeigt System, Bibliotheken, Plug-ins und Druckvorlagen
  --help              zeigt diese Hilfe

Rückgabewert:
  0  gültig
  1  Fehler gefunden
  2  Datei nicht lesbar oder Aufruf falsch
  3  kein Plug-in oder kein Leser für Unterfallart und Jahr
  4  Plug-in fehlerhaft

Plug-ins liegen in $ZELK_HOME/plugins, sonst neben den Bibliotheken in zelk/plugins.
Muster der Felder sind in ISO-8859-15 (Latin-9). Ihre Klassen wie [[:alpha:]] folgen der
Locale der Umgebung (LC_ALL, LC_CTYPE, LANG): Eine UTF-8-Locale zählt keinen Buchstaben
von ISO-8859-15 zu den Buchstaben.
Mit ZELK_LOG_FILE=- erscheint das Protokoll der Bibliothek.
)";

std::string zitat(std::string_view utf8) {
    std::size_t zeichen = 0;
    for (std::size_t stelle = 0; stelle < utf8.size(); ++stelle) {
        // In UTF-8 a byte of the form 10xxxxxx continues a character, so only the others are
        // counted. "ä" is C3 A4: C3 counts, A4 does not.
        bool const folgebyte = (static_cast<unsigned char>(utf8[stelle]) & 0xC0U) == 0x80U;
        // The cut falls on the first byte of character 81, so no character is split, and a text of
        // exactly 80 is returned whole without dots. zeichen grows only for bytes that begin a
        // character, as the && skips it for the rest.
        if (!folgebyte && zeichen++ == kZitatLaenge) {
            return std::string(utf8.substr(0, stelle)) + "...";
        }
    }
    return std::string(utf8);
}

// Appends the hint to --help after a space, so grund has to be a complete sentence.
Abbruch falscherAufruf(std::string const& grund) {
    return {kUnlesbar, grund + " Hilfe: zelk-pruefe --help"};
}

Abbruch fehlenderWert(std::string_view option) {
    return falscherAufruf("Zu " + std::string(option) + " fehlt der Wert.");
}

Abbruch keinJahr(std::string_view argument) {
    return falscherAufruf(zitat(argument) + " ist kein Jahr.");
}

Abbruch unbekannteOption(std::string_view argument) {
    return falscherAufruf(zitat(argument) + " passt hier nicht.");
}

Abbruch keineDatei() {
    return falscherAufruf("Es ist keine Datei angegeben.");
}

Abbruch unlesbar(std::string const& datei, std::error_code grund) {
    return {kUnlesbar, datei + ": Die Datei ist nicht lesbar: " + grundFuer(grund)};
}

Abbruch zuGross(std::string const& datei, std::size_t hoechstens) {
    return {kUnlesbar, datei + ": Die Datei ist größer als " + groesse(hoechstens) +
                           ", mehr liest zelk-pruefe nicht."};
}

Abbruch keinSteuerfall(std::string const& datei) {
    return {kUnlesbar, datei + ": Die Datei enthält keinen Steuerfall."};
}

Abbruch lesefehler(std::string const& stelle, std::string const& text) {
    // An empty text would leave nothing after the place, so a fixed word stands in for it.
    return {kUnlesbar, stelle + ": " + (text.empty() ? "Lesefehler." : latin9ToUtf8(text))};
}

Abbruch keinPlugin(SteuerFallId const& id, std::string const& ordner,
                   std::vector<AusgelassenePluginDatei> const& ausgelassen) {
    auto meldung = "Kein Plug-in " + fuer(id) + " in " + ordner;
    // The qualified name is needed because the parameter ausgelassen hides the function of that
    // name.
    for (auto const& datei : ausgelassen) meldung += '\n' + pruefe::ausgelassen(datei);
    return {kKeinPlugin, meldung};
}

// Expects at least one plug-in, one offered part and one missing part, or the sentence has gaps;
// fehlendesPlugin calls it only then. With a plug-in P that has fields and rules but no reader,
// the text runs "Das Plug-in P ... bietet Felder und Regeln, aber keinen Leser für Steuerfälle."
Abbruch unvollstaendig(SteuerFallId const& id, std::vector<ZElKPlugin const*> const& plugins,
                       Angebot angebot, std::vector<AusgelassenePluginDatei> const& ausgelassen) {
    std::vector<std::string> namen, geboten, fehlt;
    for (auto const* plugin : plugins) namen.push_back(benannt(*plugin));
    auto const teil = [&](bool da, char const* ja, char const* nein) {
        (da ? geboten : fehlt).emplace_back(da ? ja : nein);
    };
    // The order of these calls is the order of the phrases in the sentence, in both lists.
    teil(angebot.felder, "Felder", "keine Felder");
    teil(angebot.regeln, "Regeln", "keine Regeln");
    teil(angebot.leser, "einen Leser", "keinen Leser für Steuerfälle");
    auto meldung = (namen.size() == 1 ? "Das Plug-in " : "Die Plug-ins ") + aufgezaehlt(namen) +
                   ' ' + fuer(id) + (namen.size() == 1 ? " bietet " : " bieten ") +
                   aufgezaehlt(geboten) + ", aber " + aufgezaehlt(fehlt) + '.';
    for (auto const& datei : ausgelassen) meldung += '\n' + pruefe::ausgelassen(datei);
    return {kKeinPlugin, meldung};
}

std::string eigenerCode(ZElKPlugin const& plugin, SteuerFallId const& id, std::int32_t code) {
    return dasPlugin(plugin, id) + " antwortet mit seinem eigenen Code " + std::to_string(code) +
           '.';
}

std::string fehlerMitNull(ZElKPlugin const& plugin, SteuerFallId const& id) {
    return dasPlugin(plugin, id) + " meldet Fehler, antwortet aber mit dem Code 0 für gültig.";
}

std::string ohneFormalePruefung(ZElKPlugin const& plugin, SteuerFallId const& id) {
    return dasPlugin(plugin, id) +
           " lässt die formale Prüfung aus: Kein Wert wurde gegen sein Format geprüft.";
}

std::string unuebersetzbaresMuster(SteuerFallId const& id, std::string const& feld,
                                   std::string const& muster, std::string const& fehler) {
    // The pattern is converted before zitat cuts it, because zitat counts characters by their
    // UTF-8 bytes.
    return "Ein Muster des Plug-ins " + fuer(id) + " lässt sich nicht übersetzen: Feld " +
           latin9ToUtf8(feld) + ", Muster \"" + zitat(latin9ToUtf8(muster)) +
           "\": " + latin9ToUtf8(fehler);
}

std::string unbekanntesFormat(SteuerFallId const& id, std::string const& feld,
                              std::string_view name) {
    // name is already UTF-8, unlike the field name, and a second conversion would garble its
    // non-ASCII characters.
    return "Das Plug-in " + fuer(id) + " gibt dem Feld " + latin9ToUtf8(feld) +
           " das vordefinierte Format \"" + zitat(name) +
           "\", das es nicht gibt: Jeder Wert besteht.";
}

// For a format that could not be tied to a field of the cases; Pluginfehler::meldungen falls back
// on it.
std::string unbekanntesFormat(SteuerFallId const& id, std::string_view name) {
    return "Das Plug-in " + fuer(id) + " prüft einen Wert mit dem vordefinierten Format \"" +
           zitat(name) + "\", das es nicht gibt: Jeder Wert besteht.";
}

std::string ausnahme(SteuerFallId const& id, char const* fehler) {
    auto const plugin = "Das Plug-in " + fuer(id) + " bricht mit einer Ausnahme ab";
    return fehler == nullptr ? plugin + ", die keine std::exception ist."
                             : plugin + ": " + latin9ToUtf8(fehler);
}

std::string abbruchBeimLaden(std::string const& datei, bool entladen, int status) {
    return "Die Datei " + datei + " bricht beim " + (entladen ? "Entladen" : "Laden") +
           " ab: " + wieBeendet(status);
}

std::string abbruchDerPlugins(std::string const& ordner, int status) {
    return "Die Plug-ins in " + ordner + " brechen beim Laden ab: " + wieBeendet(status);
}

std::string ausgelassen(AusgelassenePluginDatei const& datei) {
    return "Ausgelassen: " + datei.datei + ": " + latin9ToUtf8(datei.text);
}

std::string uebergangen(UebergangeneErweiterung const& erweiterung) {
    auto const plugin = [](std::string const& name, std::string const& datei) {
        return "Plug-in " + benannt(name, datei);
    };
    auto const wofuer = erweiterung.typ == tag_erweiterung_typ::FinanzamtsDaten
                            ? std::string("für die Finanzämter")
                            : "für Unterfallart " + latin9ToUtf8(erweiterung.unterfallart.text) +
                                  " und Jahr " + std::to_string(erweiterung.jahr);
    return "Übergangen: " + plugin(erweiterung.plugin, erweiterung.datei) + ' ' + wofuer +
           ", denn " + plugin(erweiterung.vorrangPlugin, erweiterung.vorrangDatei) +
           " bietet es bereits an.";
}

std::string grenze(std::size_t hoechstens) {
    return "Die Liste ist womöglich gekürzt: Das Prüfergebnis fasst höchstens " +
           std::to_string(hoechstens) + " Fehler. Die Grenze setzt ZELK_FEHLER_MAX.";
}

std::string zusammenfassung(std::size_t faelle, bool gueltig) {
    // Only the count 1 takes the singular, so an empty delivery reads "0 Fälle".
    return std::to_string(faelle) + (faelle == 1 ? " Fall" : " Fälle") +
           " geprüft: " + (gueltig ? "gültig" : "nicht gültig");
}

Abbruch systemcheckFehler(int code, std::string const& home, std::string const& fehlendeKerne) {
    auto meldung = "Der Systemcheck endet mit Fehler " + std::to_string(code) + '.';
    if (!fehlendeKerne.empty()) {
        meldung +=
            " Der Ordner " + home + " enthält keine der Kernbibliotheken " + fehlendeKerne + '.';
    }
    // code appears only in the text; the exit code is kBeanstandet whatever its value.
    return {kBeanstandet, meldung};
}

}  // namespace pruefe
