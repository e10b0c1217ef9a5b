#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include <zelk/komponenten.h>

#include "diagnostics/inventar.h"
#include "platform/util/Immortal.h"

namespace {

using namespace zelk::data;
using zelk::kVersionsLog;

struct Komponente {
    char gruppe;
    std::string_view name;
};
using Komponenten = std::span<Komponente const>;

constexpr Komponente kZeilen[]{
#include "tables/komponenten.inc"
};
static_assert(std::size(kZeilen) == 50, "There must be 50 components.");

constexpr Komponenten kAlle = kZeilen;
constexpr Komponenten kAltprodukte = kAlle.first(17);
constexpr Komponenten kBibliotheken = kAlle.subspan(kAltprodukte.size());
constexpr Komponenten kKern = kBibliotheken.first(9);
constexpr Komponenten kErweitert = kBibliotheken.first(kKern.size() + 1);

constexpr bool bildenGruppe(Komponenten komponenten, char gruppe) {
    return std::ranges::count(komponenten, gruppe, &Komponente::gruppe) == std::ssize(komponenten);
}

constexpr auto altprodukteMit(std::string_view endung) {
    return std::ranges::count(kAltprodukte, endung, [](Komponente const& komponente) {
        return komponente.name.substr(std::min(komponente.name.find('.'), komponente.name.size()));
    });
}

constexpr bool istBibliothek(Komponente const& komponente) {
    return komponente.name.starts_with("lib") &&
           komponente.name.ends_with(zelk::kBibliotheksEndung);
}

constexpr bool istImKern(std::string_view name) {
    return std::ranges::count(kKern, name, &Komponente::name) == 1;
}

static_assert(bildenGruppe(kAltprodukte, 'A') && bildenGruppe(kKern, 'K') &&
                  bildenGruppe(kErweitert.subspan(kKern.size()), 'E') &&
                  bildenGruppe(kBibliotheken.subspan(kErweitert.size()), 'W'),
              "The groups must stand in the order A, K, E, W and have 17, 9, 1 and 23 names.");
static_assert(altprodukteMit("") == 9 && altprodukteMit(".bpl") == 4 && altprodukteMit(".DLL") == 4,
              "Group A must have 9 names without an extension, 4 with .bpl and 4 with .DLL.");
static_assert(std::ranges::all_of(kBibliotheken, istBibliothek),
              "A library's name must have the form lib*.dylib.");
static_assert(istImKern("libzelkbasis.dylib") && istImKern("libzelkutil.dylib") &&
                  istImKern("libzelkplugin.dylib"),
              "The three libraries of this project must be in group K.");

PipeSeparatedList* neueListe(Komponenten komponenten) {
    std::vector<std::string> namen;
    for (auto const& komponente : komponenten) namen.emplace_back(komponente.name);
    return new PipeSeparatedList(std::move(namen));
}

struct Pflichtkomponenten {
    std::array<std::string, 2> namen{std::string(kKern.front().name), "ENDE"};
};

}  // namespace

PipeSeparatedList* getBinaryListOfZelk(ZelkBinaryListId id) {
    auto const nummer = static_cast<std::int32_t>(id);
    auto const trace = kVersionsLog.methodWith("getBinaryListOfZelk(\"{}\")", nummer);
    switch (id) {
    case ZELK_BINARY_LIST_ALLE: return neueListe(kAlle);
    case ZELK_BINARY_LIST_KERN: return neueListe(kKern);
    case ZELK_BINARY_LIST_ERWEITERT: return neueListe(kErweitert);
    }
    kVersionsLog.error("Liste 'ZELK_BINARY_LIST_{}' nicht bekannt.", nummer);
    return nullptr;
}

std::string const* getListOfZelkMandatory() {
    return zelk::zelkutil::immortal<Pflichtkomponenten>().namen.data();
}
