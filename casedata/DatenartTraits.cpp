/*
 * Maps a kind of case to three field identifiers and sets a flag on a case where one of them
 * occurs. getDatenartTraits finds the row; its two methods then test either a single key or the
 * fields that a case already holds. Both hand their test to setzeErstesFlag, which fixes the
 * precedence.
 */
#include "casedata/DatenartTraits.h"

#include <array>
#include <string>

#include <zelk/konstanten.h>
#include <zelk/util/Latin9.h>

#include "platform/util/Log.h"

namespace zelk {
namespace {

using data::ZElKSteuerFallBase;

constexpr logger::Log kLog{"zelk.getDatenartTrailts"};

// Holds a reference, so the constants named in the table need static storage.
struct Zeile {
    Unterfallart const& unterfallart;
    DatenartTraits traits;
};

// UNKNOWN is compared like any other identifier, so it matches only a field of exactly that name.
constexpr std::array kZeilen{
    Zeile{unterfallart::kKSt30, {"8000013", "8000012", "UNKNOWN"}},
    Zeile{unterfallart::kKSt31, {"8000013", "8000012", "UNKNOWN"}},
    Zeile{unterfallart::kKSt32, {"8020013", "8020012", "UNKNOWN"}},
    Zeile{unterfallart::kKSt33, {"8040013", "8040012", "UNKNOWN"}},
    Zeile{unterfallart::kESt, {"0100013", "0100012", "0101800"}},
    Zeile{unterfallart::kEStBeschraenkt, {"7100013", "7100012", "UNKNOWN"}},
    Zeile{unterfallart::kUSt, {"3000013", "0100012", "0101800"}},
    Zeile{unterfallart::kGewSt, {"4000013", "0100012", "0101800"}},
    Zeile{unterfallart::kGewStZ, {"4100013", "0100012", "0101800"}},
    Zeile{unterfallart::kEUER, {"6000021", "0100012", "0101800"}},
    Zeile{unterfallart::kFEIN90, {"9750900", "9750901", "UNKNOWN"}},
    Zeile{unterfallart::kFEIN95, {"9650900", "9650901", "UNKNOWN"}},
};

constexpr DatenartTraits kOhneFelder{};

// Sets at most one flag, and the order decides: an ESt case with both 0100013 and 0101800 gets
// kFlagSigniert alone. Without a match the flags stay untouched.
void setzeErstesFlag(DatenartTraits const& traits, ZElKSteuerFallBase& steuerfall,
                     auto const& trifftZu) {
    if (trifftZu(traits.feldkennungSigniert)) {
        steuerfall.setFlag(ZElKSteuerFallBase::kFlagSigniert);
    } else if (trifftZu(traits.feldkennungBelege)) {
        steuerfall.setFlag(ZElKSteuerFallBase::kFlagBelege);
    } else if (trifftZu(traits.feldkennungFlag4)) {
        steuerfall.setFlag(ZElKSteuerFallBase::kFlag4);
    }
}

}  // namespace

void DatenartTraits::setzeFlagFuerFeldSchluessel(ZElKSteuerFallBase& steuerfall,
                                                 FeldSchluessel const& key) const {
    setzeErstesFlag(*this, steuerfall,
                    [&](std::string_view feldkennung) { return feldkennung == key.Feldkennung; });
}

void DatenartTraits::setzeFlagAusFeldwerten(ZElKSteuerFallBase& steuerfall) const {
    // Asks the case itself, so the values must be stored before this is called.
    setzeErstesFlag(*this, steuerfall, [&](std::string_view feldkennung) {
        return steuerfall.existiertFeld(std::string(feldkennung), 0, 0);
    });
}

// Never returns null. The pointer refers to a static table or to kOhneFelder, so it stays valid
// and must not be deleted.
DatenartTraits const* getDatenartTraits(Unterfallart const& ufa) {
    for (auto const& zeile : kZeilen) {
        if (zeile.unterfallart == ufa) return &zeile.traits;
    }
    // An unlisted kind is logged but is no error for the caller, who can use the result without
    // checking it.
    kLog.report("getDatenartTraits", "Keine Traits für Unterfallart{} gefunden!"_latin9, ufa.text);
    return &kOhneFelder;
}

}  // namespace zelk
