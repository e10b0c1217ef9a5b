#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <zelk/plugin/ZElKPlugin.h>
#include <zelk/plugin/export.h>

/// Hears of the plug-ins, one at a time, while the manager keeps other threads waiting. Each
/// plug-in is complete by then and stays the manager's.
class ZELKPLUGIN_EXPORT PluginObserver {
public:
    virtual ~PluginObserver();

    virtual void pluginRegistriert(ZElKPlugin const& plugin) = 0;
};

/// A file of the plug-in folder that the manager left out, or the folder when it cannot be read.
struct AusgelassenePluginDatei {
    enum class Grund : std::uint8_t {
        Unlesbar,                  ///< it cannot be opened, or is no regular file
        Unvollstaendig,            ///< it lacks part of what the system's loader would map
        FremdeMaschine,            ///< a library for another machine
        Widerspruechlich,          ///< its headers contradict each other
        VomSystemAbgelehnt,        ///< the system's loader refused it, say for a missing symbol
        OhneEinstiegspunkt,        ///< it has no entry point, or that answers null
        FremdeSchnittstelle,       ///< it is of another interface version
        RegistrierungGescheitert,  ///< its entry point threw
        OrdnerUnlesbar,            ///< the folder could not be read to its end
    };

    std::string datei;  ///< the full path, in the system's bytes
    Grund grund;
    std::string text;  ///< the reason as the log line gives it, in ISO-8859-15
};

/// Loads the plug-ins and keeps them until the process ends: they are neither destroyed nor
/// unloaded, so the destructors of static objects may still use them.
///
/// Its first use loads the files "*.so" in the folder "plugins" under the home folder, in the order
/// of their names. A file that cannot serve gets an error line in the log and is left out, and the
/// manager remembers it.
class ZELKPLUGIN_EXPORT ZElKPluginManager {
public:
    ZElKPluginManager(ZElKPluginManager const&) = delete;
    ZElKPluginManager& operator=(ZElKPluginManager const&) = delete;

    /// Safe from any thread.
    /// @param observer hears of every plug-in once, the earlier ones too, and must live as long as
    ///        plug-ins are registered. It may be null.
    [[nodiscard]] static ZElKPluginManager* getInstanz(PluginObserver* observer = nullptr);

    /// Adds a plug-in that was made in code, after those of the folder. Null is ignored.
    /// Safe from any thread.
    void registriere(std::unique_ptr<ZElKPlugin> plugin);

    /// In the order of their registration. Not to be read while another thread registers one.
    [[nodiscard]] std::list<ZElKPlugin*> const& getRegistriertePlugins() const noexcept {
        return plugins_;
    }

    /// The files that were left out of the plug-in folder, in the order of their names, and the
    /// folder itself when it could not be read; a folder that does not exist holds no plug-in and
    /// is none of them. Complete once the first `getInstanz` has returned, and unchanged from then
    /// on, so that any thread may read it.
    [[nodiscard]] std::vector<AusgelassenePluginDatei> const& getAusgelasseneDateien()
        const noexcept {
        return ausgelassen_;
    }

private:
    ZElKPluginManager() = default;

    void meldeAn(PluginObserver& observer);
    void ladeOrdner();

    /// Recursive, because a plug-in may use the library while it is being loaded.
    std::recursive_mutex mutex_;
    bool ordnerGelesen_ = false;
    std::list<ZElKPlugin*> plugins_;
    std::vector<AusgelassenePluginDatei> ausgelassen_;
    std::vector<PluginObserver*> observer_;
};
