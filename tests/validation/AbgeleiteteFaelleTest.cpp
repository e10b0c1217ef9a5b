// The aggregations over objects of classes that a host derives from the library's stores and cases.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <zelk/aggregation.h>
#include <zelk/data/ZelkErklSteuerfallMem.h>
#include <zelk/zelkbasis/FeldFormatZahl.h>

#include "tests/support/CaseBuilder.h"
#include "tests/support/FakeFeldInfo.h"
#include "tests/support/LogCapture.h"

namespace zelk::test {
namespace {

using Keys = FeldSchluesselListe;

// For the overloads that take a sub-area, this selects all of them. The overloads without that
// argument read sub-area 0 alone, as the random test below expects of them.
constexpr USB kJeder{kAlle};

/// A host's case that keeps its values in a map of its own and answers every read from there, so
/// the case's embedded store stays empty. Its numbers mean what they say: 0 selects nothing but in
/// the running form number and line of `existiertFeld`, where it stands for any.
class KartenFall final : public data::ZElKSteuerFallBase {
public:
    // Text and number are stored side by side because `getWert` and `getNumber` return references,
    // which need an object that outlives the call. `setze` fills both from the same amount, so
    // they agree.
    struct Wert {
        std::string text;
        ZelkNumber zahl{0, 1};
    };
    using Werte = std::map<std::pair<std::string, FeldPosition>, Wert>;

    KartenFall() : ZElKSteuerFallBase(data::STEUERFALL_ERKLAERUNG) {}

    using ZElKSteuerFallBase::existiertFeld;
    using ZElKSteuerFallBase::getMaxLfNrVordruck;
    using ZElKSteuerFallBase::getMaxZeilenIndex;
    using ZElKSteuerFallBase::getNumber;
    using ZElKSteuerFallBase::getWert;
    using ZElKSteuerFallBase::operator=;

    // A second amount at the same position replaces the first, so the map can hold fewer values
    // than there were calls.
    void setze(std::string const& feldkennung, FeldPosition const& ort, std::int64_t betrag) {
        werte.insert_or_assign({feldkennung, ort},
                               Wert{std::to_string(betrag), ZelkNumber(betrag, 1)});
    }

    // This override would hide the base's other overloads of the name, hence the
    // using-declarations above. The result refers into the map and holds as long as the entry
    // does; on a miss it refers to a shared constant, so callers must look at `gefunden`.
    std::string const& getWert(bool& gefunden, std::uint32_t usb, std::string const& feldkennung,
                               std::uint32_t lfNrVordruck,
                               std::uint32_t zeilenIndex) const override {
        auto const* wert = finde(feldkennung, {usb, lfNrVordruck, zeilenIndex});
        gefunden = wert != nullptr;
        return gefunden ? wert->text : kKeinText;
    }
    ZelkNumber const& getNumber(bool& gefunden, std::uint32_t usb, std::string const& feldkennung,
                                std::uint32_t lfNrVordruck,
                                std::uint32_t zeilenIndex) const override {
        auto const* wert = finde(feldkennung, {usb, lfNrVordruck, zeilenIndex});
        gefunden = wert != nullptr;
        return gefunden ? wert->zahl : kKeineZahl;
    }
    [[nodiscard]] bool isNumberType(std::string const& feldkennung) const override {
        // The function given here returns 1 for any position, so the result is 1 as soon as the
        // field has an entry. The sub-area itself would not do: a field that stands only in
        // sub-area 0 has a highest sub-area of 0 and is a number all the same.
        return hoechste(feldkennung, [](FeldPosition const&) { return 1U; }) != 0;
    }
    [[nodiscard]] bool existiertFeld(std::uint32_t usb, std::string const& feldkennung,
                                     std::uint32_t lfNrVordruck,
                                     std::uint32_t zeilenIndex) const override {
        // Only the form and the line treat 0 as any; the sub-area is compared as it is. With one
        // value of "B" at 0/1.2, asking for 0/0.2 gives true and asking for 1/0.0 gives false.
        return std::ranges::any_of(werte, [&](auto const& eintrag) {
            auto const& [name, ort] = eintrag.first;
            return name == feldkennung && ort.usb == usb &&
                   (lfNrVordruck == 0 || ort.lfNrVordruck == lfNrVordruck) &&
                   (zeilenIndex == 0 || ort.zeilenIndex == zeilenIndex);
        });
    }
    [[nodiscard]] std::uint32_t getMaxUSB(std::string const& feldkennung) const override {
        return hoechste(feldkennung, [](FeldPosition const& ort) { return ort.usb; });
    }
    [[nodiscard]] std::uint32_t getMaxLfNrVordruck(std::uint32_t usb,
                                                   std::string const& feldkennung) const override {
        // Entries of other sub-areas count as 0, which can never raise the maximum. The result is
        // therefore 0 when the field has nothing in this sub-area.
        return hoechste(feldkennung, [&](FeldPosition const& ort) {
            return ort.usb == usb ? ort.lfNrVordruck : 0;
        });
    }
    [[nodiscard]] std::uint32_t getMaxZeilenIndex(std::uint32_t usb, std::string const& feldkennung,
                                                  std::uint32_t lfNrVordruck) const override {
        return hoechste(feldkennung, [&](FeldPosition const& ort) {
            return ort.usb == usb && ort.lfNrVordruck == lfNrVordruck ? ort.zeilenIndex : 0;
        });
    }

