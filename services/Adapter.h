#pragma once

/// @file
/// What the adapters over a plug-in's data-record reader and XPath mapping share.

#include <exception>
#include <functional>
#include <string_view>

#include <zelk/plugin/ZElKErweiterungsManager.h>
#include <zelk/service/Geliehen.h>
#include <zelk/util/Latin9.h>
#include <zelk/util/ZelkException.h>

#include "core/BasisLogger.h"

namespace zelk::service {

/// How the log speaks of an adapter that cannot be made.
struct AdapterNamen {
    std::string_view erweiterung;
    std::string_view adapter;
    std::string_view folgeOhneErweiterung{};
};

/// @param finde the extension manager's lookup for this kind of adapter.
/// @return null, with the reason in the log; otherwise the caller deletes it.
template <typename Adapter>
[[nodiscard]] Adapter* erzeugeAdapter(auto finde, AdapterNamen const& namen,
                                      Unterfallart const& ufa, Veranlagungszeitraum const& vz) {
    auto const* manager = ZElKErweiterungsManager::getInstanz();
    if (manager == nullptr) {
        kBasisLog.error("Erweiterungsmanager konnte nicht geladen werden.");
        return nullptr;
    }
    auto* erweiterung = std::invoke(finde, manager, ufa, vz);
    if (erweiterung == nullptr) {
        kBasisLog.debug("{} Erweiterung für ufa={} und vz= {} nicht installiert oder konnte nicht "
                        "gefunden werden.{}"_latin9,
                        namen.erweiterung, ufa.text, vz.text, namen.folgeOhneErweiterung);
        return nullptr;
    }
    try {
        return new Adapter(erweiterung);
    } catch (std::exception const& fehler) {
        kBasisLog.error(
            "Fehler bei der Initialisierung des {} für ufa={} und vz={} aufgetreten: {}"_latin9,
            namen.adapter, ufa.text, vz.text, fehler.what());
        return nullptr;
    }
}

/// @throws exception::ZelkException with the code, when the extension hands out no service.
[[nodiscard]] auto leiheOderWirf(auto* erweiterung, std::string_view name, zelk_fehlercode code) {
    if (auto service = leihe(erweiterung)) return service;
    auto const grund = fmt::format("{} Instanz konnte nicht aus Erweiterung geladen werden.", name);
    kBasisLog.error("{}", grund);
    throw exception::ZelkException(code, grund);
}

}  // namespace zelk::service
