#include <algorithm>
#include <functional>
#include <iterator>
#include <set>
#include <utility>

#include <zelk/aggregation.h>

#include "core/BasisLogger.h"
#include "validation/Nummern.h"

using zelk::fallsNull;
using zelk::fallsOffen;
using zelk::istOffen;
using zelk::kAlle;
using zelk::Nummern;

namespace {

constexpr USB kJederUSB{kAlle};

/// One place that a key selects, whether or not it holds a value.
struct Vorkommen {
    /// The store reads sub-area 0 as any sub-area.
    [[nodiscard]] bool existiert() const {
        return werte.existiertFeld(usb, feldkennung, lfNrVordruck, zeilenIndex);
    }

    /// As `existiert`, but in a walk through all sub-areas 0 stands for itself: the values of the
    /// others have their own turn.
    [[nodiscard]] bool zaehlt() const {
        if (usb != 0 || !jederUsb) return existiert();
        bool gefunden = false;
        werte.getWert(gefunden, 0, feldkennung, fallsNull(lfNrVordruck, kAlle),
                      fallsNull(zeilenIndex, kAlle));
        return gefunden;
    }

    SteuerFallFeldWerte const& werte;
    std::string const& feldkennung;
    std::uint32_t usb;
    std::uint32_t lfNrVordruck;
    std::uint32_t zeilenIndex;
    bool jederUsb;
};

/// Expands keys into occurrences and visits each.
class FeldAggregation {
public:
    virtual ~FeldAggregation() = default;

    void aggregiere(SteuerFallFeldWerte const& werte, FeldSchluesselListe const& keys,
                    USB const& usb, std::uint32_t lfNrVordruck, std::uint32_t zeilenIndex) {
        for (auto const& key : keys) {
            if (ueberspringeFeld(werte, key.Feldkennung)) continue;
            besucheFeld(werte, key.Feldkennung,
                        {fallsOffen(key.USB, usb.wert), fallsNull(key.LfNrVordruck, lfNrVordruck),
                         fallsNull(key.ZeilenIndex, zeilenIndex)});
        }
    }

private:
    virtual void besuche(Vorkommen const& vorkommen) = 0;
    [[nodiscard]] virtual bool ueberspringeFeld(SteuerFallFeldWerte const&,
                                                std::string const&) const {
        return false;
    }

    void besucheFeld(SteuerFallFeldWerte const& werte, std::string const& name,
                     FeldPosition const& auswahl) {
        bool const jederUsb = auswahl.usb == kAlle;
        for (auto const usb : jederUsb ? Nummern(0, werte.getMaxUSB(name)) : Nummern(auswahl.usb)) {
            auto const vordrucke = auswahl.lfNrVordruck == kAlle
                                       ? Nummern(1, werte.getMaxLfNrVordruck(usb, name))
                                       : Nummern(auswahl.lfNrVordruck);
            for (auto const lfNr : vordrucke) {
                auto const zeilen = auswahl.zeilenIndex == kAlle
                                        ? Nummern(1, werte.getMaxZeilenIndex(usb, name, lfNr))
                                        : Nummern(auswahl.zeilenIndex);
                for (auto const zeile : zeilen) besuche({werte, name, usb, lfNr, zeile, jederUsb});
            }
        }
    }
};

/// Visits the numbers.
class FeldWertAggregation : public FeldAggregation {
    virtual void verarbeiteWert(ZelkNumber const& wert) = 0;

    void besuche(Vorkommen const& v) final {
        bool gefunden = false;
        auto const& wert =
            v.werte.getNumber(gefunden, v.usb, v.feldkennung, v.lfNrVordruck, v.zeilenIndex);
        if (gefunden) {
            verarbeiteWert(wert);
        } else {
            zelk::kBasisLog.error(
                "[FeldWertAggregation] - Feld {}@{}/{}.{} existiert nicht! Oder ist kein "
                "numerischer Datentyp!",
                v.feldkennung, v.usb, v.lfNrVordruck, v.zeilenIndex);
        }
    }