    [[nodiscard]] DatenLieferant getDatenLieferant() const override { return {}; }
    void setDatenLieferant(DatenLieferant const&) override {}
    [[nodiscard]] std::string getProduktVersion() const override { return {}; }

    // Public so that `Erwartet` can work out its figures from the raw contents, without passing
    // through the reads that the aggregations use.
    Werte werte;

private:
    static inline std::string const kKeinText;
    static inline ZelkNumber const kKeineZahl{0, 1};

    [[nodiscard]] Wert const* finde(std::string const& feldkennung, FeldPosition const& ort) const {
        auto const wert = werte.find({feldkennung, ort});
        return wert != werte.end() ? &wert->second : nullptr;
    }
    // Scans the whole map and takes the highest number that `nummer` gives for an entry of the
    // field. Callers leave an entry out by returning 0 for it, and 0 is also the answer for a
    // field without entries.
    [[nodiscard]] std::uint32_t hoechste(std::string const& feldkennung, auto const& nummer) const {
        std::uint32_t hoechste = 0;
        for (auto const& [schluessel, wert] : werte) {
            if (schluessel.first == feldkennung)
                hoechste = std::max(hoechste, nummer(schluessel.second));
        }
        return hoechste;
    }
};

TEST(AbgeleiteterFall, AggregatesWhatItsOwnReadsGive) {
    KartenFall fall;
    fall.setze("B", {0, 1, 1}, 5);
    fall.setze("B", {0, 1, 2}, 7);
    // These two reads are checked first, so that a failure further down points at the aggregations
    // and not at the case itself.
    ASSERT_TRUE(fall.existiertFeld(0, "B", 0, 0));
    ASSERT_EQ(fall.getMaxZeilenIndex(0, "B", 1), 2);

    Keys const b("B");
    EXPECT_EQ(summe(fall, b, kJeder, kAlle, kAlle), 12);
    EXPECT_EQ(maximum(fall, b, USB(0), 1, kAlle), 7);
    EXPECT_EQ(getAnzahl(fall, b, kJeder, kAlle, kAlle), 2);
    EXPECT_EQ(getMaxIndex(fall, b, USB(0), 1), 2);
    EXPECT_TRUE(checkFeldAnzahl(fall, b, kJeder, 0, 0, 1, kOhneGrenze));
    // `KartenFall` does not override this method. The inherited one has to find the second value
    // by way of the overridden reads, since the embedded store is empty.
    EXPECT_EQ(fall.getNaechstePosition("B", {0, 1, 1}), (FeldPosition{0, 1, 2}));
}

/// What a map of positions holds where `kAlle` selects every number.
struct Auswahl {
    [[nodiscard]] bool passt(FeldPosition const& ort) const {
        auto const trifft = [](std::uint32_t gesucht, std::uint32_t nummer) {
            return gesucht == kAlle || gesucht == nummer;
        };
        return trifft(usb, ort.usb) && trifft(lfNr, ort.lfNrVordruck) &&
               trifft(zeile, ort.zeilenIndex);
    }

    // The order matters: the tests fill this struct by position and unpack it the same way into
    // sub-area, form and line.
    std::uint32_t usb, lfNr, zeile;
};

/// The aggregations of field "B", each found by looking at every value.
struct Erwartet {
    Erwartet(KartenFall::Werte const& werte, Auswahl const& auswahl) {
        for (auto const& [schluessel, wert] : werte) {
            auto const& [name, ort] = schluessel;
            if (name != "B") continue;
            // Collected before the selection is applied, because the questions about sub-areas
            // concern the whole field. With values in sub-areas 0 and 2 and a selection of 0, the
            // set is still {0, 2}.
            usbs.insert(ort.usb);
            if (!auswahl.passt(ort)) continue;
            auto const betrag = wert.zahl;
            summe += betrag;
            // The first match sets the minimum outright. Starting from the initial 0 would give 0
            // for the amounts 5 and 7 instead of 5, and likewise a maximum of 0 for amounts that
            // are all negative. If nothing matches, both stay 0, which is what the aggregations
            // are expected to return.
            minimum = anzahl == 0 ? betrag : std::min(minimum, betrag);
            maximum = anzahl == 0 ? betrag : std::max(maximum, betrag);
            ++anzahl;
            // The highest line is found only when the line is left open, and the highest form only
            // when the form is. With a fixed number the figure stays 0, so the test builds a
            // separate `Erwartet` with `kAlle` in that place for `getMaxIndex` and
            // `getMaxLfNrVordruck`.
            if (auswahl.zeile == kAlle) hoechsteZeile = std::max(hoechsteZeile, ort.zeilenIndex);
            if (auswahl.lfNr == kAlle) hoechsteLfNr = std::max(hoechsteLfNr, ort.lfNrVordruck);
        }
    }

