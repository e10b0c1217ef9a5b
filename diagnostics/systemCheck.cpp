#include "diagnostics/systemCheck.h"

#include <cstddef>
#include <exception>
#include <map>
#include <string>
#include <string_view>

#include <zelk/basis/systemCheck.h>
#include <zelk/plugin/ZElKErweiterungsManager.h>
#include <zelk/service/ZElKServiceFactory.h>
#include <zelk/util/Einstellungen.h>
#include <zelk/util/Files.h>
#include <zelk/util/GUIService.h>
#include <zelk/util/Latin9.h>
#include <zelk/util/Text.h>
#include <zelk/util/ZelkException.h>
#include <zelk/versionen.h>

#include "diagnostics/LabelInfo.h"
#include "platform/util/Log.h"

namespace zelk::basis {
namespace {

using namespace zelkutil;
using System = ZelkSystemInformation;

constexpr logger::Log kLog{"zelkbasis.zelk.common.systemCheck"};

/// A line of blanks is as wide as the block it stands in.
enum Breite : std::size_t {
    Einstellungsblock = 43,
    Systemblock = 52,
    Ergebnisblock = 56,
    Tippblock = 59,
    Kopf = 63,
};

void zeile(std::string_view text, std::string_view wert = {}) {
    kLog.report(text, "{}", wert);
}

void leerzeile(Breite breite, std::string_view wert = {}) {
    zeile(std::string(breite, ' '), wert);
}

void ueberschrift(Breite breite, std::string_view text) {
    leerzeile(breite);
    zeile(text);
    leerzeile(breite);
}

/// The progress display, or nothing where it is not wanted.
class Dialog {
public:
    explicit Dialog(bool gewuenscht) : anzeige_(gewuenscht ? eingeschalteteAnzeige() : nullptr) {}

    void oeffne() const {
        GUIService::Texte leer;
        leer.fill(" ");
        if (anzeige_ != nullptr) anzeige_->initDialog(leer, 0, kProzent);
    }
    void zeige(std::int16_t prozent, GUIService::Texte const& texte) const {
        if (anzeige_ != nullptr) anzeige_->updateDialog(texte, prozent, kProzent);
    }
    void schliesse() const {
        if (anzeige_ != nullptr) anzeige_->closeDialog();
    }

private:
    static constexpr std::int16_t kProzent = 100;

    static GUIService* eingeschalteteAnzeige() {
        auto* const anzeige = dynamic_cast<GUIService*>(
            UtilServiceFactory::getService(UtilServiceFactory::kGUIService));
        return anzeige != nullptr && anzeige->isDialogEnabled() ? anzeige : nullptr;
    }

