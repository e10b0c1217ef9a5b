/*
 * Ranks the findings of a result and writes each as one report line of nine fields. `Herkunft`
 * copies what the line quotes from the case when the finding is made; `toString` reads it afresh
 * while that case is bound and otherwise uses the copy.
 */
#include "validation/PruefErgebnisEintrag.h"

#include <cstddef>
#include <tuple>

#include <fmt/format.h>

#include <zelk/data/ZElKErklSteuerFall.h>
#include <zelk/konstanten.h>
#include <zelk/util/Text.h>

#include "validation/Nummern.h"

namespace zelk {
namespace {

constexpr std::size_t kStellenUsb = 6;
constexpr std::size_t kStellenZeile = 2;
constexpr std::size_t kStellenVordruck = 5;

std::string mitNullen(std::uint32_t nummer, std::size_t stellen) {
    return zelkutil::formatNumeric(std::to_string(nummer), stellen);
}

std::string zaehlnummer(std::uint32_t nummer, std::size_t stellen) {
    return nummer == kAlle ? std::string(stellen, '?') : mitNullen(fallsNull(nummer, 1), stellen);
}

// Takes the first of the four that is not empty, so their order is the order of preference.
std::string kennungVon(data::ZElKSteuerFallBase const& steuerfall) {
    auto const& id = steuerfall.getSteuerFallId().steuerId;
    for (auto const& kennung : {steuerfall.getNutzdatenticket(), id.steuernummer,
                                id.identifikationsnummer, id.identifikationsnummerEhefrau}) {
        if (!kennung.empty()) return kennung;
    }
    return {};
}

// Sub-area 0 and `kAlle` rank alike, so entries that differ only there are duplicates; `herkunft`
// does not count at all. That sub-area is computed, hence the second tuple, which holds values
// where `std::tie` holds references.
auto rang(PruefErgebnisEintrag const& eintrag) {
    auto const& key = eintrag.feldSchluessel;
    return std::tuple_cat(std::tie(eintrag.eintragsArt, eintrag.regelId, eintrag.pruefergebnisId,
                                   eintrag.nutzdatenTicket, eintrag.text, key.Feldkennung),
                          std::tuple(key.LfNrVordruck, fallsOffen(key.USB, 0), key.ZeilenIndex));
}

}  // namespace

PruefErgebnisEintrag::Herkunft::Herkunft(data::ZElKSteuerFallBase const& steuerfall,
                                         FeldSchluessel const& key)
    : transferId(steuerfall.getID().getStringValue()), ersatzTicket(kennungVon(steuerfall)) {
    if (auto const* erklaerung = dynamic_cast<data::ZElKErklSteuerFall const*>(&steuerfall)) {
        zusatzText = erklaerung->getZusatzText(key);
    }
}

bool PruefErgebnisEintrag::operator<(PruefErgebnisEintrag const& other) const {
    return rang(*this) < rang(other);
}

std::string PruefErgebnisEintrag::toString(data::ZElKSteuerFallBase const& gebunden) const {
    auto const fall = gebunden.getID().getStringValue() == herkunft.transferId
                          ? Herkunft(gebunden, feldSchluessel)
                          : herkunft;
    // The order is that of the report, in which the line stands before the form.
    auto const felder = {
        nutzdatenTicket.empty() ? fall.ersatzTicket : nutzdatenTicket,
        feldSchluessel.Feldkennung,
        mitNullen(fallsOffen(feldSchluessel.USB, 0), kStellenUsb),
        zaehlnummer(feldSchluessel.ZeilenIndex, kStellenZeile),
        zaehlnummer(feldSchluessel.LfNrVordruck, kStellenVordruck),
        fall.zusatzText,
        regelId,
        pruefergebnisId,
        text,
    };
    return fmt::to_string(fmt::join(felder, kTrennzeichen));
}

}  // namespace zelk
