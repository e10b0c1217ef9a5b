// The operations of ZElKUfaVzValidierungsService on cases that are sent together.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <locale>
#include <optional>
#include <set>
#include <span>
#include <string>

#include <zelk/PruefErgebnis.h>
#include <zelk/data/SteuerfallListe.h>
#include <zelk/konstanten.h>
#include <zelk/service/ZElKUfaVzValidierungsService.h>
#include <zelk/util/GUIService.h>

#include "core/Pattern.h"
#include "platform/util/Immortal.h"
#include "refdata/Meldung.h"
#include "validation/ValidierungsLogger.h"

namespace zelk::service {
namespace {

constexpr auto const& kLog = kValidierungsLog;

/// Keeps the progress display open while it lives, and leaves it on or off as it found it.
class Fortschritt {
public:
    /// @param anzeige may be null.
    Fortschritt(GUIService* anzeige, std::uint32_t anzahl)
        : anzeige_(anzeige),
          anzahl_(gekappt(anzahl)),
          warAn_(anzeige != nullptr && anzeige->isDialogEnabled()) {
        if (anzeige_ != nullptr) anzeige_->initDialog({"Beginne Validierung"}, 0, anzahl_);
    }
    // A copy would close the display a second time.
    Fortschritt(Fortschritt const&) = delete;
    Fortschritt& operator=(Fortschritt const&) = delete;
    ~Fortschritt() {
        if (anzeige_ != nullptr) anzeige_->closeDialog();
    }

    /// Runs a validation with the display off, so that it shows no progress of its own.
    zelk_check_result_t verdeckt(auto const& validierung) const {
        schalte(false);
        try {
            auto const resultat = validierung();
            // Back to the remembered state, not simply on, since the display may have been off
            // before; the catch block does the same for a validation that throws.
            schalte(warAn_);
            return resultat;
        } catch (...) {
            schalte(warAn_);
            throw;
        }
    }

    void zeigeErfolg(std::uint32_t position) const {
        if (anzeige_ == nullptr) return;
        auto const fall = fmt::format("Steuerfall ({})", position);
        anzeige_->updateDialog({"Erfolgreich validiert:", fall}, gekappt(position), anzahl_);
    }

private:
    // The display counts in 16 bits: 40000 cases become 32767, and positions past that stay at the
    // end, while the text line still gives the true number.
    static std::int16_t gekappt(std::uint32_t zahl) {
        constexpr std::uint32_t kHoechste = std::numeric_limits<std::int16_t>::max();
        return static_cast<std::int16_t>(std::min(zahl, kHoechste));
    }

    void schalte(bool an) const {
        if (anzeige_ != nullptr) anzeige_->setDialogEnabled(an);
    }

