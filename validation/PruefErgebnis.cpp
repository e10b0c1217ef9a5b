/*
 * Collects the errors and hints of a check in one ordered set without duplicates and turns the
 * errors into the report text. A finding with a list of keys is first resolved, key by key: either
 * one entry stands for the field as a whole, or `durchlaufe` walks the field's positions and those
 * that hold a value get an entry. Both ways, and the one with a single key, end in `add`, which
 * applies the limit on entries, fills in a lacking text and sets the flags that `hat` looks at
 * first. Adding and `getText` throw without a bound case; `hatFehler` and `hatHinweis` need none.
 */
#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include <zelk/PruefErgebnis.h>
#include <zelk/data/ZElKErklSteuerFall.h>
#include <zelk/exception/ZelkIllegalStateException.h>
#include <zelk/konstanten.h>
#include <zelk/service/ZElKServiceFactory.h>
#include <zelk/util/Einstellungen.h>
#include <zelk/util/Latin9.h>

#include "platform/util/Log.h"
#include "validation/Nummern.h"
#include "validation/PruefErgebnisEintrag.h"

namespace zelk {
namespace {

constexpr logger::Log kLog{"zelk.chk.PruefErgebnisImpl"};

/// A finding before it has a place.
struct Befund {
    // The references borrow the arguments of one add call, so a Befund must not be kept beyond it.
    EintragsArt art;
    RegelId const& regel;
    PruefErgebnisId const& meldung;
    std::string const& text;
};

std::string_view addName(EintragsArt art) {
    return art == EintragsArt::FEHLER ? "PruefErgebnisImpl::addFehler"
                                      : "PruefErgebnisImpl::addHinweis";
}

void traceAdd(Befund const& befund, FeldSchluessel const& key) {
    if (!logger::isEnabled(logger::Level::Debug)) return;
    kLog.enter(
        fmt::format("PruefErgebnisImpl::add (eintragsArt={}, regelId={}, pruefergebnisId={}, "
                    "feldSchluessel={}, text={})",
                    toString(befund.art), befund.regel.text, befund.meldung.text,
                    FeldSchluesselListe(key).toString(), befund.text));
}

/// Whether the key speaks of a field as a whole, or of none, rather than of stored values.
bool istPauschal(FeldSchluessel const& key) {
    // One `kAlle` among the three numbers is enough, whereas a 0 does not count here.
    return key.Feldkennung == PruefErgebnis::kKeinFeld || key.USB == kAlle ||
           key.LfNrVordruck == kAlle || key.ZeilenIndex == kAlle;
}

// The report without any entry: empty for a case that is no ZElKErklSteuerFall, otherwise its
// Vanonummer, followed for the kind "O" by the tax number.
std::string textOhneBefund(data::ZElKSteuerFallBase const& steuerfall) {
    auto const* erklaerung = dynamic_cast<data::ZElKErklSteuerFall const*>(&steuerfall);
    if (erklaerung == nullptr) return {};
    if (erklaerung->getArtOrdnungsnummer() != "O") return erklaerung->getVanonummer();
    return erklaerung->getVanonummer() + kTrennzeichen +
           steuerfall.getSteuerFallId().steuerId.steuernummer;
}

class PruefErgebnisImpl final : public PruefErgebnis {
public:
    explicit PruefErgebnisImpl(data::ZElKSteuerFallBase const* steuerfall)
        : steuerfall_(steuerfall) {
        auto const trace = kLog.constructor("PruefErgebnisImpl::PruefErgebnisImpl");
    }
    ~PruefErgebnisImpl() override {
        auto const trace = kLog.destructor("PruefErgebnisImpl::~PruefErgebnisImpl");
    }

    bool addFehler(RegelId const& regel, PruefErgebnisId const& meldung,
                   FeldSchluesselListe const& keys, std::uint32_t usb, std::uint32_t lfNrVordruck,
                   std::uint32_t zeilenIndex, std::string const& text) override {
        return addZuListe({EintragsArt::FEHLER, regel, meldung, text}, keys,
                          {usb, lfNrVordruck, zeilenIndex});
    }
    bool addFehler(RegelId const& regel, PruefErgebnisId const& meldung, std::uint32_t usb,
                   std::string const& feldkennung, std::uint32_t lfNrVordruck,
                   std::uint32_t zeilenIndex, std::string const& text) override {
        return addZuFeld({EintragsArt::FEHLER, regel, meldung, text},
                         {usb, feldkennung, lfNrVordruck, zeilenIndex});
    }
    bool addFehler(RegelId const& regel, PruefErgebnisId const& meldung,
                   std::string const& text) override {
        return addFehler(regel, meldung, 0, kKeinFeld, kAlle, kAlle, text);
    }