    // The lowest sub-area leaves out 0 whenever it can: {0, 2, 3} gives 2, while {0} alone gives
    // 0.
    [[nodiscard]] std::uint32_t niedrigsteUsbAbEins() const {
        auto const eins = usbs.lower_bound(1);
        return eins != usbs.end() ? *eins : 0;
    }

    ZelkNumber summe{0, 1}, minimum{0, 1}, maximum{0, 1};
    std::uint32_t anzahl = 0, hoechsteZeile = 0, hoechsteLfNr = 0;
    std::set<std::uint32_t> usbs;
};

TEST(AbgeleiteterFall, AggregatesRandomContentsAsItsReadsGive) {
    // The fixed seed makes a failing run repeatable with the same standard library, and the trace
    // below names the contents and the selection that failed.
    std::mt19937 zufall(17);
    auto const nummer = [&](std::uint32_t erste, std::uint32_t letzte) {
        return std::uniform_int_distribution<std::uint32_t>(erste, letzte)(zufall);
    };
    auto const oderAlle = [&](std::uint32_t erste, std::uint32_t letzte) {
        // One draw in four leaves the number open, so that fixed and open places are mixed within
        // one selection.
        return nummer(0, 3) == 0 ? kAlle : nummer(erste, letzte);
    };
    Keys const b("B");
    for (int inhalt = 0; inhalt < 300 && !testing::Test::HasFailure(); ++inhalt) {
        KartenFall fall;
        // Ten draws fall on 36 possible positions, so some may replace others, but at least one
        // value of "B" remains. That is why `usbs` is never empty and its last element may be read
        // below.
        for (int wert = 0; wert < 10; ++wert) {
            fall.setze("B", {nummer(0, 3), nummer(1, 3), nummer(1, 3)},
                       std::uniform_int_distribution<std::int64_t>(-50, 50)(zufall));
        }
        // A foreign field with an amount far outside the range of "B". If an aggregation counted
        // it by mistake, the sum would shift by 1000 and the maximum would rise above 50.
        fall.setze("C", {0, 1, 1}, 1000);
        Auswahl const mitUsb{oderAlle(0, 3), oderAlle(1, 3), oderAlle(1, 3)};
        // The expectation for the overloads without a sub-area: the same form and line, but
        // sub-area 0 in place of the drawn one.
        Auswahl const ohneUsb{0, mitUsb.lfNr, mitUsb.zeile};
        SCOPED_TRACE(testing::Message() << "contents " << inhalt << ", sub-area " << mitUsb.usb
                                        << ", form " << mitUsb.lfNr << ", line " << mitUsb.zeile);
        auto const [usb, lfNr, zeile] = mitUsb;
        Erwartet const erwartet(fall.werte, mitUsb);
        Erwartet const ohne(fall.werte, ohneUsb);
        auto const& usbs = erwartet.usbs;

        EXPECT_EQ(summe(fall, b, USB(usb), lfNr, zeile), erwartet.summe);
        EXPECT_EQ(minimum(fall, b, USB(usb), lfNr, zeile), erwartet.minimum);
        EXPECT_EQ(maximum(fall, b, USB(usb), lfNr, zeile), erwartet.maximum);
        EXPECT_EQ(getAnzahl(fall, b, USB(usb), lfNr, zeile), erwartet.anzahl);
        EXPECT_EQ(summe(fall, b, lfNr, zeile), ohne.summe);
        EXPECT_EQ(getAnzahl(fall, b, lfNr, zeile), ohne.anzahl);
        EXPECT_EQ(getMaxIndex(fall, b, USB(usb), lfNr),
                  Erwartet(fall.werte, {usb, lfNr, kAlle}).hoechsteZeile);
        EXPECT_EQ(getMaxLfNrVordruck(fall, b, USB(usb), zeile),
                  Erwartet(fall.werte, {usb, kAlle, zeile}).hoechsteLfNr);
        EXPECT_EQ(getMaxUSB(fall, b), *usbs.rbegin());
        EXPECT_EQ(getMinUSB(fall, b), erwartet.niedrigsteUsbAbEins());
        EXPECT_EQ(getAnzahlUSB(fall, b), usbs.size());
        EXPECT_EQ(getMaxLfNrVordruck(fall, b),
                  Erwartet(fall.werte, {kAlle, kAlle, kAlle}).hoechsteLfNr);
        EXPECT_TRUE(checkFeldAnzahl(fall, b, kJeder, 0, 0, 1, kOhneGrenze));
        // With a lower limit of 1 and no upper limit, the check comes down to whether the
        // selection holds any value.
        EXPECT_EQ(checkFeldAnzahl(fall, b, USB(usb), lfNr, zeile, 1, kOhneGrenze),
                  erwartet.anzahl != 0);
    }
}

/// A store of the host's that shows every field but "B".
class OhneB final : public SteuerFallFeldWerteMem {
public:
    using SteuerFallFeldWerteMem::existiertFeld;
    using SteuerFallFeldWerteMem::getAnzahlUSB;
    using SteuerFallFeldWerteMem::getMaxLfNrVordruck;
    using SteuerFallFeldWerteMem::getMaxZeilenIndex;
    using SteuerFallFeldWerteMem::getNumber;
    using SteuerFallFeldWerteMem::getWert;
    using SteuerFallFeldWerteMem::SteuerFallFeldWerteMem;
    using SteuerFallFeldWerteMem::operator=;

