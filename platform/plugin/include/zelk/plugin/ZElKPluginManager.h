#pragma once

#include <list>
#include <memory>
#include <mutex>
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

/// Loads the plug-ins and keeps them until the process ends: they are neither destroyed nor
/// unloaded, so the destructors of static objects may still use them.
///
/// Its first use loads the files "*.so" in the folder "plugins" under the home folder, in the order
/// of their names. A file that cannot serve gets an error line in the log and is left out.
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

private:
    ZElKPluginManager() = default;

    void meldeAn(PluginObserver& observer);
    void ladeOrdner();

    /// Recursive, because a plug-in may use the library while it is being loaded.
    std::recursive_mutex mutex_;
    bool ordnerGelesen_ = false;
    std::list<ZElKPlugin*> plugins_;
    std::vector<PluginObserver*> observer_;
};
