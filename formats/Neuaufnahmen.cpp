#include <zelk/steuernummern.h>
#include <zelk/util/Einstellungen.h>
#include <zelk/util/Text.h>

#include "formats/SteuernummerFormatDefinition.h"
#include "refdata/BufaListen.h"

namespace zelk::zelkbasis {
namespace {

bool istSperreAufgehoben() {
    constexpr std::size_t kVerglicheneZeichen = 8;
    zelkutil::Einstellungen const einstellungen;
    auto const angabe = einstellungen.dumpOpen().substr(0, kVerglicheneZeichen);
    return !angabe.empty() && angabe == einstellungen.overrideCode().substr(0, kVerglicheneZeichen);
}

bool nimmtNeuaufnahmen(int landesnummer, int steuerart) {
    bool const istLand = findeDefinition(landesnummer) != nullptr;
    switch (steuerart) {
    case 10:
    case 12:
    case 20: return istLand;
    case 50: return istLand && landesnummer != kRheinlandPfalz;
    case 77: return true;
    default: return false;
    }
}

}  // namespace
}  // namespace zelk::zelkbasis

int NeuaufnahmenGesperrt(int landOderBufaNummer, int /*unbenutzt*/, char const* steuerart) {
    using namespace zelk;
    if (zelkbasis::istSperreAufgehoben()) return 0;
    int const landesnummer =
        landOderBufaNummer >= 100 ? landesnummerVon(landOderBufaNummer) : landOderBufaNummer;
    int const art = zelkutil::string2Int(zelkutil::orEmpty(steuerart));
    return zelkbasis::nimmtNeuaufnahmen(landesnummer, art) ? 0 : 1;
}