    std::string const& getWert(bool& gefunden, std::uint32_t usb, std::string const& feldkennung,
                               std::uint32_t lfNrVordruck,
                               std::uint32_t zeilenIndex) const override {
        // The store is asked in any case, because a reference has to be returned. For "B" it may
        // still refer to the stored value, so only `gefunden` tells the caller that the field is
        // hidden.
        auto const& wert =
            SteuerFallFeldWerteMem::getWert(gefunden, usb, feldkennung, lfNrVordruck, zeilenIndex);
        gefunden = gefunden && zeigt(feldkennung);
        return wert;
    }
    ZelkNumber const& getNumber(bool& gefunden, std::uint32_t usb, std::string const& feldkennung,
                                std::uint32_t lfNrVordruck,
                                std::uint32_t zeilenIndex) const override {
        auto const& zahl = SteuerFallFeldWerteMem::getNumber(gefunden, usb, feldkennung,
                                                             lfNrVordruck, zeilenIndex);
        gefunden = gefunden && zeigt(feldkennung);
        return zahl;
    }
    [[nodiscard]] bool isNumberType(std::string const& feldkennung) const override {
        return zeigt(feldkennung) && SteuerFallFeldWerteMem::isNumberType(feldkennung);
    }
    [[nodiscard]] bool existiertFeld(std::uint32_t usb, std::string const& feldkennung,
                                     std::uint32_t lfNrVordruck,
                                     std::uint32_t zeilenIndex) const override {
        return zeigt(feldkennung) &&
               SteuerFallFeldWerteMem::existiertFeld(usb, feldkennung, lfNrVordruck, zeilenIndex);
    }
    // A hidden field answers 0 here and in the other reads of this kind, just as a field without
    // values does.
    [[nodiscard]] std::uint32_t getMinUSB(std::string const& feldkennung) const override {
        return zeigt(feldkennung) ? SteuerFallFeldWerteMem::getMinUSB(feldkennung) : 0;
    }
    [[nodiscard]] std::uint32_t getMaxUSB(std::string const& feldkennung) const override {
        return zeigt(feldkennung) ? SteuerFallFeldWerteMem::getMaxUSB(feldkennung) : 0;
    }
    [[nodiscard]] std::uint32_t getAnzahlUSB(std::string const& feldkennung) const override {
        return zeigt(feldkennung) ? SteuerFallFeldWerteMem::getAnzahlUSB(feldkennung) : 0;
    }
    [[nodiscard]] std::uint32_t getMaxLfNrVordruck(std::uint32_t usb,
                                                   std::string const& feldkennung) const override {
        return zeigt(feldkennung) ? SteuerFallFeldWerteMem::getMaxLfNrVordruck(usb, feldkennung)
                                  : 0;
    }
    [[nodiscard]] std::uint32_t getMaxZeilenIndex(std::uint32_t usb, std::string const& feldkennung,
                                                  std::uint32_t lfNrVordruck) const override {
        return zeigt(feldkennung)
                   ? SteuerFallFeldWerteMem::getMaxZeilenIndex(usb, feldkennung, lfNrVordruck)
                   : 0;
    }

private:
    // The single rule that the overrides share. The inherited store does hold the values of "B",
    // so a read of a field that leaves out this question would reveal them.
    static bool zeigt(std::string const& feldkennung) { return feldkennung != "B"; }
};

/// "A" and "B" are amounts, "U" is one with sub-areas, and "Text" has no format.
class AbgeleiteteFaelle : public testing::Test {
protected:
    static FakePlugin& mitFeldern(FakePlugin& plugin) {
        zelkbasis::FeldFormatGeldMitCent const geld(15, "", 2, 2, 12, 'Y', 'N', 'N');
        bieteFelder(plugin, {{.name = "A", .format = geld},
                             {.name = "B", .format = geld},
                             {.name = "U", .vordruck = "Kinder", .format = geld, .maxUsb = 9},
                             {.name = "Text"}});
        plugin.installiere();
        return plugin;
    }

