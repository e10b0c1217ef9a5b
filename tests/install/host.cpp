/*
 * Prints one result per line from several corners of the library: a field key, the code of a
 * caught division by zero, the home folder, a system check, the number of kernel libraries found
 * and the names of the registered plug-ins.
 */
#include <algorithm>
#include <filesystem>
#include <iostream>

#include <zelk/zelk.h>

int main() {
    std::cout << FeldSchluessel(2, "A", 3, 1).toString() << '\n';
    try {
        std::cout << ZelkSafeInt(1) / 0 << '\n';
    } catch (zelk::exception::ZelkException const& error) {
        std::cout << error.getErrorcode() << '\n';
    }
    auto const home = zelk::zelkutil::Einstellungen().basisHomeDir();
    // canonical throws if the folder does not exist, and nothing here catches that.
    std::cout << std::filesystem::canonical(home).string() << '\n';

    std::cout << zelk::basis::makeSystemCheck(false) << '\n';
    auto const kern = getSharedLibVersionInfo(zelk::data::ZELK_BINARY_LIST_KERN, nullptr, nullptr);
    std::cout << std::ranges::count(kern, true, &SharedLibVersioninfoType::found) << '\n';

    for (auto const* plugin : ZElKPluginManager::getInstanz()->getRegistriertePlugins()) {
        std::cout << plugin->getName() << '\n';
    }
}
