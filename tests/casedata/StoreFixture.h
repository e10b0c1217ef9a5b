#pragma once

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include <zelk/SteuerFallFeldWerteMem.h>
#include <zelk/zelkbasis/FeldFormatString.h>
#include <zelk/zelkbasis/FeldFormatZahl.h>

#include "tests/support/FakeFeldInfo.h"

namespace zelk::test {

inline zelkbasis::FeldFormatZahl zahlformat(std::int32_t stellen) {
    return {12, "", stellen, stellen, 9, 'Y', 'N', 'N'};
}

/// A plug-in that offers some fields, and the identity of a case that it serves.
struct FeldPlugin {
    explicit FeldPlugin(std::vector<FakeFeld> const& felder) : info(bieteFelder(plugin, felder)) {
        plugin.installiere();
    }

    FakePlugin plugin;
    FakeFeldInfo& info;
    SteuerFallId id{{}, plugin.ufa, plugin.vz};
};

/// Shows the results that `put` reduces to a bool.
struct OpenStore : SteuerFallFeldWerteMem {
    using SteuerFallFeldWerteMem::doPut;
    using SteuerFallFeldWerteMem::operator=;
    using SteuerFallFeldWerteMem::SteuerFallFeldWerteMem;
};

struct StoreFixture : testing::Test {
    FeldPlugin plugin{{
        {.name = "Text", .format = zelkbasis::FeldFormatString(20, "", 'S')},
        {.name = "Betrag", .format = zahlformat(2)},
        {.name = "Bruch", .format = zahlformat(-1)},
        {.name = "Kind", .vordruck = "Kind", .maxUsb = 3},
        {.name = "Kind2", .vordruck = "Kind", .maxUsb = 3},
        {.name = "Erfunden", .vordruck = "Erfunden"},
    }};
    OpenStore store{plugin.id};
};

}  // namespace zelk::test
