#include <cerrno>
#include <string_view>
#include <system_error>

#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <zelk/util/Files.h>
#include <zelk/util/Latin9.h>
#include <zelk/util/Text.h>
#include <zelk/util/ZelkSystemInformation.h>

namespace {

using namespace zelk::zelkutil;

/// A value of the KEY="value" lines in which a distribution describes itself.
std::string releaseValue(std::string_view release, std::string_view key) {
    for (auto& line : splitString(release, "\n")) {
        if (extractLeftToken(line, '=') == key) return nativeToLatin9(trimmed(line, "\"'"));
    }
    return {};
}

}  // namespace

ZelkSystemInformation::ZelkSystemInformation() {
    utsname kernel{};
    struct sysinfo memory {};
    if (uname(&kernel) != 0 || sysinfo(&memory) != 0) {
        state = Failed;
        errorCode = errno;
        return;
    }
    osType = std::string_view(kernel.sysname) == "Linux" ? Linux : UnknownOs;
    architecture = kernel.machine;
    kernelVersion = kernel.release;
    build = kernel.version;
    processorCount = get_nprocs();

    auto const bytes = [&](std::uint64_t units) {
        return static_cast<std::int64_t>(units * memory.mem_unit);
    };
    totalMemory = bytes(memory.totalram);
    freeMemory = bytes(memory.freeram);
    totalSwap = bytes(memory.totalswap);
    freeSwap = bytes(memory.freeswap);

    auto const release = readBinaryFromFile("/etc/os-release").value_or("");
    productName = releaseValue(release, "NAME");
    productSuffix = releaseValue(release, "VERSION_CODENAME");
    version = releaseValue(release, "VERSION_ID");
    state = Collected;
}

std::string ZelkSystemInformation::getErrorMessage() const {
    return errorCode == 0 ? "" : nativeToLatin9(std::generic_category().message(errorCode));
}

std::string ZelkSystemInformation::getOsTypeAsString() const {
    switch (osType) {
    case Linux: return "Linux";
    case Darwin: return "Darwin";
    case Windows: return "Windows";
    case UnknownOs: break;
    }
    return "unbekannt";
}
