/*
 * Provides the one ZelkRuntime that the ObjectLifetimeManager holds, creating it on the first
 * request, and keeps its operating mode.
 */
#include <memory>
#include <string_view>
#include <utility>

#include <zelk/common/ZelkRuntime.h>
#include <zelk/util/Einstellungen.h>
#include <zelk/util/ObjectLifetimeManager.h>
#include <zelk/util/Text.h>

#include "platform/util/Log.h"

namespace zelk::common {
namespace {

// Names the log and is also the key in the manager, so getObject and addObject must both use it.
constexpr std::string_view kName = "zelk.common.ZelkRuntime";
constexpr logger::Log kLog{kName};

}  // namespace

ZelkRuntime::ZelkRuntime() {
    auto const trace = kLog.constructor("ZelkRuntime");
    auto const modus = zelkutil::string2Long(zelkutil::Einstellungen().basisBetriebsmodus());
    // Any other setting leaves betriebsModus_ at its initial value.
    if (modus == BETRIEBSMODUS_ALTERNATIV) betriebsModus_ = BETRIEBSMODUS_ALTERNATIV;
}

ZelkRuntime::~ZelkRuntime() {
    auto const trace = kLog.destructor("ZelkRuntime");
}

ZelkRuntime* ZelkRuntime::getRuntime() {
    auto const trace = kLog.method("ZelkRuntime::getRuntime");
    kLog.debug("Hole ZelkRuntime Instanz");
    auto& manager = ObjectLifetimeManager::instance();
    if (auto* const runtime = manager.getObject<ZelkRuntime>(kName)) return runtime;

    kLog.debug("ZelkRuntime Instanz nicht gefunden, erzeuge ZelkRuntime");
    return manager.addObject(kName, std::make_unique<ZelkRuntime>());
}

zelk_betriebsmodus_t ZelkRuntime::setBetriebsModus(zelk_betriebsmodus_t modus) {
    // Hands back the mode that was set before, so a caller can restore it later.
    return std::exchange(betriebsModus_, modus);
}

}  // namespace zelk::common
