#pragma once

#include <cstdint>
#include <map>
#include <shared_mutex>
#include <string>
#include <utility>
#include <vector>

#include <zelk/Unterfallart.h>
#include <zelk/Veranlagungszeitraum.h>
#include <zelk/plugin/Erweiterungen.h>
#include <zelk/plugin/ZElKPluginManager.h>
#include <zelk/plugin/export.h>

/// An extension that was passed over, since an earlier plug-in offers one of the same kind for the
/// same sub-case and year. Files are full paths in the system's bytes, and empty for a plug-in that
/// was registered in code.
struct UebergangeneErweiterung {
    tag_erweiterung_typ typ;
    Unterfallart unterfallart;
    std::int32_t jahr;  ///< 0 for the tax offices
    std::string plugin;
    std::string datei;
    std::string vorrangPlugin;  ///< the plug-in whose extension serves instead
    std::string vorrangDatei;
};

/// Finds the extension that serves a sub-case and period. Of two extensions of one kind for the
/// same sub-case and year the first stays; the other gets a warning in the log, and the manager
/// remembers it.
///
/// A lookup answers null when there is none, as for every period that could not be parsed. The
/// extensions stay the plug-ins' and live until the process ends. Safe from any thread.
class ZELKPLUGIN_EXPORT ZElKErweiterungsManager final : public PluginObserver {
public:
    /// The first call loads the plug-ins.
    [[nodiscard]] static ZElKErweiterungsManager* getInstanz();

    [[nodiscard]] bool istUnterfallartUndJahrUnterstuetzt(tag_erweiterung_typ typ,
                                                          Unterfallart const& ufa,
                                                          Veranlagungszeitraum const& vz) const;

    [[nodiscard]] ZElKValidierungsServiceErweiterung* findeValidierungsServiceErweiterung(
        Unterfallart const& ufa, Veranlagungszeitraum const& vz) const;
    [[nodiscard]] ZElKFeldInfoDatenServiceErweiterung* findeFeldInfoDatenServiceErweiterung(
        Unterfallart const& ufa, Veranlagungszeitraum const& vz) const;
    [[nodiscard]] ZElKDatensatzReaderErweiterung* findeDatensatzReaderServiceErweiterung(
        Unterfallart const& ufa, Veranlagungszeitraum const& vz) const;
    [[nodiscard]] ZElKXPathMappingServiceErweiterung* findeXPathMappingServiceErweiterung(
        Unterfallart const& ufa, Veranlagungszeitraum const& vz) const;
    [[nodiscard]] ZElKFADatenServiceErweiterung* findeFADatenServiceErweiterung() const;

    /// The extensions passed over so far, in the order of registration: those of the plug-in
    /// folder once `getInstanz` has returned, and those of plug-ins registered in code since. A
    /// copy, since another thread may register one at any time.
    [[nodiscard]] std::vector<UebergangeneErweiterung> getUebergangeneErweiterungen() const;

private:
    struct Eintrag {
        ZElKPlugin const* plugin;
        ZElKPluginV1::Angebot const* angebot;
    };

    ZElKErweiterungsManager() = default;

    void pluginRegistriert(ZElKPlugin const& plugin) override;
    void trageEin(Eintrag const& eintrag);

    [[nodiscard]] Eintrag const* suche(tag_erweiterung_typ typ, Unterfallart const& ufa,
                                       std::int32_t jahr) const;
    [[nodiscard]] ZElKServiceErweiterung* finde(tag_erweiterung_typ typ, Unterfallart const& ufa,
                                                Veranlagungszeitraum const& vz) const;
    template <typename Erweiterung>
    [[nodiscard]] ZELKPLUGIN_NO_EXPORT Erweiterung* finde(Unterfallart const& ufa,
                                                          Veranlagungszeitraum const& vz) const;

    mutable std::shared_mutex mutex_;
    /// By kind and year. The sub-case is no part of the key: numbers and names have no common
    /// order.
    std::multimap<std::pair<tag_erweiterung_typ, std::int32_t>, Eintrag> eintraege_;
    std::vector<UebergangeneErweiterung> uebergangen_;
};
