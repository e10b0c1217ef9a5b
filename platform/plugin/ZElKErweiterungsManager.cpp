/*
 * Indexes the extensions of registered plug-ins by kind and year and answers lookups from that
 * index. getInstanz signs the one instance up with the plug-in manager, which hands every plug-in
 * to pluginRegistriert; trageEin then indexes an offer or records it as passed over. The lookups
 * go through finde to suche. mutex_ guards both containers, shared for reading and exclusive for
 * writing.
 */
#include <mutex>
#include <string>
#include <vector>

#include <zelk/plugin/ZElKErweiterungsManager.h>
#include <zelk/util/Latin9.h>

#include "platform/util/Log.h"

namespace {

constexpr zelk::logger::Log kLog{"zelk.plugin.ZElKErweiterungsManager"};

std::string dateiVon(ZElKPlugin const& plugin) {
    auto const* bibliothek = plugin.getSharedLib();
    return bibliothek != nullptr ? bibliothek->getName() : std::string();
}

}  // namespace

ZElKErweiterungsManager* ZElKErweiterungsManager::getInstanz() {
    // Held by pointer and never deleted, so lookups still work while static objects are destroyed
    // at exit.
    static auto* const instanz = new ZElKErweiterungsManager;

    // Apart from the static's guard, which a plug-in that asks while it loads would wait for.
    static_cast<void>(ZElKPluginManager::getInstanz(instanz));
    return instanz;
}

void ZElKErweiterungsManager::pluginRegistriert(ZElKPlugin const& plugin) {
    if (auto const* v1 = dynamic_cast<ZElKPluginV1 const*>(&plugin)) {
        // The index keeps the address of each offer, which lies inside the plug-in's vector. A
        // biete after registration could move the elements and leave those addresses dangling.
        for (auto const& angebot : v1->getAngebote()) trageEin({&plugin, &angebot});
    }
}

/// Only the plug-in manager's lock leads here, so nothing is entered between search and insertion.
void ZElKErweiterungsManager::trageEin(Eintrag const& eintrag) {
    auto const& angebot = *eintrag.angebot;
    // suche has released its shared lock on return, as the exclusive locks below require: one
    // thread must not lock a std::shared_mutex twice. The result stays usable unlocked, because
    // entries are never erased and a multimap insertion moves none. A plug-in that repeats its own
    // offer is caught here too.
    if (auto const* erster = suche(angebot.typ, angebot.unterfallart, angebot.jahr)) {
        kLog.warn("Plugin {}: Die Erweiterung vom Typ {} für Ufa {} und Jahr {} wird übergangen, "
                  "Plugin {} bietet sie bereits an."_latin9,
                  eintrag.plugin->getName(), static_cast<std::int32_t>(angebot.typ),
                  angebot.unterfallart.text, angebot.jahr, erster->plugin->getName());
        std::scoped_lock const lock(mutex_);
        uebergangen_.push_back({angebot.typ, angebot.unterfallart, angebot.jahr,
                                eintrag.plugin->getName(), dateiVon(*eintrag.plugin),
                                erster->plugin->getName(), dateiVon(*erster->plugin)});
        return;
    }
    std::scoped_lock const lock(mutex_);
    // A multimap accepts equal keys, so only the search above keeps kind, sub-case and year
    // unique.
    eintraege_.emplace(std::pair(angebot.typ, angebot.jahr), eintrag);
}

ZElKErweiterungsManager::Eintrag const* ZElKErweiterungsManager::suche(tag_erweiterung_typ typ,
                                                                       Unterfallart const& ufa,
                                                                       std::int32_t jahr) const {
    std::shared_lock const lock(mutex_);
    // Offers of FeldInfo for sub-cases 20 and 30 in 2011 both lie under {FeldInfo, 2011}; the
    // comparison picks the right one.
    for (auto [it, ende] = eintraege_.equal_range({typ, jahr}); it != ende; ++it) {
        if (it->second.angebot->unterfallart == ufa) return &it->second;
    }
    return nullptr;
}

ZElKServiceErweiterung* ZElKErweiterungsManager::finde(tag_erweiterung_typ typ,
                                                       Unterfallart const& ufa,
                                                       Veranlagungszeitraum const& vz) const {
    auto const* eintrag = vz.parseFehler ? nullptr : suche(typ, ufa, vz.jahr);
    return eintrag != nullptr ? eintrag->angebot->erweiterung.get() : nullptr;
}

template <typename Erweiterung>
Erweiterung* ZElKErweiterungsManager::finde(Unterfallart const& ufa,
                                            Veranlagungszeitraum const& vz) const {
    // Needs no run-time check, because nimmAuf stores kTyp beside an object of exactly that class.
    // Null stays null.
    return static_cast<Erweiterung*>(finde(Erweiterung::kTyp, ufa, vz));
}

bool ZElKErweiterungsManager::istUnterfallartUndJahrUnterstuetzt(
    tag_erweiterung_typ typ, Unterfallart const& ufa, Veranlagungszeitraum const& vz) const {
    return finde(typ, ufa, vz) != nullptr;
}

ZElKValidierungsServiceErweiterung* ZElKErweiterungsManager::findeValidierungsServiceErweiterung(
    Unterfallart const& ufa, Veranlagungszeitraum const& vz) const {
    return finde<ZElKValidierungsServiceErweiterung>(ufa, vz);
}

ZElKFeldInfoDatenServiceErweiterung* ZElKErweiterungsManager::findeFeldInfoDatenServiceErweiterung(
    Unterfallart const& ufa, Veranlagungszeitraum const& vz) const {
    return finde<ZElKFeldInfoDatenServiceErweiterung>(ufa, vz);
}

ZElKDatensatzReaderErweiterung* ZElKErweiterungsManager::findeDatensatzReaderServiceErweiterung(
    Unterfallart const& ufa, Veranlagungszeitraum const& vz) const {
    return finde<ZElKDatensatzReaderErweiterung>(ufa, vz);
}

ZElKXPathMappingServiceErweiterung* ZElKErweiterungsManager::findeXPathMappingServiceErweiterung(
    Unterfallart const& ufa, Veranlagungszeitraum const& vz) const {
    return finde<ZElKXPathMappingServiceErweiterung>(ufa, vz);
}

std::vector<UebergangeneErweiterung> ZElKErweiterungsManager::getUebergangeneErweiterungen() const {
    std::shared_lock const lock(mutex_);
    return uebergangen_;
}

ZElKFADatenServiceErweiterung* ZElKErweiterungsManager::findeFADatenServiceErweiterung() const {
    // Both defaults must match what biete files for tax offices: the default sub-case and the year
    // 0.
    return finde<ZElKFADatenServiceErweiterung>(Unterfallart(), Veranlagungszeitraum());
}
