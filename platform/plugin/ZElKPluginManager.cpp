#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include <zelk/plugin/ZElKPluginManager.h>
#include <zelk/util/Einstellungen.h>
#include <zelk/util/Files.h>
#include <zelk/util/Latin9.h>
#include <zelk/util/ZelkException.h>

#include "platform/util/Log.h"

namespace {

using namespace zelk::zelkutil;

constexpr zelk::logger::Log kLog{"zelk.plugin.ZElKPluginManager"};

/// As `ZELK_PLUGIN` defines it.
constexpr char kEinstiegspunkt[] = "zelk_plugin_einstieg";
using Einstiegspunkt = ZelkPluginEinstieg const* (*)();

[[noreturn]] void verwirf(std::string const& grund) {
    throw zelk::exception::ZelkException(ZELK_ALLGEMEINER_FEHLER, grund);
}

ZelkPluginEinstieg const& einstiegVon(SharedLib const& bibliothek) {
    auto const funktion = reinterpret_cast<Einstiegspunkt>(bibliothek.getSymbol(kEinstiegspunkt));
    auto const* einstieg = funktion != nullptr ? funktion() : nullptr;
    if (einstieg == nullptr) verwirf(fmt::format("Der Einstiegspunkt {} fehlt.", kEinstiegspunkt));
    if (einstieg->schnittstellenVersion != ZElKPluginV1::kSchnittstellenVersion) {
        verwirf(fmt::format("Schnittstellenversion {} statt {}.", einstieg->schnittstellenVersion,
                            ZElKPluginV1::kSchnittstellenVersion));
    }
    return *einstieg;
}

std::unique_ptr<ZElKPlugin> lade(std::string const& datei) {
    auto const melde = [&datei](char const* grund) {
        kLog.error("Plugin {} wurde nicht geladen: {}", nativeToLatin9(datei), grund);
        return nullptr;
    };
    try {
        SharedLib const bibliothek(datei);
        auto const& einstieg = einstiegVon(bibliothek);
        auto plugin = std::make_unique<ZElKPluginV1>(einstieg.name, bibliothek);
        einstieg.registriere(*plugin);
        return plugin;
    } catch (std::exception const& fehler) {
        return melde(fehler.what());
    } catch (...) {
        return melde("Unbekannte Ausnahme.");
    }
}

}  // namespace

PluginObserver::~PluginObserver() = default;

ZElKPluginManager* ZElKPluginManager::getInstanz(PluginObserver* observer) {
    static auto* const instanz = new ZElKPluginManager;

    std::scoped_lock const lock(instanz->mutex_);
    if (observer != nullptr) instanz->meldeAn(*observer);
    if (!std::exchange(instanz->ordnerGelesen_, true)) instanz->ladeOrdner();
    return instanz;
}

void ZElKPluginManager::registriere(std::unique_ptr<ZElKPlugin> plugin) {
    if (plugin == nullptr) return;
    std::scoped_lock const lock(mutex_);
    auto const* registriert = plugins_.emplace_back(plugin.release());
    // A copy, since an observer may bring in another.
    for (auto* observer : std::vector(observer_)) observer->pluginRegistriert(*registriert);
}

void ZElKPluginManager::meldeAn(PluginObserver& observer) {
    if (std::ranges::find(observer_, &observer) != observer_.end()) return;
    observer_.push_back(&observer);
    for (auto const* plugin : plugins_) observer.pluginRegistriert(*plugin);
}

void ZElKPluginManager::ladeOrdner() {
    auto const ordner = concatPath(Einstellungen().basisHomeDir(), "plugins");
    for (auto const& name : DirReader(ordner, "*.so").getFiles()) {
        registriere(lade(getFullFilename(ordner, name)));
    }
}