    FakePlugin plugin;
    // Members are initialised in the order of their declaration, so `plugin` exists by the time
    // `mitFeldern` registers the fields and installs it. Doing this inside the initialiser ensures
    // that the fields are known before `id` is built; swapping the two members would break that.
    SteuerFallId const id{{}, mitFeldern(plugin).ufa, plugin.vz};
};

TEST_F(AbgeleiteteFaelle, AHiddenFieldCountsNowhere) {
    OhneB ohneB(id);
    for (auto const& key : {FeldSchluessel(0, "A", 1, 1), FeldSchluessel(0, "B", 1, 1),
                            FeldSchluessel(0, "B", 2, 3)}) {
        // `put` is not overridden, so "B" really is stored, at two positions. Without that, the
        // zeros expected below would prove nothing.
        ASSERT_TRUE(ohneB.put(key, "1", false));
    }
    struct Row {
        char const* keys;
        std::uint32_t usb, lfNr, zeile, anzahl;
    };
    // The first rows ask for "B" with open, fixed and zero places, where 2 is the form of its
    // second value. The last row adds "A" and must give 1, which shows that hiding one key does
    // not suppress the other in the same list.
    for (auto const& [keys, usb, lfNr, zeile, anzahl] : std::vector<Row>{
             {"B", kAlle, 0, 0, 0},
             {"B", kAlle, 2, 0, 0},
             {"B", kAlle, kAlle, kAlle, 0},
             {"B", 0, 0, 0, 0},
             {"A;B", kAlle, 0, 0, 1},
         }) {
        SCOPED_TRACE(testing::Message() << keys << " at " << usb << "/" << lfNr << "." << zeile);
        EXPECT_EQ(getAnzahl(ohneB, Keys(keys), USB(usb), lfNr, zeile), anzahl);
        EXPECT_EQ(checkFeldAnzahl(ohneB, Keys(keys), USB(usb), lfNr, zeile, 1, kOhneGrenze),
                  anzahl != 0);
    }
    // Each stored amount is 1, so the visible "A" gives 1, whereas counting the two values of "B"
    // as well would give 3.
    EXPECT_EQ(summe(ohneB, Keys("A;B"), kJeder, kAlle, kAlle), 1);
    // `OhneB` does not override this method either, so the answer depends on its other reads
    // although the store has positions to offer.
    EXPECT_EQ(ohneB.getNaechstePosition("B", {}), std::nullopt);
}

/// Every answer about the keys, and what was logged on the way.
std::vector<std::string> antworten(SteuerFallFeldWerte const& werte, Keys const& keys,
                                   FeldPosition const& argumente) {
    auto const [usb, lfNr, zeile] = argumente;
    // Created before the first question, so that it catches what any of them logs. The lines are
    // added to the answers further down, which makes a difference in logging fail the comparison
    // as well.
    LogCapture const log("error");
    std::vector<std::string> antworten{
        summe(werte, keys, USB(usb), lfNr, zeile).toString(),
        summe(werte, keys, lfNr, zeile).toString(),
        minimum(werte, keys, USB(usb), lfNr, zeile).toString(),
        minimum(werte, keys, lfNr, zeile).toString(),
        maximum(werte, keys, USB(usb), lfNr, zeile).toString(),
        maximum(werte, keys, lfNr, zeile).toString(),
    };
    // A braced list is evaluated from left to right, so the log lines come in the same order for
    // each store. Its elements must all have one type for the loop to compile.
    for (auto const anzahl : {
             getMinUSB(werte, keys),
             getMaxUSB(werte, keys),
             getAnzahlUSB(werte, keys),
             getMaxLfNrVordruck(werte, keys, USB(usb), zeile),
             getMaxLfNrVordruck(werte, keys),
             getMaxIndex(werte, keys, USB(usb), lfNr),
             getMaxIndex(werte, keys, lfNr),
             getAnzahl(werte, keys, USB(usb), lfNr, zeile),
             getAnzahl(werte, keys, lfNr, zeile),
         }) {
        antworten.push_back(std::to_string(anzahl));
    }
    for (auto const frage : {
             checkFeldAnzahl(werte, keys, USB(usb), lfNr, zeile, kAlleFelder, kOhneGrenze),
             checkFeldAnzahl(werte, keys, USB(usb), lfNr, zeile, 2, 3),
             checkFeldAnzahl(werte, keys, lfNr, zeile, kAlleFelder, kOhneGrenze),
             checkFeldAnzahl(werte, keys, lfNr, zeile, 2, 3),
             checkSummeNichtAngegeben(werte, "A", keys, lfNr, zeile, zeile + 2),
             checkSummeNichtKorrektBerechnet(werte, "A", keys, lfNr, zeile, zeile + 2),
             checkAandNotB(werte, {usb, "U", lfNr, zeile}, {usb, "A", lfNr, zeile}),
         }) {
        antworten.emplace_back(frage ? "true" : "false");
    }
    for (auto const& zeile : log.lines()) antworten.push_back(zeile);
    for (auto const& key : keys) {
        for (auto nach = werte.getNaechstePosition(key.Feldkennung, {}); nach;
             nach = werte.getNaechstePosition(key.Feldkennung, *nach)) {
            antworten.push_back(key.Feldkennung + " at " + std::to_string(nach->usb) + "/" +
                                std::to_string(nach->lfNrVordruck) + "." +
                                std::to_string(nach->zeilenIndex));
        }
    }
    return antworten;
}

// Differs from its base in nothing but its type, so its answers may not differ either.
struct ErbtAlles final : data::erkl::impl::ZelkErklSteuerfallMem {
    using ZelkErklSteuerfallMem::ZelkErklSteuerfallMem;
    using ZelkErklSteuerfallMem::operator=;
};

// The same for a plain store in place of a case. `antworten` takes the interface that both have in
// common, so one function can question all three objects.
struct ErbtAllesVomStore final : SteuerFallFeldWerteMem {
    using SteuerFallFeldWerteMem::SteuerFallFeldWerteMem;
    using SteuerFallFeldWerteMem::operator=;
};

TEST_F(AbgeleiteteFaelle, ADerivedClassThatChangesNothingAnswersAsTheLibrarysOwn) {
    std::mt19937 zufall(6113);
    auto const nummer = [&](std::uint32_t letzte) {
        return std::uniform_int_distribution<std::uint32_t>(0, letzte)(zufall);
    };
    constexpr std::array kNamen{"A", "B", "U", "Text"};
    // `kAlle - 1` is there as a huge number that is not the wildcard, next to the wildcard itself
    // and to 0. `nummer` includes its upper end, so `nummer(5)` reaches each of the six entries.
    constexpr std::array<std::uint32_t, 6> kArgumente{0, 1, 2, 3, kAlle - 1, kAlle};
    constexpr std::array kKeys{"A;U;Text", "U@2;A/2", "U.0;B.3", "U@4294967295/1;A;A"};
    for (int inhalt = 0; inhalt < 40 && !HasFailure(); ++inhalt) {
        data::erkl::impl::ZelkErklSteuerfallMem eigener(id);
        ErbtAlles erbe(id);
        ErbtAllesVomStore store(id);
        for (int wert = 0; wert < 12; ++wert) {
            // Key and text are drawn once and then put into all three objects, so their contents
            // cannot drift apart. Form and line may be 0 here.
            FeldSchluessel const key(nummer(3), kNamen.at(nummer(3)), nummer(4), nummer(4));
            // The cast has to come before the subtraction. A drawn 3 becomes -7; in unsigned
            // arithmetic it would become 4294967289. The amounts run from -10 to 10.
            auto const text = std::to_string(static_cast<int>(nummer(20)) - 10);
            // Whether a value is accepted is not fixed here, only that the derived classes decide
            // as the library's own class does.
            bool const gespeichert = eigener.put(key, text, false);
            ASSERT_EQ(erbe.put(key, text, false), gespeichert);
            ASSERT_EQ(store.put(key, text, false), gespeichert);
        }
        for (int frage = 0; frage < 8; ++frage) {
            Keys const keys(kKeys.at(nummer(kKeys.size() - 1)));
            FeldPosition const argumente{kArgumente.at(nummer(5)), kArgumente.at(nummer(5)),
                                         kArgumente.at(nummer(5))};
            SCOPED_TRACE(testing::Message()
                         << "contents " << inhalt << ", " << keys.toString() << " at "
                         << argumente.usb << "/" << argumente.lfNrVordruck << "."
                         << argumente.zeilenIndex);
            auto const erwartet = antworten(eigener, keys, argumente);
            EXPECT_EQ(antworten(erbe, keys, argumente), erwartet);
            EXPECT_EQ(antworten(store, keys, argumente), erwartet);
        }
    }
}

/// A host's case of two amounts in field "A" that names a bound far above them: `kAlle` as the
/// highest sub-area of every field, or a highest line in the hundreds of millions. A walk asks each
/// place up to such a bound, so past its values the case answers as its store would, but without
/// asking it: the walk's own steps then set the time.
class WeiteGrenzen final : public data::erkl::impl::ZelkErklSteuerfallMem {
public:
    /// Where its values stand.
    static constexpr FeldPosition kBelegt{0, 1, 2};
    /// The bounds that it names in place of the store's.
    struct Grenzen {
        // An empty member leaves that bound to the store. The default values let a test name just
        // one of the two.
        std::optional<std::uint32_t> usb = {};
        std::optional<std::uint32_t> zeile = {};
    };

