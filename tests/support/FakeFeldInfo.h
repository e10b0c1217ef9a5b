#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include <zelk/common/Formular.h>
#include <zelk/data/AuswahllistenInformation.h>
#include <zelk/data/KennzahlMetaInformation.h>
#include <zelk/zelkbasis/FeldFormat.h>

#include "tests/support/FakePlugin.h"

namespace zelk::test {

struct FakeFeld {
    /// Made from any `FeldFormat`.
    struct Format {
        Format() = default;
        Format(zelkbasis::FeldFormat const& vorlage) : klon(vorlage.clone()) {}

        boost::shared_ptr<zelkbasis::FeldFormat const> klon;
    };

    std::string name;
    std::string vordruck = "ESt1A";  ///< empty for a field without a form
    Format format{};
    std::int32_t maxLaenge = 0;
    std::uint32_t maxZeilen = 1;
    std::uint32_t maxLfNr = 1;
    std::uint32_t maxUsb = 0;
    data::zelk_eingef_kennzahl_t eingefKZ = data::KENNZAHL_NORMAL;
    bool fuehrendeNull = false;
    bool hatMetadaten = true;
    data::AuswahllistenInformation::Werte auswahl{};
};

/// What the field-information services of a fake plug-in share, and tell about their use.
struct FakeFeldInfo {
    std::map<std::string, FakeFeld> felder;
    std::vector<std::string> vordrucke;  ///< in the order of their first fields

    /// Called before each answer about a field, if set. It may throw.
    std::function<void(std::string const& feldkennung)> beiFrage;
    std::atomic<int> ausgegeben = 0;  ///< services handed out
    std::atomic<int> offen = 0;       ///< those of them that have not come back
};

/// Has a plug-in that is not yet installed offer these fields:
///
///     FakePlugin plugin;
///     bieteFelder(plugin, {{.name = "0100201", .maxLaenge = 25},
///                          {.name = "0500107", .vordruck = "Kinder", .maxLfNr = 14}});
///     plugin.installiere();
///
/// @return what lives as long as the plug-in.
FakeFeldInfo& bieteFelder(FakePlugin& plugin, std::vector<FakeFeld> const& felder);

}  // namespace zelk::test