    GUIService* anzeige_;
    std::int16_t anzahl_;
    bool warAn_;
};

void melde(Meldung meldung, PruefErgebnis& ergebnis) {
    ergebnis.addFehler(RegelId("Sammeldaten"), idVon(meldung),
                       FeldSchluesselListe(PruefErgebnis::kKeinFeld), 0, 1, 1, "");
}

// Cases of these four kinds may differ in their Bundesland within one batch.
bool istAnBundeslandGebunden(Unterfallart const& ufa) {
    using namespace unterfallart;
    return ufa != kQuendaLohn2Daten && ufa != kDUeAnmelden && ufa != kDUeAbmelden &&
           ufa != kDUeUmmelden;
}

/// @param faelle is not empty.
std::optional<Meldung> ersterWiderspruch(data::SteuerfallListe const& faelle, std::int32_t jahr) {
    // The first case sets the header version and the Bundesland that later ones are held against.
    // The first contradiction ends the search, so a different version in case 2 wins over a
    // repeated ticket in case 3.
    auto const& erster = **faelle.begin();
    auto const version = erster.getNutzdatenHeaderVersion();
    auto const bundesland = erster.getBundesland();
    std::set tickets{erster.getNutzdatenticket()};

    for (auto const* fall : std::span(faelle.begin(), faelle.end()).subspan(1)) {
        auto const& id = fall->getSteuerFallId();
        if (fall->getNutzdatenHeaderVersion() != version)
            return Meldung::HeaderVersionenVerschieden;
        if (istAnBundeslandGebunden(id.unterfallart) && fall->getBundesland() != bundesland) {
            return Meldung::BundeslaenderVerschieden;
        }
        if (id.veranlagungszeitraum.jahr != jahr) return Meldung::JahreVerschieden;
        // The insert both checks and records: tickets A, B, A fail at the third. Two cases without
        // a ticket clash too, as both give an empty string.
        if (!tickets.insert(fall->getNutzdatenticket()).second) {
            return Meldung::NutzdatenTicketMehrfach;
        }
    }
    return std::nullopt;
}

/// Its letters, digits and blanks are those of the global locale at the first check.
struct Ticket {
    // At least one character is needed, so an empty ticket does not match.
    Pattern muster{R"(([[:alpha:]]|[!"#%&'()*,\-./:;?@[\\\]_{}]|[[:space:]]|[[:digit:]]){1,32})",
                   Pattern::Case::Sensitive, std::locale()};
};

bool istNutzdatenTicket(std::string_view text) {
    return zelkutil::immortal<Ticket>().muster.matches(text);
}

}  // namespace

// Checks the batch as a whole, then the cases one by one. A batch that fails the first step goes
// no further and opens no display. After that a failing case does not stop the others, and the
// last result other than OK is returned: OK, FEHLER, OK gives FEHLER.
zelk_check_result_t ZElKUfaVzValidierungsService::validiereSteuerfaelle(
    data::SteuerfallListe const& faelle, PruefErgebnis& ergebnis) {
    auto const trace = kLog.method("validiereSteuerfaelle");
    if (!istCheckUnterstuetzt()) return ZELK_CHECK_KEIN_SERVICE;
    auto gesamt = checkSammeldatenKonsistenz(faelle, ergebnis);
    if (gesamt != ZELK_CHECK_OK) return gesamt;

    Fortschritt const fortschritt(anzeige_, faelle.size());
    std::uint32_t position = 0;
    for (auto* fall : faelle) {
        ++position;
        kLog.report(fmt::format("validiereSteuerfaelle, Ufa: {}, Vz: {}",
                                fall->getUnterfallart().text,
                                fall->getSteuerFallId().veranlagungszeitraum.text));
        // Bound before the validation, so that its findings quote this case.
        ergebnis.setSteuerfall(fall);
        auto const resultat =
            fortschritt.verdeckt([&] { return validiereSteuerfall(*fall, ergebnis); });
        if (resultat == ZELK_CHECK_OK) {
            fortschritt.zeigeErfolg(position);
        } else {
            gesamt = resultat;
        }
    }
    return gesamt;
}

// Compares the cases with one another and asks the rules only if that finds nothing. An empty list
// is OK and has to be sorted out first, as `ersterWiderspruch` reads the first case unasked. No
// case is bound here, so `ergebnis` needs one already for a contradiction to be reported.
zelk_check_result_t ZElKUfaVzValidierungsService::checkSammeldatenKonsistenz(
    data::SteuerfallListe const& faelle, PruefErgebnis& ergebnis) {
    constexpr std::string_view kName = "checkSammeldatenKonsistenz";
    kLog.enter(kName);
    if (!regeln_) return ZELK_CHECK_KEIN_SERVICE;

    auto resultat = ZELK_CHECK_OK;
    if (faelle.empty()) {
        kLog.debug("{}: Die uebergebene Steuerfallliste ist leer.", kName);
    } else if (auto const widerspruch = ersterWiderspruch(faelle, vz_.jahr)) {
        melde(*widerspruch, ergebnis);
        resultat = ZELK_CHECK_FEHLER;
    } else {
        resultat = regeln_->checkSammeldatenKonsistenz(faelle, ufa_, vz_, ergebnis);
    }
    kLog.leave(kName);
    return resultat;
}

// Goes through the whole list, so that each bad ticket gets a finding under its own case;
// `ergebnis` is left bound to the last such case.
zelk_check_result_t ZElKUfaVzValidierungsService::pruefeNutzdatenTickets(
    data::SteuerfallListe const& faelle, PruefErgebnis& ergebnis) {
    auto resultat = ZELK_CHECK_OK;
    for (auto const* fall : faelle) {
        if (istNutzdatenTicket(fall->getNutzdatenticket())) continue;
        ergebnis.setSteuerfall(fall);
        melde(Meldung::NutzdatenTicketUngueltig, ergebnis);
        resultat = ZELK_CHECK_FEHLER;
    }
    if (resultat != ZELK_CHECK_OK) {
        kLog.report("pruefeNutzdatenTickets",
                    "Schwerwiegender Fehler! NutzdatenTicket(s) nicht angegeben oder ungueltig!");
    }
    return resultat;
}

}  // namespace zelk::service
