#pragma once

#include <memory>

#include <zelk/basis/export.h>
#include <zelk/data/ZElKSteuerFallBase.h>

namespace zelk::data {

/// Makes and disposes of the cases of one type for the `ZElKSteuerFallFactory`, which calls it from
/// any thread.
class ZELKBASIS_EXPORT SteuerfallAllocator {
public:
    virtual ~SteuerfallAllocator();

    /// @return a new case that the caller owns, or null.
    [[nodiscard]] virtual ZElKSteuerFallBase* create(SteuerFallId const& id) = 0;
    [[nodiscard]] virtual ZElKSteuerFallBase* create() = 0;
    /// Disposes of a case that `create` made. Null is ignored.
    virtual void release(ZElKSteuerFallBase* steuerfall) = 0;
};

template <typename T>
class TypedSteuerfallAllocator final : public SteuerfallAllocator {
public:
    [[nodiscard]] ZElKSteuerFallBase* create(SteuerFallId const& id) override { return new T(id); }
    [[nodiscard]] ZElKSteuerFallBase* create() override { return new T(); }
    void release(ZElKSteuerFallBase* steuerfall) override { delete steuerfall; }
};

/// As a static object beside a case class, hands its allocator to the factory at load time.
class ZELKBASIS_EXPORT AllocatorRegistrator {
public:
    AllocatorRegistrator(int typ, std::unique_ptr<SteuerfallAllocator> allocator);
    virtual ~AllocatorRegistrator();
};

}  // namespace zelk::data
