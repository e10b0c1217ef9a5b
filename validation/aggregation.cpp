/*
 * Computes sums, extremes, counts and highest numbers over the field values of a tax case, and
 * checks totals and field counts against them. Most functions choose an aggregation class and run
 * it through `ermittle`: `FeldAggregation` turns each key into concrete places, and the class
 * chosen takes in one place at a time and collects a result. Numbers in a key take precedence over
 * the arguments of the call, which fill what the key leaves open. Functions without a sub-area
 * argument let sub-area 0 stand for any, and some of them walk the store directly through
 * `zaehleOhneUSB` or `summandenZeilen`.
 */
#include <algorithm>
#include <functional>
#include <iterator>
#include <set>
#include <utility>

#include <zelk/aggregation.h>

#include "core/BasisLogger.h"
#include "validation/Nummern.h"

using namespace zelk;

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
        // Suppose a field has a value only in sub-area 3 and the walk visits 0 and 3. `existiert`
        // would agree both times and the value would count twice; here it counts at 3 alone.
        if (usb != 0 || !jederUsb) return existiert();
        if (zeilenIndex == 0) {
            // Any line, which no read can ask for: its `kAlle` is line 1.
            auto const erste = werte.getNaechstePosition(feldkennung, {0, lfNrVordruck, 0});
            // The position found may lie behind the one asked for. If form 2 is wanted and the
            // first value stands in form 3, or in another sub-area, this place has none.
            return erste && erste->usb == 0 &&
                   (lfNrVordruck == 0 || erste->lfNrVordruck == lfNrVordruck);
        }
        bool gefunden = false;
        werte.getWert(gefunden, 0, feldkennung, fallsNull(lfNrVordruck, kAlle), zeilenIndex);
        return gefunden;
    }

    // `besucheFeld` fills these members by position. The three numbers have the same type, so a
    // change in their order would swap them without an error.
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

    // Can be called with several keys that select the same place; the place is then visited once
    // for each of them.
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
    [[nodiscard]] virtual Luecken luecken() const { return lueckenBei(kExistenzLevel); }

    void besucheFeld(SteuerFallFeldWerte const& werte, std::string const& name,
                     FeldPosition const& nummern) {
        // `kAlle` opens a number to a walk through all its values, and any other number stays
        // fixed. An open sub-area is passed on as `jederUsb`, on which `zaehlt` depends.
        auto const jede = [](std::uint32_t nummer) { return jedeFalls(nummer == kAlle, nummer); };
        Auswahl const auswahl{jede(nummern.usb), jede(nummern.lfNrVordruck),
                              jede(nummern.zeilenIndex)};
        durchlaufe(werte, name, auswahl, luecken(), [&](FeldPosition const& ort) {
            besuche({werte, name, ort.usb, ort.lfNrVordruck, ort.zeilenIndex, !auswahl.usb});
        });
    }
};

/// Visits the numbers.
class FeldWertAggregation : public FeldAggregation {
    virtual void verarbeiteWert(ZelkNumber const& wert) = 0;

    // A place without a number is logged and contributes nothing, so it neither stops the
    // aggregation nor shows in the result.
    void besuche(Vorkommen const& v) final {
        bool gefunden = false;
        auto const& wert =
            v.werte.getNumber(gefunden, v.usb, v.feldkennung, v.lfNrVordruck, v.zeilenIndex);
        if (gefunden) {
            verarbeiteWert(wert);
        } else {
            kBasisLog.error(
                "[FeldWertAggregation] - Feld {}@{}/{}.{} existiert nicht! Oder ist kein "
                "numerischer Datentyp!",
                v.feldkennung, v.usb, v.lfNrVordruck, v.zeilenIndex);
        }
    }

    // Keys of fields that are not numeric are dropped before the walk and so cause no error
    // entries.
    [[nodiscard]] bool ueberspringeFeld(SteuerFallFeldWerte const& werte,
                                        std::string const& feldkennung) const final {
        return !werte.isNumberType(feldkennung);
    }
    // Missing places matter here only for the error log, so the treatment of gaps goes by that
    // level and not by the one the base class uses.
    [[nodiscard]] Luecken luecken() const final { return lueckenBei(logger::Level::Error); }
};

struct SummenKlasse final : FeldWertAggregation {
    void verarbeiteWert(ZelkNumber const& wert) override { ergebnis += wert; }

    ZelkNumber ergebnis{0, 1};
};

template <typename Besser>
struct ExtremwertKlasse final : FeldWertAggregation {
    // The first value is taken unconditionally, for the start value must not compete: the minimum
    // of 5 and 7 would otherwise stay at 0. With the flag, 5 is taken, 7 is not smaller, and 5
    // remains. If no number is found, the start value is the result.
    void verarbeiteWert(ZelkNumber const& wert) override {
        if (!std::exchange(gesetzt, true) || Besser()(wert, ergebnis)) ergebnis = wert;
    }

    ZelkNumber ergebnis{0, 1};
    bool gesetzt = false;
};
using MinimumKlasse = ExtremwertKlasse<std::less<>>;
using MaximumKlasse = ExtremwertKlasse<std::greater<>>;

