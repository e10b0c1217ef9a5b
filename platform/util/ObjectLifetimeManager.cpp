#include <cstdlib>

#include <zelk/util/ObjectLifetimeManager.h>

CleanupAdapter::~CleanupAdapter() = default;

ObjectLifetimeManager& ObjectLifetimeManager::instance() {
    static auto* const manager = [] {
        std::atexit([] { instance().cleanUp(); });
        return new ObjectLifetimeManager;
    }();
    return *manager;
}

void ObjectLifetimeManager::cleanUp() {
    std::scoped_lock const lock(mutex_);
    while (!holders_.empty()) {
        // Off the list first: the object's destructor may come back to the manager.
        auto const youngest = std::move(holders_.back().second);
        holders_.pop_back();
    }
}

CleanupAdapter* ObjectLifetimeManager::find(std::string_view key) const {
    std::scoped_lock const lock(mutex_);
    for (auto const& [name, holder] : holders_) {
        if (name == key) return holder.get();
    }
    return nullptr;
}

CleanupAdapter* ObjectLifetimeManager::add(std::string_view key,
                                           std::unique_ptr<CleanupAdapter> holder) {
    std::scoped_lock const lock(mutex_);
    if (auto* const earlier = find(key)) return earlier;
    return holders_.emplace_back(key, std::move(holder)).second.get();
}
