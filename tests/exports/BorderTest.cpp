/*
 * Loads the plug-in that BORDER_PLUGIN names and expects each of its three checks, looked up by
 * name, to exist and answer true.
 */
#include <gtest/gtest.h>

#include <zelk/util/SharedLib.h>

namespace {

TEST(LibraryBorder, TypesKeepTheirIdentityInAPlugIn) {
    SharedLib const plugin(BORDER_PLUGIN);
    for (auto const* name : {"catchesTheErrorOfThePatternEngine", "catchesTheLibrariesExceptions",
                             "castsTheLibrariesObjects"}) {
        auto const check = reinterpret_cast<bool (*)()>(plugin.getSymbol(name));
        EXPECT_TRUE(check != nullptr && check()) << name;
    }
}

}  // namespace