    bool addHinweis(RegelId const& regel, PruefErgebnisId const& meldung,
                    FeldSchluesselListe const& keys, std::uint32_t usb, std::uint32_t lfNrVordruck,
                    std::uint32_t zeilenIndex, std::string const& text) override {
        return addZuListe({EintragsArt::HINWEIS, regel, meldung, text}, keys,
                          {usb, lfNrVordruck, zeilenIndex});
    }
    bool addHinweis(RegelId const& regel, PruefErgebnisId const& meldung, std::uint32_t usb,
                    std::string const& feldkennung, std::uint32_t lfNrVordruck,
                    std::uint32_t zeilenIndex, std::string const& text) override {
        return addZuFeld({EintragsArt::HINWEIS, regel, meldung, text},
                         {usb, feldkennung, lfNrVordruck, zeilenIndex});
    }
    bool addHinweis(RegelId const& regel, PruefErgebnisId const& meldung,
                    std::string const& text) override {
        return addHinweis(regel, meldung, 0, kKeinFeld, kAlle, kAlle, text);
    }

    bool hatFehler(RegelId const& regel, PruefErgebnisId const& meldung) const override {
        return hat(EintragsArt::FEHLER, &regel, meldung);
    }
    bool hatFehler(PruefErgebnisId const& meldung) const override {
        return hat(EintragsArt::FEHLER, nullptr, meldung);
    }
    bool hatHinweis(RegelId const& regel, PruefErgebnisId const& meldung) const override {
        return hat(EintragsArt::HINWEIS, &regel, meldung);
    }
    bool hatHinweis(PruefErgebnisId const& meldung) const override {
        return hat(EintragsArt::HINWEIS, nullptr, meldung);
    }

    std::string getText() const override;

    // Keeps the address only, so the case has to live until another is bound or `resetSteuerfall`
    // is called. Earlier entries stay as they are.
    void setSteuerfall(data::ZElKSteuerFallBase const* steuerfall) override {
        steuerfall_ = steuerfall;
    }
    void resetSteuerfall() override { steuerfall_ = nullptr; }

private:
    bool addZuListe(Befund const& befund, FeldSchluesselListe const& keys,
                    FeldPosition const& argumente);
    bool addZuFeld(Befund const& befund, FeldSchluessel const& key);
    void addZuWerten(Befund const& befund, FeldSchluessel const& auswahl);
    void add(Befund const& befund, FeldSchluessel const& key);
    void updateInternals(EintragsArt art);

    /// @param regel null for any.
    [[nodiscard]] bool hat(EintragsArt art, RegelId const* regel,
                           PruefErgebnisId const& meldung) const;
    [[nodiscard]] std::string getTextFromErrorcode(std::int32_t code) const;
    [[nodiscard]] data::ZElKSteuerFallBase const& gebundenerFall() const;

