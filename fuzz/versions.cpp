// Input: a library file, which lies in the home folder as the mandatory component, and whose
// headers are checked as before loading.

#include <filesystem>

#include <zelk/util/SharedLib.h>
#include <zelk/util/Text.h>
#include <zelk/util/ZElKVersion.h>
#include <zelk/versionen.h>

#include "fuzz/Fuzz.h"
#include "platform/util/ElfImage.h"
#include "tests/support/Sandbox.h"

namespace zelk::fuzz {
namespace {

constexpr char const* kUnknown = "???";

void checkVersions(std::string const& bytes, std::string const& product, std::string const& file) {
    require(bytes.find(product + ';' + file) != std::string::npos, "the versions are the file's");
    for (auto const& number : zelkutil::splitString(product + '.' + file, ".")) {
        require(zelkutil::isNumeric(number), "a version is numbers between dots");
    }
}

void checkInventory(std::string const& name, std::string const& product, std::string const& file) {
    require(patchVersion(false) == name + '|' + product + '|' + file,
            "the inventory shows what the reader finds");
    std::string highestProduct;
    std::string highestFile;
    getHighestVersions(highestProduct, highestFile);
    require(highestProduct == (ZElKVersion(product) > ZElKVersion() ? product : ""),
            "the only version is the highest");
}

/// What is checked before a library is loaded reads the same headers, and more of them.
void checkHeaders(std::string const& path, bool versionsFound) {
    zelkutil::ElfImage const image(path);
    require(image.isReadable(), "the file is read");
    require(!versionsFound || image.isComplete(), "only a complete file gives versions");
    if (image.isComplete()) static_cast<void>(image.contradiction());
}

}  // namespace

void run(Input input) {
    static test::TempHome const home;
    auto const& name = *getListOfZelkMandatory();
    auto const bytes = input.rest();
    auto const path = home.write(name, bytes);

    std::string product = kUnknown;
    std::string file = kUnknown;
    bool const found = getSharedLibVersionInfo(name, product, file);
    if (found) {
        checkVersions(bytes, product, file);
    } else {
        require(product == kUnknown && file == kUnknown, "a failure leaves both texts alone");
    }
    checkHeaders(path, found);
    checkInventory(name, product, file);
    std::filesystem::remove(path);  // overwriting it would wait for the disk
}

}  // namespace zelk::fuzz