// 0 means that nothing has been found yet, so sub-area 0 itself is not taken. Values in 3 and then
// 2 give first 3 and then min(3, 2) = 2.
struct USBMinimumAggregation final : FeldAggregation {
    void besuche(Vorkommen const& v) override {
        if (v.existiert() && v.usb != 0) ergebnis = std::min(fallsNull(ergebnis, v.usb), v.usb);
    }

    std::uint32_t ergebnis = 0;
};

// The member pointer selects which number of the place is compared, so one class serves sub-areas,
// forms and lines. The result is 0 if no place holds a value.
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

// A set, because several fields or lines in one sub-area count once: two values in 1 and one in 2
// make two sub-areas.
struct USBAnzahlAggregation final : FeldAggregation {
    void besuche(Vorkommen const& v) override {
        if (v.zaehlt()) ergebnis.insert(v.usb);
    }

    std::set<std::uint32_t> ergebnis;
};

// Counts places and not keys: one key that matches three filled lines adds 3.
struct FeldAnzahlAggregation final : FeldAggregation {
    void besuche(Vorkommen const& v) override {
        if (v.zaehlt()) ++ergebnis;
    }

    std::uint32_t ergebnis = 0;
};

// One visited place without a value settles the answer. An empty list of keys visits nothing and
// yields true.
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
    // The result is a member of a local object, which a plain return would copy; the move spares a
    // copy of the set.
    return std::move(aggregation.ergebnis);
}

// Here 0 for form or line means all of them. The sub-area is fixed to 0 unless the key names one,
// so a place filled in several sub-areas is visited once and not once for each.
template <typename Aggregation>
ZelkNumber ermittleOhneUSB(SteuerFallFeldWerte const& werte, FeldSchluesselListe const& keys,
                           std::uint32_t lfNrVordruck, std::uint32_t zeilenIndex) {
    return ermittle<Aggregation>(werte, keys, USB(0), fallsNull(lfNrVordruck, kAlle),
                                 fallsNull(zeilenIndex, kAlle));
}

/// Both ends belong to it, and from `kAlle` to `kAlle` means every line.
struct Zeilenbereich {
    // From 3 to 5 holds 3, 4 and 5. If only the start is `kAlle`, no line belongs to it.
    [[nodiscard]] bool enthaelt(std::uint32_t zeile) const {
        return von == kAlle ? bis == kAlle : von <= zeile && zeile <= bis;
    }

    std::uint32_t von = 0;
    std::uint32_t bis = kAlle;
};

Auswahl auswahlOhneUSB(std::uint32_t lfNrVordruck, std::uint32_t zeilenIndex) {
    return {0, jedeFalls(istOffen(lfNrVordruck), lfNrVordruck),
            jedeFalls(istOffen(zeilenIndex), zeilenIndex)};
}

// Ignores the sub-area of the key, unlike the aggregation classes. The range is applied to the
// line of the place found, in addition to a line that the key fixes.
std::uint32_t zaehleOhneUSB(SteuerFallFeldWerte const& werte, FeldSchluessel const& key,
                            std::uint32_t lfNrVordruck, std::uint32_t zeilenIndex,
                            Zeilenbereich const& bereich = {}) {
    auto const& name = key.Feldkennung;
    auto const auswahl = auswahlOhneUSB(fallsNull(key.LfNrVordruck, lfNrVordruck),
                                        fallsNull(key.ZeilenIndex, zeilenIndex));
    std::uint32_t anzahl = 0;
    durchlaufe(werte, name, auswahl, lueckenBei(kExistenzLevel), [&](FeldPosition const& ort) {
        if (bereich.enthaelt(ort.zeilenIndex) &&
            werte.existiertFeld(name, ort.lfNrVordruck, ort.zeilenIndex)) {
            ++anzahl;
        }
    });
    return anzahl;
}

/// A negative bound is none.
bool liegtZwischen(std::int64_t anzahl, std::int64_t min, std::int64_t max) {
    return anzahl >= min && (max < 0 || anzahl <= max);
}