    WeiteGrenzen(SteuerFallId const& id, Grenzen grenzen)
        : ZelkErklSteuerfallMem(id), grenzen_(grenzen) {
        // `grenzen_` is already set at this point, and virtual calls from a constructor body reach
        // this class's overrides. Filling the case thus runs with the named bounds in force.
        fuelle(*this);
    }

    /// 400.25 and 92.25 at the lines of `kBelegt`, and their sum in field "B".
    static void fuelle(SteuerFallFeldWerte& fall) {
        // 40025/100 and 9225/100 make 49250/100, which is 985/2 in lowest terms. This is the text
        // that the tests expect of the sum, and "B" holds the same number.
        for (auto const& [key, wert] :
             {std::pair{FeldSchluessel(0, "A", 1, 1), ZelkNumber(40025, 100)},
              std::pair{FeldSchluessel(0, "A", 1, 2), ZelkNumber(9225, 100)},
              std::pair{FeldSchluessel(0, "B", 1, 1), ZelkNumber(985, 2)}}) {
            // A failed assertion leaves only this function, which must return void for that. The
            // caller carries on, and the test is marked as failed.
            ASSERT_TRUE(fall.put(key, wert, false));
        }
    }

    using ZelkErklSteuerfallMem::existiertFeld;
    using ZelkErklSteuerfallMem::getMaxLfNrVordruck;
    using ZelkErklSteuerfallMem::getMaxZeilenIndex;
    using ZelkErklSteuerfallMem::getNumber;
    using ZelkErklSteuerfallMem::getWert;
    using ZelkErklSteuerfallMem::operator=;

