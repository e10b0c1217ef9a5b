/*
 * Claims that reading version information from a library of 1 TiB takes at most twice as long as
 * from the same library at its built size. The first call of libraries() makes both copies, later
 * calls share them, and the static object's destructor removes them at exit.
 */
#include <cstdint>
#include <filesystem>
#include <string>

#include <dlfcn.h>
#include <unistd.h>

#include <zelk/util/SharedLib.h>
#include <zelk/versionen.h>

#include "benchmarks/Claim.h"

namespace zelk::bench {
namespace {

namespace fs = std::filesystem;

/// Copies of this library: one as built, and one with a hole of zeros after it that makes it
/// 1 TiB long and costs no disk.
struct Libraries {
    Libraries() {
        Dl_info info{};
        // Finds the file from which this function was loaded, which is the library to copy.
        dladdr(reinterpret_cast<void*>(&getHighestVersions), &info);
        fs::create_directories(folder);
        fs::copy_file(info.dli_fname, built);
        fs::copy_file(info.dli_fname, padded);
        // The operand must be 64 bits wide, as shifting a plain int by 40 would be undefined.
        fs::resize_file(padded, std::uintmax_t{1} << 40);
    }
    // A copy's destructor would delete the folder that the original still uses.
    Libraries(Libraries const&) = delete;
    Libraries& operator=(Libraries const&) = delete;
    ~Libraries() {
        // With an error code remove_all reports failure instead of throwing, which in a destructor
        // would end the program.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Must stay the first member, because the two paths below are initialised from it. The process
    // id keeps simultaneous runs apart.
    fs::path folder = fs::temp_directory_path() / ("zelk-bench-" + std::to_string(getpid()));
    std::string built = folder / "built.so";
    std::string padded = folder / "padded.so";
};

Libraries const& libraries() {
    static Libraries const copies;
    return copies;
}

template <std::string Libraries::*Copy>
void readStamp(benchmark::State& state) {
    auto const& path = libraries().*Copy;
    std::string product;
    std::string file;
    for ([[maybe_unused]] auto const iteration : state) {
        if (!getSharedLibVersionInfo(path, product, file)) state.SkipWithError("no stamp");
    }
}

SpeedClaim const kStamp({"read the versions of a library padded to 1 TiB",
                         readStamp<&Libraries::padded>},
                        {"the same as built", readStamp<&Libraries::built>}, 2);

}  // namespace
}  // namespace zelk::bench
