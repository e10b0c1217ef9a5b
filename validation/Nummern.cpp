#include "validation/Nummern.h"

#include <algorithm>
#include <concepts>
#include <numeric>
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

/// The numbers from `erste` to `letzte` that a walk stops at. `belegte` gives the numbers that hold
/// values, and is asked only to cut a gap short.
Nummern stationen(std::uint32_t erste, std::uint32_t letzte, Luecken luecken,
                  std::invocable auto const& belegte) {
    if (letzte < erste) return {};
    if (luecken == Luecken::Besuchen) {
        Nummern alle(letzte - erste + 1);
        std::iota(alle.begin(), alle.end(), erste);
        return alle;
    }
    Nummern nummern{erste};
    for (auto const belegt : belegte()) {
        if (belegt > erste && belegt <= letzte) nummern.insert(nummern.end(), {belegt - 1, belegt});
    }
    std::ranges::sort(nummern);
    nummern.erase(std::unique(nummern.begin(), nummern.end()), nummern.end());
    return nummern;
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

    auto const usbs = [&] {
        if (auswahl.usb) return Nummern{*auswahl.usb};
        return stationen(0, werte.getMaxUSB(feldkennung), beiUsbs, [&] { return belegung.usbs(); });
    };
    auto const vordrucke = [&](std::uint32_t usb) {
        if (auswahl.lfNrVordruck) return Nummern{*auswahl.lfNrVordruck};
        return stationen(1, werte.getMaxLfNrVordruck(usb, feldkennung), beiVordrucken,
                         [&] { return belegung.vordrucke(usb); });
    };
    auto const zeilen = [&](std::uint32_t usb, std::uint32_t lfNr) {
        if (auswahl.zeilenIndex) return Nummern{*auswahl.zeilenIndex};
        return stationen(1, werte.getMaxZeilenIndex(usb, feldkennung, lfNr), beiZeilen,
                         [&] { return belegung.zeilen(usb, lfNr); });
    };

    for (auto const usb : usbs()) {
        for (auto const lfNr : vordrucke(usb)) {
            for (auto const zeile : zeilen(usb, lfNr)) besuche({usb, lfNr, zeile});
        }
    }
}

}  // namespace zelk
