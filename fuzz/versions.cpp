// Input: a library file.

#include <filesystem>

#include <zelk/util/SharedLib.h>
#include <zelk/util/Text.h>

#include "fuzz/Fuzz.h"
#include "tests/support/Sandbox.h"

namespace zelk::fuzz {

void run(Input input) {
    static test::TempDir const folder;
    auto const bytes = input.rest();
    std::string product = "?";
    std::string file = "?";
    auto const library = folder.write("library.so", bytes);
    bool const stamped = getSharedLibVersionInfo(library, product, file);
    std::filesystem::remove(library);  // overwriting it would wait for the disk

    if (!stamped) {
        require(product == "?" && file == "?", "a failure leaves both texts alone");
        return;
    }
    require(bytes.find(product + ';' + file) != std::string::npos, "the versions are the file's");
    for (auto const& number : zelkutil::splitString(product + '.' + file, ".")) {
        require(zelkutil::isNumeric(number), "a version is numbers between dots");
    }
}

}  // namespace zelk::fuzz
