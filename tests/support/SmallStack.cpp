#include "tests/support/SmallStack.h"

#include <cstdio>
#include <cstdlib>

#include <pthread.h>

namespace zelk::test {
namespace {

void require(int result, char const* call) {
    if (result == 0) return;
    std::fprintf(stderr, "%s failed with %d\n", call, result);
    std::abort();
}

void* runAction(void* action) noexcept {
    (*static_cast<std::function<void()> const*>(action))();
    return nullptr;
}

}  // namespace

void runOnStack(std::function<void()> const& action, std::size_t stackSize) {
    pthread_attr_t attributes;
    require(pthread_attr_init(&attributes), "pthread_attr_init");
    require(pthread_attr_setstacksize(&attributes, stackSize), "pthread_attr_setstacksize");
    pthread_t thread;
    // The action is only read, and it outlives the thread, which is joined before this returns.
    require(pthread_create(&thread, &attributes, runAction,
                           const_cast<std::function<void()>*>(&action)),
            "pthread_create");
    require(pthread_attr_destroy(&attributes), "pthread_attr_destroy");
    require(pthread_join(thread, nullptr), "pthread_join");
}

}  // namespace zelk::test
