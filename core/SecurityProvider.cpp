/*
 * Tells whether a manufacturer number belongs to a category, by fixed numbers, a lower bound or a
 * pattern. The capability check puts the object's own number through the same test.
 */
#include <zelk/SecurityProvider.h>
#include <zelk/util/Text.h>

#include "core/Pattern.h"
#include "core/herstellernummern.h"
#include "platform/util/Immortal.h"

namespace {

constexpr std::int32_t kKleinsteDreistelligeNummer = 100;

// Gives the pattern a default constructor, which Pattern itself lacks, so that immortal can create
// it without arguments.
struct VrzGruppe {
    zelk::Pattern muster{zelk::hersteller::kVrzGruppe};
};

bool istInVrzGruppe(std::int32_t nummer) {
    // The pattern has to match the whole decimal text of the number, not just a part of it.
    return zelk::zelkutil::immortal<VrzGruppe>().muster.matches(zelk::zelkutil::int2String(nummer));
}

}  // namespace

SecurityProvider::~SecurityProvider() = default;

bool SecurityProvider::isHersteller(std::int32_t nummer, Hersteller kategorie) const {
    using namespace zelk::hersteller;
    switch (kategorie) {
    case Hersteller::Extern: return nummer == kExtern;
    // Every number from 100 up counts, so a number can belong to this category and another at
    // once.
    case Hersteller::Steuerberater: return nummer >= kKleinsteDreistelligeNummer;
    case Hersteller::ExternKurz: return nummer == kExternEinstellig || nummer == kExternDreistellig;
    case Hersteller::Vrz: return nummer == kVrzDreistellig || nummer == kVrzFuenfstellig;
    case Hersteller::VrzGruppe: return istInVrzGruppe(nummer);
    case Hersteller::DatenAnreicherung: return nummer == kDatenAnreicherung;
    case Hersteller::VrzEinzeln: return nummer == kVrzEinzeln;
    }
    return false;
}

bool SecurityProvider::checkReturnVRZCapability() const {
    // The pattern is tried last, only when the fixed numbers did not match.
    return isHersteller(herstellerId_, Hersteller::Vrz) ||
           isHersteller(herstellerId_, Hersteller::VrzEinzeln) ||
           isHersteller(herstellerId_, Hersteller::VrzGruppe);
}