    [[nodiscard]] bool ueberspringeFeld(SteuerFallFeldWerte const& werte,
                                        std::string const& feldkennung) const final {
        return !werte.isNumberType(feldkennung);
    }
};

struct SummenKlasse final : FeldWertAggregation {
    void verarbeiteWert(ZelkNumber const& wert) override { ergebnis += wert; }

    ZelkNumber ergebnis{0, 1};
};

template <typename Besser>
struct ExtremwertKlasse final : FeldWertAggregation {
    void verarbeiteWert(ZelkNumber const& wert) override {
        if (!std::exchange(gesetzt, true) || Besser()(wert, ergebnis)) ergebnis = wert;
    }

    ZelkNumber ergebnis{0, 1};
    bool gesetzt = false;
};
using MinimumKlasse = ExtremwertKlasse<std::less<>>;
using MaximumKlasse = ExtremwertKlasse<std::greater<>>;

struct USBMinimumAggregation final : FeldAggregation {
    void besuche(Vorkommen const& v) override {
        if (v.existiert() && v.usb != 0) ergebnis = std::min(fallsNull(ergebnis, v.usb), v.usb);
    }

    std::uint32_t ergebnis = 0;
};

template <std::uint32_t Vorkommen::*nummer>
struct NummernMaximumAggregation final : FeldAggregation {
    void besuche(Vorkommen const& v) override {
        if (v.existiert()) ergebnis = std::max(ergebnis, v.*nummer);
    }

    std::uint32_t ergebnis = 0;
};
using USBMaximumAggregation = NummernMaximumAggregation<&Vorkommen::usb>;
using LfNrVordruckMaximumAggregation = NummernMaximumAggregation<&Vorkommen::lfNrVordruck>;
using MZIMaximumAggregation = NummernMaximumAggregation<&Vorkommen::zeilenIndex>;

struct USBAnzahlAggregation final : FeldAggregation {
    void besuche(Vorkommen const& v) override {
        if (v.zaehlt()) ergebnis.insert(v.usb);
    }

    std::set<std::uint32_t> ergebnis;
};

struct FeldAnzahlAggregation final : FeldAggregation {
    void besuche(Vorkommen const& v) override {
        if (v.zaehlt()) ++ergebnis;
    }

    std::uint32_t ergebnis = 0;
};

struct AlleFelderAggregation final : FeldAggregation {
    void besuche(Vorkommen const& v) override {
        if (!v.existiert()) ergebnis = false;
    }

    bool ergebnis = true;
};

template <typename Aggregation>
auto ermittle(SteuerFallFeldWerte const& werte, FeldSchluesselListe const& keys,
              USB const& usb = kJederUSB, std::uint32_t lfNrVordruck = kAlle,
              std::uint32_t zeilenIndex = kAlle) {
    Aggregation aggregation;
    aggregation.aggregiere(werte, keys, usb, lfNrVordruck, zeilenIndex);
    return std::move(aggregation.ergebnis);
}

template <typename Aggregation>
ZelkNumber ermittleOhneUSB(SteuerFallFeldWerte const& werte, FeldSchluesselListe const& keys,
                           std::uint32_t lfNrVordruck, std::uint32_t zeilenIndex) {
    return ermittle<Aggregation>(werte, keys, USB(0), fallsNull(lfNrVordruck, kAlle),
                                 fallsNull(zeilenIndex, kAlle));
}

std::uint32_t zaehleOhneUSB(SteuerFallFeldWerte const& werte, std::string const& name,
                            std::uint32_t lfNrVordruck, std::uint32_t zeilenIndex) {
    std::uint32_t anzahl = 0;
    auto const vordrucke =
        istOffen(lfNrVordruck) ? Nummern(1, werte.getMaxLfNrVordruck(name)) : Nummern(lfNrVordruck);
    for (auto const lfNr : vordrucke) {
        auto const zeilen = istOffen(zeilenIndex) ? Nummern(1, werte.getMaxZeilenIndex(name, lfNr))
                                                  : Nummern(zeilenIndex);
        for (auto const zeile : zeilen) {
            if (werte.existiertFeld(name, lfNr, zeile)) ++anzahl;
        }
    }
    return anzahl;
}

/// A negative bound is none.
bool liegtZwischen(std::int64_t anzahl, std::int64_t min, std::int64_t max) {
    return anzahl >= min && (max < 0 || anzahl <= max);
}

/// The lines from `von` to `bis` that are worth asking for: the first, which keys with a line of
/// their own need, and none behind the last stored one.
Nummern summandenZeilen(SteuerFallFeldWerte const& werte, FeldSchluesselListe const& keys,
                        std::uint32_t von, std::uint32_t bis) {
    if (von > bis) return {von, bis};
    auto const erste = von == kAlle ? 1 : von;
    auto letzte = erste;
    for (auto const& key : keys) {
        letzte = std::max(letzte, werte.getMaxZeilenIndex(key.Feldkennung, 0));
    }
    return {erste, std::min(letzte, bis)};
}

}  // namespace