    [[nodiscard]] std::uint32_t getMaxUSB(std::string const& feldkennung) const override {
        return grenzen_.usb ? *grenzen_.usb : ZelkErklSteuerfallMem::getMaxUSB(feldkennung);
    }
    [[nodiscard]] std::uint32_t getMaxLfNrVordruck(std::uint32_t usb,
                                                   std::string const& feldkennung) const override {
        // The values stand in sub-area 0, so 0 forms is the true answer for all higher ones.
        // Giving it here costs one comparison for each sub-area, instead of a search in the store
        // some four billion times.
        if (usb > kBelegt.usb) return 0;
        return ZelkErklSteuerfallMem::getMaxLfNrVordruck(usb, feldkennung);
    }
    [[nodiscard]] std::uint32_t getMaxZeilenIndex(std::uint32_t usb, std::string const& feldkennung,
                                                  std::uint32_t lfNrVordruck) const override {
        // The named line holds for any field, sub-area and form, even where the store has nothing.
        if (grenzen_.zeile) return *grenzen_.zeile;
        return ZelkErklSteuerfallMem::getMaxZeilenIndex(usb, feldkennung, lfNrVordruck);
    }
    std::string const& getWert(bool& gefunden, std::uint32_t usb, std::string const& feldkennung,
                               std::uint32_t lfNrVordruck,
                               std::uint32_t zeilenIndex) const override {
        // The lines that hold values go to the store, and so does a number above the named bound.
        // The lines in between are reported as not found without a search.
        if (!leer(zeilenIndex)) {
            return ZelkErklSteuerfallMem::getWert(gefunden, usb, feldkennung, lfNrVordruck,
                                                  zeilenIndex);
        }
        gefunden = false;
        return kKeinText;
    }
    ZelkNumber const& getNumber(bool& gefunden, std::uint32_t usb, std::string const& feldkennung,
                                std::uint32_t lfNrVordruck,
                                std::uint32_t zeilenIndex) const override {
        if (!leer(zeilenIndex)) {
            return ZelkErklSteuerfallMem::getNumber(gefunden, usb, feldkennung, lfNrVordruck,
                                                    zeilenIndex);
        }
        gefunden = false;
        return kKeineZahl;
    }
    [[nodiscard]] bool existiertFeld(std::uint32_t usb, std::string const& feldkennung,
                                     std::uint32_t lfNrVordruck,
                                     std::uint32_t zeilenIndex) const override {
        return !leer(zeilenIndex) &&
               ZelkErklSteuerfallMem::existiertFeld(usb, feldkennung, lfNrVordruck, zeilenIndex);
    }

private:
    static inline std::string const kKeinText;
    static inline ZelkNumber const kKeineZahl{0, 1};

    /// A line past the values, up to the named bound.
    [[nodiscard]] bool leer(std::uint32_t zeile) const {
        return zeile > kBelegt.zeilenIndex && zeile <= grenzen_.zeile.value_or(0);
    }

