/*
 * Loads the plug-ins from the folder once, keeps them together with those registered in code, and
 * passes each on to the observers. getInstanz takes the lock, signs up the observer and starts
 * ladeOrdner on the first call; lade turns each file into a filled plug-in or a logged entry in
 * ausgelassen_. The lock must be re-entrant, because registriere takes it again while ladeOrdner
 * runs under it.
 */
#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include <zelk/plugin/ZElKPluginManager.h>
#include <zelk/util/Einstellungen.h>
#include <zelk/util/Files.h>
#include <zelk/util/Latin9.h>
#include <zelk/util/SharedLib.h>

#include "platform/util/Log.h"

namespace {

using namespace zelk::zelkutil;

constexpr zelk::logger::Log kLog{"zelk.plugin.ZElKPluginManager"};

/// As `ZELK_PLUGIN` defines it.
constexpr char kEinstiegspunkt[] = "zelk_plugin_einstieg";
using Einstiegspunkt = ZelkPluginEinstieg const* (*)();

using Grund = AusgelassenePluginDatei::Grund;

/// Why a file is left out, found by the manager itself.
struct Ausschluss {
    Grund grund;
    std::string text;
};

Grund grundVon(SharedLibMangel mangel) {
    switch (mangel) {
    case SharedLibMangel::Unlesbar: return Grund::Unlesbar;
    case SharedLibMangel::Unvollstaendig: return Grund::Unvollstaendig;
    case SharedLibMangel::FremdeMaschine: return Grund::FremdeMaschine;
    case SharedLibMangel::Widerspruechlich: return Grund::Widerspruechlich;
    // Leaves the switch for the return below, which also serves a value outside the enumeration.
    // Having no default lets a compiler warn about a new enumerator.
    case SharedLibMangel::VomSystemAbgelehnt: break;
    }
    return Grund::VomSystemAbgelehnt;
}

SharedLib oeffne(std::string const& datei) {
    try {
        // Only a refusal becomes an Ausschluss; another exception passes through and lade reports
        // it as RegistrierungGescheitert.
        return SharedLib(datei);
    } catch (SharedLibRefused const& fehler) {
        throw Ausschluss{grundVon(fehler.getMangel()), fehler.getMessage()};
    }
}

ZelkPluginEinstieg const& einstiegVon(SharedLib const& bibliothek) {
    auto const funktion = reinterpret_cast<Einstiegspunkt>(bibliothek.getSymbol(kEinstiegspunkt));
    auto const* einstieg = funktion != nullptr ? funktion() : nullptr;
    if (einstieg == nullptr) {
        throw Ausschluss{Grund::OhneEinstiegspunkt,
                         fmt::format("Der Einstiegspunkt {} fehlt.", kEinstiegspunkt)};
    }
    // Checked before name and registriere are read, since only the leading number is common to all
    // interface versions. A plug-in that answers 2 is left out with "Schnittstellenversion 2 statt
    // 1."
    if (einstieg->schnittstellenVersion != ZElKPluginV1::kSchnittstellenVersion) {
        throw Ausschluss{
            Grund::FremdeSchnittstelle,
            fmt::format("Schnittstellenversion {} statt {}.", einstieg->schnittstellenVersion,
                        ZElKPluginV1::kSchnittstellenVersion)};
    }
    return *einstieg;
}

/// @param ausgelassen gets the file when it cannot serve.
std::unique_ptr<ZElKPlugin> lade(std::string const& datei,
                                 std::vector<AusgelassenePluginDatei>& ausgelassen) {
    auto const melde = [&](Grund grund, std::string const& text) {
        kLog.error("Plugin {} wurde nicht geladen: {}", nativeToLatin9(datei), text);
        ausgelassen.push_back({datei, grund, text});
        return nullptr;
    };
    try {
        auto const bibliothek = oeffne(datei);
        auto const& einstieg = einstiegVon(bibliothek);
        auto plugin = std::make_unique<ZElKPluginV1>(einstieg.name, bibliothek);
        // Runs the plug-in's own code. If it throws, the half-filled object is destroyed and a
        // handler below returns null, so the remaining files are still loaded.
        einstieg.registriere(*plugin);
        return plugin;
    } catch (Ausschluss const& ausschluss) {
        return melde(ausschluss.grund, ausschluss.text);
    } catch (std::exception const& fehler) {
        return melde(Grund::RegistrierungGescheitert, fehler.what());
    } catch (...) {
        return melde(Grund::RegistrierungGescheitert, "Unbekannte Ausnahme.");
    }
}

}  // namespace

PluginObserver::~PluginObserver() = default;

ZElKPluginManager* ZElKPluginManager::getInstanz(PluginObserver* observer) {
    static auto* const instanz = new ZElKPluginManager;

    std::scoped_lock const lock(instanz->mutex_);
    if (observer != nullptr) instanz->meldeAn(*observer);
    // The flag is set before loading starts, so a plug-in that calls getInstanz while it loads
    // does not start the folder again. It sees just the plug-ins registered so far.
    if (!std::exchange(instanz->ordnerGelesen_, true)) instanz->ladeOrdner();
    return instanz;
}

void ZElKPluginManager::registriere(std::unique_ptr<ZElKPlugin> plugin) {
    // Null is what lade returns for a file left out.
    if (plugin == nullptr) return;
    std::scoped_lock const lock(mutex_);
    // Ownership ends here, and the plug-in is never deleted. It is entered before the observers
    // hear of it: one that signs up during the loop gets it from meldeAn, and not a second time
    // from the copied list.
    auto const* registriert = plugins_.emplace_back(plugin.release());
    // A copy, since an observer may bring in another.
    for (auto* observer : std::vector(observer_)) observer->pluginRegistriert(*registriert);
}

void ZElKPluginManager::meldeAn(PluginObserver& observer) {
    if (std::ranges::find(observer_, &observer) != observer_.end()) return;
    observer_.push_back(&observer);
    // A late observer catches up in the order of registration, on which the rule that the first
    // offer wins depends.
    for (auto const* plugin : plugins_) observer.pluginRegistriert(*plugin);
}

void ZElKPluginManager::ladeOrdner() {
    auto const ordner = concatPath(Einstellungen().basisHomeDir(), "plugins");
    DirReader const inhalt(ordner, "*.so");
    // The order of the names decides which of two plug-ins with the same offer comes first and so
    // serves.
    for (auto const& name : inhalt.getFiles()) {
        registriere(lade(getFullFilename(ordner, name), ausgelassen_));
    }
    if (inhalt.getFehler()) {
        std::string const text = "Der Ordner ist nicht lesbar.";
        kLog.error("Der Plugin-Ordner {} wurde nicht gelesen: {}", nativeToLatin9(ordner), text);
        ausgelassen_.push_back({ordner, Grund::OrdnerUnlesbar, text});
    }
}
