/*
 * Hands an allocator for one case type to the factory, normally for the factory to own.
 */
#include <tuple>

#include <zelk/data/SteuerfallAllocator.h>
#include <zelk/data/ZElKSteuerFallFactory.h>

namespace zelk::data {

SteuerfallAllocator::~SteuerfallAllocator() = default;

AllocatorRegistrator::AllocatorRegistrator(int typ,
                                           std::unique_ptr<SteuerfallAllocator> allocator) {
    auto* const factory = ZElKSteuerFallFactory::getFactory();
    factory->registerSteuerfallAllocator(typ, allocator.get());
    // If the type was already taken, the factory holds another allocator, and the unique_ptr
    // deletes this one on return.
    if (factory->getAllocator(typ) == allocator.get()) std::ignore = allocator.release();
}

AllocatorRegistrator::~AllocatorRegistrator() = default;

}  // namespace zelk::data
