#include <cstdlib>

#include <gtest/gtest.h>

/// The default home folder holds the example's plug-in and template. A test sees them only when it
/// asks for that folder.
int main(int argc, char** argv) {
    setenv("ZELK_HOME", EMPTY_HOME, /*replace=*/1);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
