#include "validation/Nummern.h"

#include <algorithm>
#include <concepts>
#include <vector>

#include "casedata/Index.h"

namespace zelk {
namespace {

using Nummern = std::vector<std::uint32_t>;

/// The numbers under which a field holds values, in no order and with repeats. As in the store's
/// upper bounds, a sub-area or form number of 0 takes in all the others.
struct Belegung {
    [[nodiscard]] Nummern usbs() const {
        Nummern nummern;
        for (auto p = nach({}); p; p = nach({p->usb, kAlle, kAlle})) nummern.push_back(p->usb);
        return nummern;
    }

    [[nodiscard]] Nummern vordrucke(std::uint32_t usb) const {
        Nummern nummern;
        for (auto p = nach({usb, 0, 0}); p && passt(usb, p->usb);
             p = nach({p->usb, p->lfNrVordruck, kAlle})) {
            nummern.push_back(p->lfNrVordruck);
        }
        return nummern;
    }

    [[nodiscard]] Nummern zeilen(std::uint32_t usb, std::uint32_t lfNr) const {
        Nummern nummern;
        for (auto const u : usb == 0 ? usbs() : Nummern{usb}) {
            for (auto p = nach({u, lfNr, 0}); p && p->usb == u && passt(lfNr, p->lfNrVordruck);
                 p = nach(*p)) {
                nummern.push_back(p->zeilenIndex);
            }
        }
        return nummern;
    }

    [[nodiscard]] std::optional<FeldPosition> nach(FeldPosition const& position) const {
        return werte.getNaechstePosition(feldkennung, position);
    }
    static bool passt(std::uint32_t gesucht, std::uint32_t nummer) {
        return gesucht == 0 || gesucht == nummer;
    }

    SteuerFallFeldWerte const& werte;
    std::string const& feldkennung;
};

/// Hands `besuche` the numbers from `erste` to `letzte` that a walk stops at, in ascending order.
/// `belegte` gives the numbers that hold values, and is asked only to cut a gap short; then just
/// the stops beside them are listed. Otherwise each number is counted, wide enough to pass `kAlle`,
/// so that a host's bound of `kAlle` ends the walk and takes no memory.
void stationen(std::uint32_t erste, std::uint32_t letzte, Luecken luecken,
               std::invocable auto const& belegte, auto const& besuche) {
    if (letzte < erste) return;
    if (luecken == Luecken::Besuchen) {
        for (std::uint64_t nummer = erste; nummer <= letzte; ++nummer) {
            besuche(static_cast<std::uint32_t>(nummer));
        }
        return;
    }
    Nummern nummern{erste};
    for (auto const belegt : belegte()) {
        if (belegt > erste && belegt <= letzte) nummern.insert(nummern.end(), {belegt - 1, belegt});
    }
    std::ranges::sort(nummern);
    nummern.erase(std::unique(nummern.begin(), nummern.end()), nummern.end());
    for (auto const nummer : nummern) besuche(nummer);
}

}  // namespace

void durchlaufe(SteuerFallFeldWerte const& werte, std::string const& feldkennung,
                Auswahl const& auswahl, Luecken luecken,
                std::function<void(FeldPosition const&)> const& besuche) {
    Belegung const belegung{werte, feldkennung};

    // Only the index knows where the values are without asking each place.
    bool const mitIndex = data::hatEigenenIndex(werte);
    auto const beiZeilen = mitIndex ? luecken : Luecken::Besuchen;
    // An empty sub-area or form instance has no highest number within it, and so no positions
    // unless the numbers within it are given.
    auto const beiVordrucken = mitIndex && !auswahl.zeilenIndex ? Luecken::Abkuerzen : beiZeilen;
    auto const beiUsbs = mitIndex && !auswahl.lfNrVordruck ? Luecken::Abkuerzen : beiVordrucken;

    auto const imUsb = [&](std::uint32_t usb) {
        auto const imVordruck = [&](std::uint32_t lfNr) {
            auto const inZeile = [&](std::uint32_t zeile) { besuche({usb, lfNr, zeile}); };
            if (auswahl.zeilenIndex) return inZeile(*auswahl.zeilenIndex);
            stationen(
                1, werte.getMaxZeilenIndex(usb, feldkennung, lfNr), beiZeilen,
                [&] { return belegung.zeilen(usb, lfNr); }, inZeile);
        };
        if (auswahl.lfNrVordruck) return imVordruck(*auswahl.lfNrVordruck);
        stationen(
            1, werte.getMaxLfNrVordruck(usb, feldkennung), beiVordrucken,
            [&] { return belegung.vordrucke(usb); }, imVordruck);
    };
    if (auswahl.usb) return imUsb(*auswahl.usb);
    stationen(
        0, werte.getMaxUSB(feldkennung), beiUsbs, [&] { return belegung.usbs(); }, imUsb);
}

}  // namespace zelk
