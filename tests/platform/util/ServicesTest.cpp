/*
 * Checks the service factory, the store for long-lived objects and the description of the machine.
 * The factory and the store are shared by the whole process, so their tests put the display back
 * and empty the store before they end.
 */
#include <gmock/gmock.h>

#include <zelk/util/GUIService.h>
#include <zelk/util/ObjectLifetimeManager.h>
#include <zelk/util/ZelkSystemInformation.h>

namespace {

TEST(UtilServiceFactory, HandsOutADisplayThatIsOffAndCanBeReplaced) {
    auto* const builtIn = dynamic_cast<GUIService*>(UtilServiceFactory::getService(0));
    ASSERT_NE(builtIn, nullptr);
    EXPECT_FALSE(builtIn->isDialogEnabled());
    EXPECT_EQ(UtilServiceFactory::getService(1), nullptr);

    // Replacing the display returns the previous one; that pointer is what allows it to be
    // restored below.
    EXPECT_EQ(UtilServiceFactory::setGUIService(nullptr), builtIn);
    EXPECT_EQ(UtilServiceFactory::getService(0), nullptr);
    UtilServiceFactory::setGUIService(builtIn);
}

TEST(ObjectLifetimeManager, KeepsTheFirstObjectOfAKeyUntilCleanUp) {
    using Object = std::shared_ptr<int>;
    // Its use count reveals how many copies live: 2 after both calls means this one and the first
    // stored copy, so the refused second copy was destroyed.
    auto const tracked = std::make_shared<int>();
    auto& manager = ObjectLifetimeManager::instance();

    auto* const first = manager.addObject("key", std::make_unique<Object>(tracked));
    EXPECT_EQ(manager.addObject("key", std::make_unique<Object>(tracked)), first);
    EXPECT_EQ(manager.getObject<Object>("key"), first);
    EXPECT_EQ(manager.getObject<Object>("Key"), nullptr);
    // The right key with the wrong type gives null instead of a pointer to something else.
    EXPECT_EQ(manager.getObject<int>("key"), nullptr);
    EXPECT_EQ(tracked.use_count(), 2);

    manager.cleanUp();
    EXPECT_EQ(manager.getObject<Object>("key"), nullptr);
    EXPECT_EQ(tracked.use_count(), 1);
}

TEST(ZelkSystemInformation, DescribesThisMachine) {
    ZelkSystemInformation const system;
    ASSERT_EQ(system.state, ZelkSystemInformation::Collected);
    EXPECT_EQ(system.getOsTypeAsString(), "Linux");
    EXPECT_GT(system.processorCount, 0);
    EXPECT_GT(system.totalMemory, system.freeMemory);
    EXPECT_THAT(system.productName, testing::MatchesRegex("[^\"=]+"));
}

}  // namespace
