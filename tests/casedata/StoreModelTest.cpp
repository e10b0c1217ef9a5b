// Holds the store against one ordered map, in which every question is a scan over all values.

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/casedata/StoreFixture.h"

namespace zelk::test {
namespace {

// The choices are few so that random keys often hit values that are already there. "Fremd" is not
// offered by the plug-in and so belongs to no form.
constexpr std::array kNamen{"Text", "Betrag", "Kind", "Kind2", "Erfunden", "Fremd"};
constexpr std::array kVordrucke{"ESt1A", "Kind", "N", "Erfunden"};
// The 1 stands twice and is drawn in two of seven cases, which makes hits likelier. 0 and kAlle
// are included because their meaning changes from one question to the next.
constexpr std::array<std::uint32_t, 7> kNummern{0, 1, 1, 2, 3, 999'999, kAlle};

using Nummern = std::set<std::uint32_t>;

/// The result that `put` reduces to a bool, from a store of the library's own class: an object of a
/// derived class such as `OpenStore` would be read without the store's index.
struct DoPut : SteuerFallFeldWerteMem {
    using SteuerFallFeldWerteMem::operator=;
    static int von(SteuerFallFeldWerteMem& store, FeldSchluessel const& key,
                   std::string const& text, bool ersetzen) {
        using Text =
            int (SteuerFallFeldWerteMem::*)(FeldSchluessel const&, std::string const&, bool);
        // The cast picks the overload that takes a text. The address is named through DoPut, as
        // access to a protected member requires, yet its type belongs to the base class, so it can
        // be called on a store that is no DoPut.
        return (store.*static_cast<Text>(&DoPut::doPut))(key, text, ersetzen);
    }
};

// An empty set gives 0, which is also what the store answers when there is nothing to take a
// maximum of.
std::uint32_t hoechste(Nummern const& nummern) {
    return nummern.empty() ? 0 : *nummern.rbegin();
}

class StoreModel : public StoreFixture {
protected:
    void spiele(unsigned seed) {
        // Seed and model start afresh, so a failing seed can be replayed without those before it.
        zufall_.seed(seed);
        werte_.clear();
        namen_.clear();
        SteuerFallFeldWerteMem geprueft(plugin.id);
        auto const* ohneWert = eins(kNamen);
        // An undefined number stores no value but enters the name. The iteration must then cope
        // with a name that has no values, at least until a later step writes one.
        EXPECT_FALSE(geprueft.put({0, ohneWert, 1, 1}, ZelkNumber::undefined, true));
        namen_.insert(ohneWert);
        // The loop ends with the first step that fails, before later differences pile up. A full
        // run asks about 20 * 150 * 4 = 12000 random keys.
        for (int schritt = 0; schritt < 150 && !HasFailure(); ++schritt) {
            schreibe(geprueft, zufallsKey());
            for (int frage = 0; frage < 4; ++frage) {
                auto const key = zufallsKey();
                SCOPED_TRACE(testing::Message() << "seed " << seed << ", step " << schritt << ", "
                                                << key.toString() << " in " << key.USB);
                vergleicheWert(geprueft, key);
                vergleicheGrenzen(geprueft, key);
                vergleicheVordrucke(geprueft, key, eins(kVordrucke));
            }
            // Comparing the iteration walks the whole store, so it runs after steps 0 to 9 and
            // then after every tenth up to 140, 24 times a seed.
            if (schritt < 10 || schritt % 10 == 0) vergleicheIteration(geprueft);
        }
    }

private:
    using Ort = std::pair<std::string, FeldPosition>;
    struct Wert {
        std::string text;
        bool ignoriert = false;
    };

    template <typename T, std::size_t N>
    T eins(std::array<T, N> const& auswahl) {
        // The remainder is taken from the generator itself because the standard fixes the sequence
        // of mt19937 but not that of its distributions. A seed thus draws the same choices on
        // every platform.
        return auswahl[zufall_() % N];
    }
    bool muenze() { return zufall_() % 2 == 0; }
    FeldSchluessel zufallsKey() {
        // A braced list is evaluated from left to right, so the four draws keep their order.
        // Arguments in parentheses would not guarantee that.
        return {eins(kNummern), eins(kNamen), eins(kNummern), eins(kNummern)};
    }

    FakeFeld feld(std::string const& name) const {
        auto const bekannt = plugin.info.felder.find(name);
        return bekannt != plugin.info.felder.end() ? bekannt->second : FakeFeld{name, ""};
    }
    // USB 0 stands for all sub-areas if the field has any, as "Kind" does with maxUsb 3. For a
    // field with maxUsb 0 it is just the position 0.
    bool alleUsbs(FeldSchluessel const& key) const {
        return key.USB == 0 && feld(key.Feldkennung).maxUsb != 0;
    }

    // Gives the position that a key is written to: {kAlle, "Kind", 0, 0} becomes 0, 1, 1. A form
    // number or line of kAlle passes through unchanged; put() refuses it beforehand, and finde()
    // reads it as a wildcard.
    static FeldPosition schreibPosition(FeldSchluessel const& key) {
        return {key.USB == kAlle ? 0 : key.USB, key.LfNrVordruck == 0 ? 1 : key.LfNrVordruck,
                key.ZeilenIndex == 0 ? 1 : key.ZeilenIndex};
    }

    Wert* finde(std::string const& name, FeldPosition const& gesucht) {
        auto const passt = [](std::uint32_t soll, std::uint32_t ist) {
            return soll == kAlle ? ist != 0 : soll == ist;
        };
        for (auto& [ort, wert] : werte_) {
            auto const& [usb, lfNr, zeile] = ort.second;
            if (ort.first == name && passt(gesucht.usb, usb) && passt(gesucht.lfNrVordruck, lfNr) &&
                zeile == (gesucht.zeilenIndex == kAlle ? 1 : gesucht.zeilenIndex)) {
                return &wert;
            }
        }
        return nullptr;
    }

    // Returns the number that doPut() must return: 0 refused, 1 inserted, 2 replaced, 3 already
    // stored.
    int put(FeldSchluessel const& key, std::string const& text, bool ersetzen) {
        // Stands before the name is entered, since a refused wildcard leaves no name behind. A put
        // refused for an existing value, further down, does keep its name.
        if (key.LfNrVordruck == kAlle || key.ZeilenIndex == kAlle) return 0;
        namen_.insert(key.Feldkennung);
        auto const [ort, neu] = werte_.try_emplace({key.Feldkennung, schreibPosition(key)});
        // Comes before the comparison of texts: without leave to replace, even the same text gives
        // 0 and not 3.
        if (!neu && !ersetzen) return 0;
        if (!neu && ort->second.text == text) return 3;
        // Only the text changes, so a value that is replaced keeps its ignored flag.
        ort->second.text = text;
        return neu ? 1 : 2;
    }

    void schreibe(SteuerFallFeldWerteMem& ist, FeldSchluessel const& key) {
        std::string const text = eins(std::array{"", "1", "2", "x"});
        bool const ersetzen = muenze();
        // The comparison also does the work: both puts run as its operands and keep store and
        // model in step.
        EXPECT_EQ(DoPut::von(ist, key, text, ersetzen), put(key, text, ersetzen)) << key.toString();

        // Half of the flags go to the key just written. The others often miss, and then the flag
        // must have no effect.
        auto const anderer = muenze() ? key : zufallsKey();
        bool const ignorieren = muenze();
        ist.setIgnoriereKennzahl(anderer, ignorieren);
        if (auto* wert = finde(anderer.Feldkennung, schreibPosition(anderer))) {
            wert->ignoriert = ignorieren;
        }
    }

    void vergleicheWert(SteuerFallFeldWerte const& ist, FeldSchluessel const& key) {
        // A structured binding follows the order in which the members are declared, not that of
        // the constructor's arguments, so these names must not be reordered to match a call.
        auto const& [usb, name, zeile, lfNr] = key;
        auto const* wert = finde(name, {usb, lfNr, zeile});
        // Starts as the opposite of the expected answer, so a store that forgot to set it would
        // fail.
        bool gefunden = wert == nullptr;
        EXPECT_EQ(ist.getWert(gefunden, usb, name, lfNr, zeile), wert ? wert->text : "");
        EXPECT_EQ(gefunden, wert != nullptr);

        // Of the texts that schreibe() draws, only "x" is no number. It must read as zero and as
        // not found, although its text is found.
        bool const istZahl = wert != nullptr && wert->text != "x";
        EXPECT_EQ(ist.getNumber(gefunden, usb, name, lfNr, zeile),
                  ZelkNumber(istZahl ? wert->text : "0"));
        EXPECT_EQ(gefunden, istZahl);

        EXPECT_EQ(ist.existiertFeld(usb, name, lfNr, zeile),
                  finde(name, {alleUsbs(key) ? kAlle : usb, lfNr == 0 ? kAlle : lfNr,
                               zeile == 0 ? kAlle : zeile}) != nullptr);

        // The flag is looked up where a put with this key would write, so 0 means 1 here.
        wert = finde(name, schreibPosition(key));
        EXPECT_EQ(ist.ignoriereKennzahl(key), wert != nullptr && wert->ignoriert);
    }

    void vergleicheGrenzen(SteuerFallFeldWerte const& ist, FeldSchluessel const& key) const {
        auto const& [usb, name, zeile, lfNr] = key;
        FeldPosition const nach{usb, lfNr, zeile};
        Nummern usbsAllerFelder, usbs, lfNrn, zeilen;
        std::optional<FeldPosition> naechste;
        for (auto const& [ort, wert] : werte_) {
            auto const& position = ort.second;
            // The count over all fields leaves sub-area 0 out, while the count for one field below
            // includes it.
            if (position.usb != 0) usbsAllerFelder.insert(position.usb);
            if (ort.first != name) continue;
            // The map is in ascending order, so the first position strictly above nach is the next
            // one. nach itself need not exist.
            if (!naechste && position > nach) naechste = position;
            usbs.insert(position.usb);
            // The bounds on sub-areas are gathered before this line because they do not depend on
            // the sub-area asked for; form numbers and lines do.
            if (position.usb != usb && !alleUsbs(key)) continue;
            lfNrn.insert(position.lfNrVordruck);
            if (lfNr == 0 || lfNr == position.lfNrVordruck) zeilen.insert(position.zeilenIndex);
        }
        EXPECT_EQ(ist.getAnzahlUSB(), usbsAllerFelder.size());
        EXPECT_EQ(ist.getAnzahlUSB(name), usbs.size());
        EXPECT_EQ(ist.getMinUSB(name), usbs.empty() ? 0 : *usbs.begin());
        EXPECT_EQ(ist.getMaxUSB(name), hoechste(usbs));
        EXPECT_EQ(ist.getMaxLfNrVordruck(usb, name), hoechste(lfNrn));
        EXPECT_EQ(ist.getMaxZeilenIndex(usb, name, lfNr), hoechste(zeilen));
        EXPECT_EQ(ist.getNaechstePosition(name, nach), naechste);
        // The overloads without a sub-area must answer as if asked for USB 0.
        if (usb == 0) {
            EXPECT_EQ(ist.getMaxLfNrVordruck(name), hoechste(lfNrn));
            EXPECT_EQ(ist.getMaxZeilenIndex(name, lfNr), hoechste(zeilen));
        }
    }

    void vergleicheVordrucke(SteuerFallFeldWerte const& ist, FeldSchluessel const& key,
                             char const* name) const {
        VordruckId const vordruck(name);
        // Pairs, because the same form number in two sub-areas makes two forms, while several
        // fields or lines on one form count once. "Kind" at 1/1.1 and 2/1.1 with "Kind2" at 1/1.2
        // gives 2 forms in all, 1 of them in sub-area 1, and 1 as the highest number.
        std::set<std::pair<std::uint32_t, std::uint32_t>> instanzen;
        Nummern lfNrn, lfNrnImUsb;
        for (auto const& [ort, wert] : werte_) {
            // An invalid id matches no field, so all its counts are expected to be 0.
            if (!vordruck.gueltig || feld(ort.first).vordruck != name) continue;
            auto const& [usb, lfNr, zeile] = ort.second;
            instanzen.emplace(usb, lfNr);
            lfNrn.insert(lfNr);
            if (usb == key.USB) lfNrnImUsb.insert(lfNr);
        }
        EXPECT_EQ(ist.getAnzahlVordrucke(vordruck), instanzen.size());
        EXPECT_EQ(ist.getAnzahlVordrucke(key.USB, vordruck), lfNrnImUsb.size());
        EXPECT_EQ(ist.getMaxLfNrVordruck(vordruck), hoechste(lfNrn));
        EXPECT_EQ(
            ist.existiertVordruck(key.USB, vordruck, key.LfNrVordruck),
            key.LfNrVordruck == 0 ? !lfNrnImUsb.empty() : lfNrnImUsb.contains(key.LfNrVordruck));
    }

    void vergleicheIteration(SteuerFallFeldWerte const& ist) const {
        std::vector<std::string> namen;
        for (auto* name = ist.getFeldNamenIterator(); name->istGueltig(); name->next()) {
            namen.push_back(name->getFeldName());
        }
        // The order of the names is the store's own affair, so only their set is compared. The
        // form with both ends also notices a missing or doubled name.
        ASSERT_TRUE(std::is_permutation(namen.begin(), namen.end(), namen_.begin(), namen_.end()));

        auto* iterator = ist.getFeldWerteIterator();
        // No stored value can have this position, since kAlle is written as sub-area 0 and form
        // numbers start at 1. The first value therefore counts as new in every respect.
        constexpr FeldPosition kOhneWert{kAlle, 0, 0};
        Ort vorher{"", kOhneWert};
        for (auto const& name : namen) {
            for (auto const& [ort, wert] : werte_) {
                if (ort.first != name) continue;
                auto const& [usb, lfNr, zeile] = ort.second;
                ASSERT_TRUE(iterator->istGueltig());
                EXPECT_EQ(iterator->getFeldSchluessel(), FeldSchluessel(usb, name, lfNr, zeile));
                EXPECT_EQ(iterator->getWert(), wert.text);
                EXPECT_EQ(iterator->ignoriereKennzahl(), wert.ignoriert);
                EXPECT_EQ(iterator->isNeuerFeldName(), vorher.first != name);
                EXPECT_EQ(iterator->isNeuerUSB(), vorher.second.usb != usb);
                // A new sub-area alone does not make a new form: from "Kind" at 1/1.1 to 2/1.1
                // only isNeuerUSB() is true.
                EXPECT_EQ(iterator->isNeuerVordruck(),
                          vorher.second.lfNrVordruck != lfNr ||
                              feld(vorher.first).vordruck != feld(name).vordruck);
                vorher = ort;
                iterator->next();
            }
            // A name without values yields no element but still separates its neighbours. If it
            // stands between "Kind" at 1/1.1 and "Kind2" at 1/1.1, the latter counts as a new
            // sub-area and a new form.
            if (vorher.first != name) vorher = {name, kOhneWert};
        }
        EXPECT_FALSE(iterator->istGueltig());
    }

    std::mt19937 zufall_;
    // Sorted by name and then by position, which finde() and the search for the next position rely
    // on.
    std::map<Ort, Wert> werte_;
    // Kept apart from the values because a name can be listed without having one.
    std::set<std::string> namen_;
};

TEST_F(StoreModel, AgreesWithAnOrderedMap) {
    for (unsigned seed = 1; seed <= 20 && !HasFailure(); ++seed) spiele(seed);
}

}  // namespace
}  // namespace zelk::test