    GUIService* anzeige_;
};

// The machine

void schreibeBetriebssystem(System const& system, Dialog const& dialog) {
    ueberschrift(Systemblock, " 1. Betriebsystem Informationen                     ");
    zeile("    Produktname     : ", system.productName);
    zeile("    Produktzusatz   : ", system.productSuffix);
    zeile("    Version         : ", system.version);
    zeile("    Typ                 : ", system.getOsTypeAsString());
    if (system.osType >= System::Windows) {
        zeile("    Build           : ", system.build);
    } else if (system.osType >= System::Linux) {
        zeile("    KernelVersion   : ", system.kernelVersion);
    }
    zeile("    ServicePack     : ", system.servicePack);
    leerzeile(Systemblock);

    auto const version = fmt::format("{}({})", system.version, system.build);
    dialog.zeige(25, {"Produktname:", system.productName, "Produktzusatz:", system.productSuffix,
                      "ServicePack:", system.servicePack, "ProduktVersion:", version,
                      "Test System :", "OS Informationen anzeigen "});
}

void schreibePlattform(System const& system, Dialog const& dialog) {
    auto const prozessoren = int2String(system.processorCount);

    zeile(" 2. Plattform Informationen                     ");
    leerzeile(Systemblock);
    zeile("    Architektur          : ", system.architecture);
    zeile("    Anzahl Prozessoren   : ", prozessoren);
    leerzeile(Systemblock);

    dialog.zeige(50, {"Architektur:", system.architecture, "", "", "Prozessoren:", prozessoren, "",
                      "", "Test System:", "Plattform Informationen anzeigen"});
}

void schreibeSpeicher(System const& system, Dialog const& dialog) {
    auto const speicher = int642String(system.totalMemory);
    auto const speicherFrei = int642String(system.freeMemory);
    auto const auslagerung = int642String(system.totalSwap);
    auto const auslagerungFrei = int642String(system.freeSwap);

    zeile(" 3. Speicher Informationen                     ");
    leerzeile(Systemblock);
    zeile("    Physikalischer Arbeitsspeicher        :  ", speicher);
    zeile("    Freier physikalischer Arbeitsspeicher :  ", speicherFrei);
    zeile("    Größe der Auslagerungsdatei           :  "_latin9, auslagerung);
    zeile("    Von der Auslagerungsdatei sind frei   :  ", auslagerungFrei);
    leerzeile(Systemblock);

    dialog.zeige(
        75, {"Realer Speicher gesamt   :", speicher, "Realer Speicher frei     :", speicherFrei,
             "Auslagerungsdatei gesamt:", auslagerung, "Auslagerungsdatei frei  :", auslagerungFrei,
             "Test System:", "Speicherbelegung anzeigen"});
}

zelk_fehlercode meldeFehlendeSystemdaten(System const& system) {
    kLog.reportWithCode(system.errorCode,
                        " ######## Ergebnis : Es ist ein FEHLER aufgetreten !       ", "{}",
                        system.getErrorMessage());
    ueberschrift(Tippblock, " Tipp zur Fehlerbeseitigung                                ");
    zeile("    - Ggf. Netzwerkeinträge in zelk.ini kontrollieren      "_latin9);
    leerzeile(Tippblock);
    return ZELK_ALLGEMEINER_FEHLER;
}

zelk_fehlercode schreibeSystem(System const& system, bool mitDialog) {
    if (system.state != System::Collected) return meldeFehlendeSystemdaten(system);

    Dialog const dialog(mitDialog);
    dialog.oeffne();
    leerzeile(Kopf);
    zeile("~~~~~~~~~~~~~~~~~~~~ System Check ~~~~~~~~~~~~~~~~~~~~");
    schreibeBetriebssystem(system, dialog);
    schreibePlattform(system, dialog);
    schreibeSpeicher(system, dialog);
    dialog.schliesse();
    return ZELK_OK;
}

// The result

void meldeFehler() {
    ueberschrift(Ergebnisblock, " ######## Ergebnis : Es ist ein FEHLER aufgetreten !    ");
}

void meldeErfolg() {
    leerzeile(Ergebnisblock);
    ueberschrift(Ergebnisblock, " ######## Ergebnis : Es ist kein Fehler aufgetreten.    ");
    zeile(std::string(Ergebnisblock, '~'));
    leerzeile(Ergebnisblock);
}

// The installation

zelk_fehlercode schreibeVersionen() {
    zeile(" 4. Shared Library Informationen                     ");
    leerzeile(Systemblock);
    try {
        logBinaryVersionInfos();
        return ZELK_OK;
    } catch (exception::ZelkException const& fehler) {
        meldeFehler();
        zeile(fehler.getMessage());
        leerzeile(Ergebnisblock);
        return fehler.getErrorcode();
    }
}

std::string beschriftung(std::string_view name) {
    return formatRight("    " + nativeToLatin9(name), Einstellungsblock - 1, ' ') + ':';
}

/// @param wert in the system's bytes, as paths and the environment are.
void schreibeWert(std::string_view name, std::string_view wert) {
    zeile(beschriftung(name), nativeToLatin9(wert));
}

void schreibeSuchpfad(std::string_view name, std::string suchpfad) {
    zeile(beschriftung(name));
    while (!suchpfad.empty()) {
        leerzeile(Einstellungsblock, nativeToLatin9(extractLeftToken(suchpfad, ':')));
    }
}

void schreibeEinstellungen(std::map<std::string, std::string> const& werte) {
    for (auto const& [name, wert] : werte) {
        if (name == "PATH") {
            schreibeSuchpfad(name, wert);
        } else {
            schreibeWert(name, wert);
        }
    }
}

void schreibeUmgebung() {
    ueberschrift(Einstellungsblock, " 5. Umgebungsvariablen und Verzeichnisse   ");
    schreibeEinstellungen(Einstellungen::holeZelkUmgebungsvariablenWerte());
    schreibeWert("Aktuelles Arbeitsverzeichnis", getCurrentDirectory());
    schreibeWert("Anwendungsverzeichnis", getApplicationDirectory());

    ueberschrift(Einstellungsblock, " 6. ZElK Einstellungen                     ");
    schreibeEinstellungen(Einstellungen::holeZelkEinstellungenWerte());
}

bool istGeholt(void const* dienst, std::string_view name) {
    if (dienst == nullptr) kLog.error("Der {} konnte nicht geholt werden.", name);
    return dienst != nullptr;
}

zelk_fehlercode schreibeLabels() {
    auto const* plugins = ZElKPluginManager::getInstanz();
    auto const* vorlagen = service::getPrintXMLService();
    bool geholt = istGeholt(ZElKErweiterungsManager::getInstanz(), "ZElKErweiterungsManager");
    geholt &= istGeholt(plugins, "Pluginmanager");
    geholt &= istGeholt(vorlagen, "ZElKPrintXMLService");
    if (!geholt) return ZELK_ALLGEMEINER_FEHLER;

    leerzeile(Einstellungsblock);
    leerzeile(Einstellungsblock);
    zeile(" Zusatzausgabe, wenn der Aufruf über zelkSystemCheck.exe erfolgt ist:"_latin9);
    zeile(" 7. ZElK Label Informationen               ");
    leerzeile(Einstellungsblock);
    try {
        common::LabelInfo const labels(plugins->getRegistriertePlugins(),
                                       vorlagen->getDruckVorlagen(nullptr, nullptr));
        labels.ausgeben();
        return ZELK_OK;
    } catch (std::exception const& fehler) {
        kLog.report("systemCheck", "Ausnahme aufgetreten: {}", fehler.what());
    } catch (...) {
        kLog.report("systemCheck", "Unbekannte Ausnahme aufgetreten!");
    }
    meldeFehler();
    return ZELK_ALLGEMEINER_FEHLER;
}

}  // namespace

zelk_fehlercode schreibeBericht(ZelkSystemInformation const& system, bool mitDialog) {
    auto ergebnis = schreibeSystem(system, mitDialog);
    if (ergebnis == ZELK_OK) ergebnis = schreibeVersionen();
    schreibeUmgebung();
    if (ergebnis == ZELK_OK && Einstellungen().testSystemcheckMitLabelInformationen()) {
        ergebnis = schreibeLabels();
    }
    if (ergebnis == ZELK_OK) meldeErfolg();
    return ergebnis;
}

int makeSystemCheck(bool mitDialog) {
    auto const trace = kLog.method("makeSystemCheck()");
    // Loads the plug-ins, so that what they log stands before the report and not inside it.
    static_cast<void>(ZElKErweiterungsManager::getInstanz());
    return schreibeBericht(ZelkSystemInformation(), mitDialog);
}

}  // namespace zelk::basis