/// The lines in which a summand stands. Only these are kept, for a host's case may name far more
/// lines than it fills.
std::set<std::uint32_t> summandenZeilen(SteuerFallFeldWerte const& werte,
                                        FeldSchluesselListe const& keys, std::uint32_t lfNrVordruck,
                                        Zeilenbereich const& bereich) {
    // Only numbers make a line count; a line in which the fields hold nothing but text is left
    // out.
    auto const haeltSummanden = [&](std::uint32_t zeile) {
        return std::ranges::any_of(keys, [&](FeldSchluessel const& key) {
            bool gefunden = false;
            static_cast<void>(werte.getNumber(gefunden, key.Feldkennung, lfNrVordruck, zeile));
            return gefunden;
        });
    };
    std::set<std::uint32_t> zeilen;
    for (auto const& key : keys) {
        durchlaufe(
            werte, key.Feldkennung, auswahlOhneUSB(lfNrVordruck, kAlle), Luecken::Abkuerzen,
            [&](FeldPosition const& ort) {
                auto const zeile = ort.zeilenIndex;
                // The tests run from cheap to costly, and a line that an earlier key has brought
                // in is not looked up again.
                if (bereich.enthaelt(zeile) && !zeilen.contains(zeile) && haeltSummanden(zeile)) {
                    zeilen.insert(zeile);
                }
            });
    }
    return zeilen;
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

// Gives 0 if there is no number, which cannot be told from a real minimum of 0; the same holds for
// the maximum.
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

// Gives 0 both for no value at all and for values in sub-area 0 alone.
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

// Searches all forms, whatever the last argument is.
std::uint32_t getMaxIndex(SteuerFallFeldWerte const& werte, FeldSchluesselListe const& keys,
                          std::uint32_t) {
    return ermittle<MZIMaximumAggregation>(werte, keys);
}

// Counts the keys themselves; whether the fields hold values plays no part.
std::uint32_t getAlle(SteuerFallFeldWerte const&, FeldSchluesselListe const& keys, std::uint32_t,
                      std::uint32_t) {
    return static_cast<std::uint32_t>(keys.size());
}

std::uint32_t getAnzahl(SteuerFallFeldWerte const& werte, FeldSchluesselListe const& keys,
                        USB const& usb, std::uint32_t lfNrVordruck, std::uint32_t zeilenIndex) {
    return ermittle<FeldAnzahlAggregation>(werte, keys, usb, lfNrVordruck, zeilenIndex);
}

// Adds up the counts key by key, so a key listed twice counts twice.
std::uint32_t getAnzahl(SteuerFallFeldWerte const& werte, FeldSchluesselListe const& keys,
                        std::uint32_t lfNrVordruck, std::uint32_t zeilenIndex) {
    std::uint32_t anzahl = 0;
    for (auto const& key : keys) anzahl += zaehleOhneUSB(werte, key, lfNrVordruck, zeilenIndex);
    return anzahl;
}

// With `kAlleFelder` every place selected must hold a value, and `max` is not consulted.
bool checkFeldAnzahl(SteuerFallFeldWerte const& werte, FeldSchluesselListe const& keys,
                     USB const& usb, std::uint32_t lfNrVordruck, std::uint32_t zeilenIndex,
                     std::int32_t min, std::int32_t max) {
    if (min == kAlleFelder) {
        return ermittle<AlleFelderAggregation>(werte, keys, usb, lfNrVordruck, zeilenIndex);
    }
    return liegtZwischen(getAnzahl(werte, keys, usb, lfNrVordruck, zeilenIndex), min, max);
}

// Here `kAlleFelder` stands for a minimum equal to the number of keys, and `max` still applies:
// with three keys and max -1, counts from 3 upwards pass.
bool checkFeldAnzahl(SteuerFallFeldWerte const& werte, FeldSchluesselListe const& keys,
                     std::uint32_t lfNrVordruck, std::uint32_t zeilenIndex, std::int32_t min,
                     std::int32_t max) {
    return liegtZwischen(getAnzahl(werte, keys, lfNrVordruck, zeilenIndex),
                         min == kAlleFelder ? std::ssize(keys) : min, max);
}

// True means that there is nothing to object to: either no summand is given or the total is.
// Summands without a total give false. A range that ends before it begins is accepted unseen.
bool checkSummeNichtAngegeben(SteuerFallFeldWerte const& werte, std::string const& summenFeld,
                              FeldSchluesselListe const& keys, std::uint32_t lfNrVordruck,
                              std::uint32_t vonZeile, std::uint32_t bisZeile) {
    if (vonZeile > bisZeile) return true;
    bool const hatSummanden = std::ranges::any_of(keys, [&](FeldSchluessel const& key) {
        // A key's own line counts wherever it lies, and line 0 stands for every line.
        bool const ueberall = key.ZeilenIndex != 0 || vonZeile == 0;
        auto const bereich = ueberall ? Zeilenbereich{} : Zeilenbereich{vonZeile, bisZeile};
        return zaehleOhneUSB(werte, key, lfNrVordruck, kAlle, bereich) != 0;
    });
    return !hatSummanden || werte.existiertFeld(FeldSchluessel(0, summenFeld, lfNrVordruck, 1));
}

// True means that the total is wrong, the opposite sense of `checkSummeNichtAngegeben`. If no
// total is given there is nothing to compare, and the answer is false. With summands 10 and 20 a
// total of 31 gives true and 30 gives false; no tolerance is applied.
bool checkSummeNichtKorrektBerechnet(SteuerFallFeldWerte const& werte,
                                     std::string const& summenFeld, FeldSchluesselListe const& keys,
                                     std::uint32_t lfNrVordruck, std::uint32_t vonZeile,
                                     std::uint32_t bisZeile) {
    bool gefunden = false;
    auto const& angegeben = werte.getNumber(gefunden, summenFeld, lfNrVordruck, 1);
    if (!gefunden) return false;

    ZelkNumber berechnet(0, 1);
    // The lines come from `summandenZeilen` without duplicates, so a line filled by several keys
    // is added up once. Form and range come from the arguments; lines set in the keys have no
    // effect here.
    for (auto const zeile : summandenZeilen(werte, keys, lfNrVordruck, {vonZeile, bisZeile})) {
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
