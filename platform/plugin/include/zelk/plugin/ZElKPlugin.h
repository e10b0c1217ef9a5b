#pragma once

/// @file
/// All that the author of a plug-in needs of the plug-in library.
///
/// A plug-in is a shared object named "*.so" in the folder "plugins" under the home folder:
///
///     ZELK_PLUGIN("gewerbesteuer", plugin) {
///         Unterfallart const ufa(20);
///         plugin.biete<Felder>(ufa, 2011);
///         plugin.biete<Regeln>(ufa, 2011).vorbedingung(Bedingung::formalePruefung());
///         plugin.biete(ufa, 2011, [] { return std::make_unique<Pfade>("/GewSt"); });
///     }
///
/// The interface that a class implements tells which kind of extension it is.
///
/// A tax case may give its service back while the process exits, when the static objects of the
/// plug-in are gone. The destructor of a service must not use them.

#include <concepts>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <zelk/Unterfallart.h>
#include <zelk/Veranlagungszeitraum.h>
#include <zelk/plugin/Erweiterungen.h>
#include <zelk/plugin/export.h>
#include <zelk/util/SharedLib.h>

/// What the diagnostics show of a plug-in, whatever its interface version.
class ZELKPLUGIN_EXPORT ZElKPlugin {
public:
    /// The build from which the part for one sub-case and period comes.
    struct LabelEintrag {
        Unterfallart unterfallart;
        Veranlagungszeitraum veranlagungszeitraum;
        std::string label;
        std::string branch;
    };

    explicit ZElKPlugin(std::string name, std::optional<SharedLib> bibliothek = std::nullopt);
    ZElKPlugin(ZElKPlugin const&) = delete;
    ZElKPlugin& operator=(ZElKPlugin const&) = delete;
    virtual ~ZElKPlugin();

    void addLabel(LabelEintrag eintrag);

    [[nodiscard]] std::string const& getName() const noexcept { return name_; }
    [[nodiscard]] std::list<LabelEintrag> const& getLabels() const noexcept { return labels_; }
    /// @return null for a plug-in that was registered in code.
    [[nodiscard]] SharedLib const* getSharedLib() const noexcept {
        return bibliothek_ ? &*bibliothek_ : nullptr;
    }

private:
    std::string name_;
    std::optional<SharedLib> bibliothek_;
    std::list<LabelEintrag> labels_;
};

/// A plug-in of interface version 1. It is filled first and registered then, as a whole.
class ZELKPLUGIN_EXPORT ZElKPluginV1 : public ZElKPlugin {
public:
    static constexpr std::uint32_t kSchnittstellenVersion = 1;

    /// An extension and what it is for. The tax offices have no sub-case and the year 0.
    struct Angebot {
        tag_erweiterung_typ typ;
        Unterfallart unterfallart;
        std::int32_t jahr;
        std::unique_ptr<ZElKServiceErweiterung> erweiterung;
    };

    using ZElKPlugin::ZElKPlugin;

    /// Offers a service for a sub-case and a year, with that year's quarters, months and days.
    /// The year 0 serves the default period, for a sub-case that has none.
    /// @throws zelk::exception::ZelkException when the factory is empty.
    ZElKValidierungsServiceErweiterung& biete(Unterfallart const& ufa, std::int32_t jahr,
                                              ZElKValidierungsServiceErweiterung::Fabrik fabrik);
    void biete(Unterfallart const& ufa, std::int32_t jahr,
               ZElKFeldInfoDatenServiceErweiterung::Fabrik fabrik);
    void biete(Unterfallart const& ufa, std::int32_t jahr,
               ZElKDatensatzReaderErweiterung::Fabrik fabrik);
    void biete(Unterfallart const& ufa, std::int32_t jahr,
               ZElKXPathMappingServiceErweiterung::Fabrik fabrik);
    /// The same for a service that needs no arguments.
    template <std::derived_from<Service> Klasse>
    decltype(auto) biete(Unterfallart const& ufa, std::int32_t jahr) {
        return biete(ufa, jahr, [] { return std::make_unique<Klasse>(); });
    }
    /// Offers a directory of tax offices.
    void biete(ZElKFADatenServiceErweiterung::Fabrik fabrik);

    [[nodiscard]] std::vector<Angebot> const& getAngebote() const noexcept { return angebote_; }

    /// The kinds of extension that the plug-in offers for a sub-case and period. A default sub-case
    /// or period stands for any.
    [[nodiscard]] std::list<tag_erweiterung_typ> providesUnterfallartUndVeranlagungszeitraum(
        Unterfallart const& ufa, Veranlagungszeitraum const& vz) const;

private:
    template <typename Erweiterung>
    ZELKPLUGIN_NO_EXPORT Erweiterung& nimmAuf(Unterfallart const& ufa, std::int32_t jahr,
                                              typename Erweiterung::Fabrik fabrik);

    std::vector<Angebot> angebote_;
};

/// What a plug-in's entry point answers. Every interface version begins with its number.
struct ZelkPluginEinstieg {
    std::uint32_t schnittstellenVersion;
    char const* name;
    void (*registriere)(ZElKPluginV1& plugin);
};

/// Defines the entry point `zelk_plugin_einstieg`, once in a shared object. The block that follows
/// fills `plugin`, a `ZElKPluginV1&`; if it throws, nothing of the plug-in is registered.
// NOLINTBEGIN(bugprone-macro-parentheses): `plugin` is declared here, not evaluated
#define ZELK_PLUGIN(name, plugin)                                                                 \
    static void zelkPluginRegistriere(ZElKPluginV1&);                                             \
    extern "C" [[gnu::visibility("default")]] ZelkPluginEinstieg const* zelk_plugin_einstieg() {  \
        static constexpr ZelkPluginEinstieg kEinstieg{ZElKPluginV1::kSchnittstellenVersion, name, \
                                                      &zelkPluginRegistriere};                    \
        return &kEinstieg;                                                                        \
    }                                                                                             \
    static void zelkPluginRegistriere(ZElKPluginV1& plugin)
// NOLINTEND(bugprone-macro-parentheses)
