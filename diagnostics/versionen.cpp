#include <algorithm>
#include <array>
#include <cstdint>

#include <zelk/util/Text.h>
#include <zelk/util/ZElKVersion.h>
#include <zelk/versionen.h>

#include "diagnostics/inventar.h"

namespace {

using namespace zelk::data;
using zelk::kNichtVorhanden;
using zelk::kVersionsLog;

enum class Ausgabe { NurText, AuchInsLog };

std::string_view anzeige(std::string_view version) {
    return version == kNichtVorhanden ? "???" : version;
}

std::string doPatchVersion(Ausgabe ausgabe) {
    auto const trace = kVersionsLog.method("doPatchVersion(..)");
    std::string text;
    for (auto const& eintrag : getSharedLibVersionInfo(ZELK_BINARY_LIST_ALLE, nullptr, nullptr)) {
        auto const produkt = anzeige(eintrag.productVersion);
        auto const datei = anzeige(eintrag.fileVersion);
        if (!text.empty()) text += '|';
        text += fmt::format("{}|{}|{}", eintrag.name, produkt, datei);
        if (ausgabe == Ausgabe::AuchInsLog) {
            kVersionsLog.report(fmt::format("     Datei: {}, Fileversion: {}, Produktversion: {}",
                                            eintrag.name, datei, produkt));
        }
    }
    return text;
}

/// Not a `ZElKVersion`, whose first three numbers end at 65,535.
std::array<std::int32_t, 4> zahlenVon(std::string_view version) {
    std::array<std::int32_t, 4> zahlen{};
    std::ranges::transform(zelk::zelkutil::splitVersionInfo(version), zahlen.begin(),
                           zelk::zelkutil::string2Int);
    return zahlen;
}

std::string hoechste(SharedLibVersioninfoSet const& inventar,
                     std::string SharedLibVersioninfoType::*feld) {
    std::string beste;
    for (auto const& eintrag : inventar) {
        auto const& version = eintrag.*feld;
        if (version != kNichtVorhanden && zahlenVon(version) > zahlenVon(beste)) beste = version;
    }
    return beste;
}

}  // namespace

std::string patchVersion(bool) {
    return doPatchVersion(Ausgabe::NurText);
}

void logBinaryVersionInfos() {
    doPatchVersion(Ausgabe::AuchInsLog);
}

int getHighestVersions(std::string& productVersion, std::string& fileVersion) {
    auto const trace = kVersionsLog.method("getHighestVersions(..)");
    auto const inventar = getSharedLibVersionInfo(ZELK_BINARY_LIST_KERN, nullptr, nullptr);
    productVersion = hoechste(inventar, &SharedLibVersioninfoType::productVersion);
    fileVersion = hoechste(inventar, &SharedLibVersioninfoType::fileVersion);
    return 1;
}