    Grenzen grenzen_;
};

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELK_MIT_ASAN
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define ZELK_MIT_ASAN
#endif

/// AddressSanitizer reserves terabytes of address space for its shadow memory, so that no limit of
/// it can stand; and with the other sanitizers each step of a walk takes ten times as long.
#ifdef ZELK_MIT_ASAN
constexpr bool kMitAsan = true;
#else
// Being a constant and not a macro, it can be used in ordinary conditions, whose branches are then
// both compiled in each build.
constexpr bool kMitAsan = false;
#endif

TEST_F(AbgeleiteteFaelle, AHighestSubAreaOfKAlleIsWalkedToItsEnd) {
    if (kMitAsan) GTEST_SKIP() << "2^32 sub-areas take more than ten minutes under the sanitizers";
    WeiteGrenzen const weit(id, {.usb = kAlle});
    // The sub-areas from 0 to `kAlle` number 2^32. A 32-bit counter that runs on while it is not
    // above the bound would wrap to 0 and never finish, so getting the sum at all shows that the
    // walk ends.
    EXPECT_EQ(summe(weit, Keys("A"), kJeder, kAlle, kAlle).toString(), "985/2");
}

/// A sum or count over field "A" that walks its lines, as a text, and what it gives. Its case names
/// a highest line so high that storing a number for each line, as a walk did, takes more than a
/// GiB.
struct Frage {
    // Also serves as the last part of the test's name, so it must be unique and may hold only
    // letters, digits and underscores.
    char const* name;
    // A plain function pointer, so the lambdas given for it cannot capture anything.
    std::string (*stelle)(SteuerFallFeldWerte const& werte);
    char const* antwort;
    std::uint32_t hoechsteZeile;
};

// GoogleTest finds this function through the namespace of `Frage` and uses it to describe the
// parameter. Without it, the struct would be printed as raw bytes.
void PrintTo(Frage const& frage, std::ostream* os) {
    *os << frage.name;
}

/// Ends the process with 0 when `stelle` answers `antwort` within a GiB of address space.
[[noreturn]] void antworteInEinemGiB(SteuerFallFeldWerte const& werte,
                                     std::string (*stelle)(SteuerFallFeldWerte const&),
                                     std::string const& antwort) {
    if (!kMitAsan) {
        // The limit is 2^30 = 1,073,741,824 bytes and covers all address space of the process,
        // including what was mapped before the call. It stays in force until the process ends, so
        // this function belongs in a child process.
        rlimit const gib{rlim_t{1} << 30, rlim_t{1} << 30};
        // Exit code 2 keeps a limit that could not be set apart from a wrong answer, which gives
        // 1.
        if (setrlimit(RLIMIT_AS, &gib) != 0) std::exit(2);
    }
    auto const ist = stelle(werte);
    // GoogleTest shows the child's error output when the expectation fails, so the wrong answer
    // can be read there.
    std::cerr << ist;
    std::exit(ist == antwort ? 0 : 1);
}

class WeitGezaehlteZeilen : public AbgeleiteteFaelle, public testing::WithParamInterface<Frage> {};

TEST_P(WeitGezaehlteZeilen, AnswerAsWithTheirTrueBoundsWithinAGiB) {
    auto const& [name, stelle, antwort, hoechsteZeile] = GetParam();
    data::erkl::impl::ZelkErklSteuerfallMem eigener(id);
    WeiteGrenzen::fuelle(eigener);
    // Confirms the expected answer on a case with true bounds first. If the check below then
    // fails, the cause is the high bound and not the expectation.
    ASSERT_EQ(stelle(eigener), antwort);

    // Without a limit, the bound costs only time.
    WeiteGrenzen const weit(id, {.zeile = kMitAsan ? hoechsteZeile / 100 : hoechsteZeile});
    // The statement runs in a child process, so neither the memory limit nor the exit touches the
    // test program. The empty pattern matches any output; only the exit code decides.
    EXPECT_EXIT(antworteInEinemGiB(weit, stelle, antwort), testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    AbgeleiteteFaelle, WeitGezaehlteZeilen,
    testing::Values(
        // 4 bytes for each line
        Frage{"summe",
              [](SteuerFallFeldWerte const& werte) {
                  // 300,000,000 lines at 4 bytes each are 1,200,000,000 bytes, more than the limit
                  // of 1,073,741,824. A sum that stored a number for each line could not finish.
                  return summe(werte, Keys("A"), kJeder, kAlle, kAlle).toString();
              },
              "985/2", 300'000'000},
        Frage{"getAnzahl",
              [](SteuerFallFeldWerte const& werte) {
                  return std::to_string(getAnzahl(werte, Keys("A"), kJeder, kAlle, kAlle));
              },
              "2", 300'000'000},
        // A node of an ordered set for each line
        Frage{"checkSummeNichtKorrektBerechnet",
              [](SteuerFallFeldWerte const& werte) {
                  // "B" holds exactly the sum of the two amounts in "A", so the check finds no
                  // error and answers false. A tenth of the lines is enough here, since a set node
                  // with its pointers takes about 40 bytes on common 64-bit platforms: 30,000,000
                  // of them again need some 1.2 billion bytes.
                  bool const falsch =
                      checkSummeNichtKorrektBerechnet(werte, "B", Keys("A"), 1, 1, kAlle);
                  return std::string(falsch ? "true" : "false");
              },
              "false", 30'000'000}),
    [](testing::TestParamInfo<Frage> const& frage) { return std::string(frage.param.name); });

}  // namespace
}  // namespace zelk::test
