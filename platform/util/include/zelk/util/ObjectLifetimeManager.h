#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <zelk/util/export.h>

/// Marks the classes whose objects the library makes on the heap and hands to its callers.
class ManagedZelkObject {};

/// Holds one object of any type for the `ObjectLifetimeManager`.
class ZELKUTIL_EXPORT CleanupAdapter {
public:
    virtual ~CleanupAdapter();
};

template <typename T>
class ManagedObject final : public CleanupAdapter {
public:
    explicit ManagedObject(std::unique_ptr<T> object) : object_(std::move(object)) {}

    [[nodiscard]] T* get() const noexcept { return object_.get(); }

private:
    std::unique_ptr<T> object_;
};

/// Owns process-wide objects by name. Safe from any thread.
class ZELKUTIL_EXPORT ObjectLifetimeManager {
public:
    /// The manager itself is never destroyed; it cleans up when the process exits.
    [[nodiscard]] static ObjectLifetimeManager& instance();

    /// @return null when the key holds no object of this type.
    template <typename T>
    [[nodiscard]] T* getObject(std::string_view key) const {
        return unwrap<T>(find(key));
    }

    /// Takes the object over. When the key is taken, the earlier object stays and this one goes.
    /// @return what `getObject` answers from now on.
    template <typename T>
    T* addObject(std::string_view key, std::unique_ptr<T> object) {
        return unwrap<T>(add(key, std::make_unique<ManagedObject<T>>(std::move(object))));
    }

    /// Deletes the objects, the youngest first.
    void cleanUp();

private:
    ObjectLifetimeManager() = default;

    template <typename T>
    static T* unwrap(CleanupAdapter* holder) {
        auto const* managed = dynamic_cast<ManagedObject<T> const*>(holder);
        return managed != nullptr ? managed->get() : nullptr;
    }

    [[nodiscard]] CleanupAdapter* find(std::string_view key) const;
    CleanupAdapter* add(std::string_view key, std::unique_ptr<CleanupAdapter> holder);

    mutable std::recursive_mutex mutex_;  // a destructor may ask for another object
    std::vector<std::pair<std::string, std::unique_ptr<CleanupAdapter>>> holders_;
};