    data::ZElKSteuerFallBase const* steuerfall_;
    // Sorted by `PruefErgebnisEintrag::operator<`, which so decides both the order of the report
    // and what counts as a duplicate.
    std::set<PruefErgebnisEintrag> eintraege_;
    bool hatHinweise_ = false;
    bool hatFehler_ = false;
};

bool PruefErgebnisImpl::addZuListe(Befund const& befund, FeldSchluesselListe const& keys,
                                   FeldPosition const& argumente) {
    auto const trace = kLog.method(addName(befund.art));
    static_cast<void>(gebundenerFall());  // throws for an empty list too

    bool const fehler = befund.art == EintragsArt::FEHLER;
    // An error lets the argument replace both 0 and `kAlle` in the key's form and line numbers; a
    // hint replaces only 0, so a `kAlle` in its key stays in the selection.
    auto const ergaenze = fehler ? fallsOffen : fallsNull;
    for (auto const& key : keys) {
        FeldSchluessel const auswahl(fallsOffen(key.USB, argumente.usb), key.Feldkennung,
                                     ergaenze(key.LfNrVordruck, argumente.lfNrVordruck),
                                     ergaenze(key.ZeilenIndex, argumente.zeilenIndex));
        // An entry for the whole field takes form and line from the arguments, even where the key
        // names its own.
        FeldSchluessel const pauschal(auswahl.USB, key.Feldkennung, argumente.lfNrVordruck,
                                      argumente.zeilenIndex);
        if (istPauschal(fehler ? auswahl : pauschal)) {
            add(befund, pauschal);
        } else {
            addZuWerten(befund, auswahl);
        }
    }
    return true;
}

// Takes the key as it is: no number is filled in, and the store is not asked for a value.
bool PruefErgebnisImpl::addZuFeld(Befund const& befund, FeldSchluessel const& key) {
    kLog.enter(addName(befund.art));
    kLog.leave(addName(befund.art));
    add(befund, key);
    return true;
}

void PruefErgebnisImpl::addZuWerten(Befund const& befund, FeldSchluessel const& auswahl) {
    auto const& fall = gebundenerFall();
    auto const& name = auswahl.Feldkennung;
    // The walk runs with sub-area 0, whose bounds take in the others; the selection's own sub-area
    // goes into the key below.
    Auswahl const orte{0, jedeFalls(auswahl.LfNrVordruck == 0, auswahl.LfNrVordruck),
                       jedeFalls(auswahl.ZeilenIndex == 0, auswahl.ZeilenIndex)};
    durchlaufe(fall, name, orte, lueckenBei(kExistenzLevel), [&](FeldPosition const& ort) {
        FeldSchluessel const key(auswahl.USB, name, ort.lfNrVordruck, ort.zeilenIndex);
        // The walk also stops at empty places, at each of them when debug logging is on, so a stop
        // alone proves no value.
        if (fall.existiertFeld(key)) add(befund, key);
    });
}

// The one way into the set. A finding past the limit is dropped without an error, and the flags
// then stay as they are.
void PruefErgebnisImpl::add(Befund const& befund, FeldSchluessel const& key) {
    traceAdd(befund, key);
    // Fetched before the limit is tested, so a missing case throws even when the set is full.
    auto const& fall = gebundenerFall();
    if (eintraege_.size() < zelkutil::Einstellungen().validierenFehlerMax()) {
        // The text is part of the order, so it must be looked up before the set can tell a
        // duplicate.
        auto const [eintrag, neu] = eintraege_.insert({
            .eintragsArt = befund.art,
            .regelId = befund.regel.text,
            .pruefergebnisId = befund.meldung.text,
            .feldSchluessel = key,
            .text =
                befund.text.empty() ? getTextFromErrorcode(befund.meldung.getCode()) : befund.text,
            .nutzdatenTicket = fall.getNutzdatenticket(),
            .herkunft = {fall, key},
        });
        if (neu) updateInternals(eintrag->eintragsArt);
    }
    kLog.leave("PruefErgebnisImpl::add");
}

void PruefErgebnisImpl::updateInternals(EintragsArt art) {
    auto const trace = kLog.method("PruefErgebnisImpl::updateInternals");
    (art == EintragsArt::FEHLER ? hatFehler_ : hatHinweise_) = true;
}

bool PruefErgebnisImpl::hat(EintragsArt art, RegelId const* regel,
                            PruefErgebnisId const& meldung) const {
    bool const fehler = art == EintragsArt::FEHLER;
    auto const trace =
        kLog.method(fehler ? "PruefErgebnisImpl::hatFehler" : "PruefErgebnisImpl::hatHinweis");
    if (!(fehler ? hatFehler_ : hatHinweise_)) return false;
    return std::ranges::any_of(eintraege_, [&](PruefErgebnisEintrag const& eintrag) {
        return eintrag.eintragsArt == art && eintrag.pruefergebnisId == meldung.text &&
               (regel == nullptr || eintrag.regelId == regel->text);
    });
}

std::string PruefErgebnisImpl::getText() const {
    kLog.enter("PruefErgebnisImpl::getText");
    auto const& fall = gebundenerFall();
    // Hints count as entries here: with hints alone this is skipped and, as only errors are quoted
    // below, the report is empty.
    if (eintraege_.empty()) return textOhneBefund(fall);

    std::vector<std::string> saetze;
    for (auto const& eintrag : eintraege_) {
        if (eintrag.eintragsArt == EintragsArt::FEHLER) saetze.push_back(eintrag.toString(fall));
    }
    return fmt::to_string(fmt::join(saetze, kTrennzeichen));
}

std::string PruefErgebnisImpl::getTextFromErrorcode(std::int32_t code) const {
    auto const trace = kLog.method("PruefErgebnisImpl::getTextFromErrorcode");
    auto const& id = gebundenerFall().getSteuerFallId();
    auto* const texte = service::getFehlerTextDatenService();
    if (texte == nullptr) {
        throw exception::ZelkIllegalStateException(
            ZELK_ZUSTAND_UNGUELTIG,
            "Prüfergebnis: FehlerTextDatenService konnte nicht ermittelt werden!"_latin9);
    }
    // Remains the finding's text if the lookup fails without writing to it. A lacking text only
    // causes a warning, while a lacking service throws and no entry is made.
    std::string text = "Kein Fehlertext vorhanden!";
    if (!texte->getFehlerText(id.unterfallart, id.veranlagungszeitraum, RegelId(1),
                              PruefErgebnisId(code), text)) {
        kLog.warn("Keinen Fehlertext zu fehlercode gefunden.{}", code);
    }
    return text;
}

data::ZElKSteuerFallBase const& PruefErgebnisImpl::gebundenerFall() const {
    if (steuerfall_ == nullptr) {
        throw exception::ZelkIllegalStateException(
            ZELK_ZUSTAND_UNGUELTIG, "Prüfergebnis: Steuerfall nicht gesetzt!"_latin9);
    }
    return *steuerfall_;
}

}  // namespace
}  // namespace zelk

PruefErgebnis::~PruefErgebnis() = default;

// The caller owns the result and has to delete it; the destructor is virtual, so the base pointer
// will do.
PruefErgebnis* PruefErgebnisFactory::createPruefErgebnis() {
    return new zelk::PruefErgebnisImpl(nullptr);
}

// The case is not copied, so it must outlive the result's use of it.
PruefErgebnis* PruefErgebnisFactory::createPruefErgebnis(
    zelk::data::ZElKSteuerFallBase const& steuerfall) {
    return new zelk::PruefErgebnisImpl(&steuerfall);
}