ZelkNumber summe(SteuerFallFeldWerte const& werte, FeldSchluesselListe const& keys, USB const& usb,
                 std::uint32_t lfNrVordruck, std::uint32_t zeilenIndex) {
    return ermittle<SummenKlasse>(werte, keys, usb, lfNrVordruck, zeilenIndex);
}

ZelkNumber summe(SteuerFallFeldWerte const& werte, FeldSchluesselListe const& keys,
                 std::uint32_t lfNrVordruck, std::uint32_t zeilenIndex) {
    return ermittleOhneUSB<SummenKlasse>(werte, keys, lfNrVordruck, zeilenIndex);
}

ZelkNumber minimum(SteuerFallFeldWerte const& werte, FeldSchluesselListe const& keys,
                   USB const& usb, std::uint32_t lfNrVordruck, std::uint32_t zeilenIndex) {
    return ermittle<MinimumKlasse>(werte, keys, usb, lfNrVordruck, zeilenIndex);
}

ZelkNumber minimum(SteuerFallFeldWerte const& werte, FeldSchluesselListe const& keys,
                   std::uint32_t lfNrVordruck, std::uint32_t zeilenIndex) {
    return ermittleOhneUSB<MinimumKlasse>(werte, keys, lfNrVordruck, zeilenIndex);
}

ZelkNumber maximum(SteuerFallFeldWerte const& werte, FeldSchluesselListe const& keys,
                   USB const& usb, std::uint32_t lfNrVordruck, std::uint32_t zeilenIndex) {
    return ermittle<MaximumKlasse>(werte, keys, usb, lfNrVordruck, zeilenIndex);
}

ZelkNumber maximum(SteuerFallFeldWerte const& werte, FeldSchluesselListe const& keys,
                   std::uint32_t lfNrVordruck, std::uint32_t zeilenIndex) {
    return ermittleOhneUSB<MaximumKlasse>(werte, keys, lfNrVordruck, zeilenIndex);
}

std::uint32_t getMinUSB(SteuerFallFeldWerte const& werte, FeldSchluesselListe const& keys) {
    return ermittle<USBMinimumAggregation>(werte, keys);
}

std::uint32_t getMaxUSB(SteuerFallFeldWerte const& werte, FeldSchluesselListe const& keys) {
    return ermittle<USBMaximumAggregation>(werte, keys);
}

std::uint32_t getAnzahlUSB(SteuerFallFeldWerte const& werte, FeldSchluesselListe const& keys) {
    return static_cast<std::uint32_t>(ermittle<USBAnzahlAggregation>(werte, keys).size());
}

std::uint32_t getMaxLfNrVordruck(SteuerFallFeldWerte const& werte, FeldSchluesselListe const& keys,
                                 USB const& usb, std::uint32_t zeilenIndex) {
    return ermittle<LfNrVordruckMaximumAggregation>(werte, keys, usb, kAlle, zeilenIndex);
}

std::uint32_t getMaxLfNrVordruck(SteuerFallFeldWerte const& werte,
                                 FeldSchluesselListe const& keys) {
    return ermittle<LfNrVordruckMaximumAggregation>(werte, keys);
}

std::uint32_t getMaxIndex(SteuerFallFeldWerte const& werte, FeldSchluesselListe const& keys,
                          USB const& usb, std::uint32_t lfNrVordruck) {
    return ermittle<MZIMaximumAggregation>(werte, keys, usb, lfNrVordruck, kAlle);
}

std::uint32_t getMaxIndex(SteuerFallFeldWerte const& werte, FeldSchluesselListe const& keys,
                          std::uint32_t) {
    return ermittle<MZIMaximumAggregation>(werte, keys);
}

std::uint32_t getAlle(SteuerFallFeldWerte const&, FeldSchluesselListe const& keys, std::uint32_t,
                      std::uint32_t) {
    return static_cast<std::uint32_t>(keys.size());
}

std::uint32_t getAnzahl(SteuerFallFeldWerte const& werte, FeldSchluesselListe const& keys,
                        USB const& usb, std::uint32_t lfNrVordruck, std::uint32_t zeilenIndex) {
    return ermittle<FeldAnzahlAggregation>(werte, keys, usb, lfNrVordruck, zeilenIndex);
}

std::uint32_t getAnzahl(SteuerFallFeldWerte const& werte, FeldSchluesselListe const& keys,
                        std::uint32_t lfNrVordruck, std::uint32_t zeilenIndex) {
    std::uint32_t anzahl = 0;
    for (auto const& key : keys) {
        anzahl += zaehleOhneUSB(werte, key.Feldkennung, fallsNull(key.LfNrVordruck, lfNrVordruck),
                                fallsNull(key.ZeilenIndex, zeilenIndex));
    }
    return anzahl;
}

bool checkFeldAnzahl(SteuerFallFeldWerte const& werte, FeldSchluesselListe const& keys,
                     USB const& usb, std::uint32_t lfNrVordruck, std::uint32_t zeilenIndex,
                     std::int32_t min, std::int32_t max) {
    if (min == zelk::kAlleFelder) {
        return ermittle<AlleFelderAggregation>(werte, keys, usb, lfNrVordruck, zeilenIndex);
    }
    return liegtZwischen(getAnzahl(werte, keys, usb, lfNrVordruck, zeilenIndex), min, max);
}

bool checkFeldAnzahl(SteuerFallFeldWerte const& werte, FeldSchluesselListe const& keys,
                     std::uint32_t lfNrVordruck, std::uint32_t zeilenIndex, std::int32_t min,
                     std::int32_t max) {
    return liegtZwischen(getAnzahl(werte, keys, lfNrVordruck, zeilenIndex),
                         min == zelk::kAlleFelder ? std::ssize(keys) : min, max);
}

bool checkSummeNichtAngegeben(SteuerFallFeldWerte const& werte, std::string const& summenFeld,
                              FeldSchluesselListe const& keys, std::uint32_t lfNrVordruck,
                              std::uint32_t vonZeile, std::uint32_t bisZeile) {
    for (auto const zeile : summandenZeilen(werte, keys, vonZeile, bisZeile)) {
        if (getAnzahl(werte, keys, lfNrVordruck, zeile) != 0) {
            return werte.existiertFeld(FeldSchluessel(0, summenFeld, lfNrVordruck, 1));
        }
    }
    return true;
}

bool checkSummeNichtKorrektBerechnet(SteuerFallFeldWerte const& werte,
                                     std::string const& summenFeld, FeldSchluesselListe const& keys,
                                     std::uint32_t lfNrVordruck, std::uint32_t vonZeile,
                                     std::uint32_t bisZeile) {
    bool gefunden = false;
    auto const angegeben = werte.getNumber(gefunden, summenFeld, lfNrVordruck, 1);
    if (!gefunden) return false;

    ZelkNumber berechnet(0, 1);
    for (auto const zeile : summandenZeilen(werte, keys, vonZeile, bisZeile)) {
        for (auto const& key : keys) {
            auto const& summand = werte.getNumber(gefunden, key.Feldkennung, lfNrVordruck, zeile);
            if (gefunden) berechnet += summand;
        }
    }
    return berechnet != angegeben;
}

bool checkAandNotB(SteuerFallFeldWerte const& werte, FeldSchluessel const& a,
                   FeldSchluessel const& b) {
    return werte.existiertFeld(a) && !werte.existiertFeld(b);
}
