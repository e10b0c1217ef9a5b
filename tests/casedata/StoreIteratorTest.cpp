/*
 * Checks how iterators over a store's field names and values behave while the store changes
 * beneath them. The store hands out plain pointers that the tests do not delete, so an iterator
 * made early can be asked again after later puts. It is then valid, at its end, or marked as
 * overtaken by a changed structure. The last two tests drive the class that keeps such iterators
 * directly, with probes that record their own deletion.
 */
#include <stdexcept>
#include <string>
#include <utility>

#include "tests/casedata/StoreFixture.h"
#include "tests/support/LogCapture.h"

namespace zelk::test {
namespace {

using StoreIterator = StoreFixture;
using Zustand = SteuerFallFeldObjektIterator;

TEST_F(StoreIterator, OnlyANewElementInvalidates) {
    store.put({0, "Text", 1, 1}, "a", true);
    auto* namen = store.getFeldNamenIterator();
    auto* werte = store.getFeldWerteIterator();

    // A replaced text and a changed flag add no element. The iterator keeps its place and reads
    // both live, so it answers "b" although it was made over "a".
    store.put({0, "Text", 1, 1}, "b", true);
    store.setIgnoriereKennzahl({0, "Text", 1, 1}, true);
    EXPECT_EQ(werte->getWert(), "b");
    EXPECT_TRUE(werte->ignoriereKennzahl());

    // A second position of a known name is new to the values but not to the names, so namen below
    // still answers "Text". The overtaken iterator gives neutral answers instead of the old
    // element, and its next step leads to the end.
    store.put({0, "Text", 1, 2}, "c", true);
    EXPECT_EQ(werte->getZustand(), Zustand::kStrukturGeaendert);
    EXPECT_EQ(werte->getFeldSchluessel().toString(), "???");
    EXPECT_EQ(werte->getFeldName() + werte->getWert(), "");
    EXPECT_EQ(werte->getUSB() + werte->getLfNrVordruck() + werte->getZeilenIndex(), 0U);
    EXPECT_FALSE(werte->ignoriereKennzahl());
    werte->next();
    EXPECT_EQ(werte->getZustand(), Zustand::kAmEnde);
    EXPECT_EQ(namen->getFeldName(), "Text");

    werte = store.getFeldWerteIterator();
    // "Fremd" is not among the plug-in's fields, so the number is refused and no value is stored.
    // The new name alone is enough to invalidate both iterators.
    EXPECT_FALSE(store.put({0, "Fremd", 1, 1}, ZelkNumber(1, 1), true)) << "but adds the name";
    EXPECT_FALSE(werte->istGueltig());
    namen->next();
    EXPECT_EQ(namen->getZustand(), Zustand::kStrukturGeaendert);
    EXPECT_EQ(namen->getFeldName(), "");
}

TEST_F(StoreIterator, ListsTheFieldsByBucketHoweverTheyWerePut) {
    // Put as B, C, A, the names come out as A, B, C, and the dump follows the same order.
    for (char const* name : {"B", "C", "A"}) store.put({0, name, 1, 1}, "", true);
    std::string namen;
    for (auto* name = store.getFeldNamenIterator(); name->istGueltig(); name->next()) {
        namen += name->getFeldName();
    }
    EXPECT_EQ(namen, "ABC");
    EXPECT_EQ(std::as_const(store).toString(), "SteuerFallFeldWerteMem:A/1.1;B/1.1;C/1.1");
}

TEST_F(StoreIterator, TheStepPastTheLastValueEndsItsFieldFormAndSubArea) {
    store.put({2, "Kind", 1, 1}, "a", true);
    auto* werte = store.getFeldWerteIterator();
    // A caller that closes a group whenever one of these flags is set thus closes the last group
    // too, with no special case after the loop.
    werte->next();
    EXPECT_TRUE(werte->isNeuerFeldName());
    EXPECT_TRUE(werte->isNeuerVordruck());
    EXPECT_TRUE(werte->isNeuerUSB());
}

TEST_F(StoreIterator, WithNothingToListEveryCallerGetsTheSameOne) {
    auto const* namen = store.getFeldNamenIterator();
    auto const* werte = store.getFeldWerteIterator();
    EXPECT_EQ(store.getFeldNamenIterator(), namen);

    // The refused number leaves a name without a value. The names now get an iterator of their
    // own, while the values still get the shared one, and the shared one for names stays invalid.
    store.put({0, "Text", 1, 1}, ZelkNumber(1, 1), true);
    EXPECT_EQ(store.getFeldNamenIterator()->getFeldName(), "Text");
    EXPECT_EQ(store.getFeldWerteIterator(), werte);
    EXPECT_FALSE(namen->istGueltig());
    EXPECT_FALSE(werte->istGueltig());
}

TEST_F(StoreIterator, GoesOnWithTheServiceOfANewIdentity) {
    store.put({1, "Kind", 1, 1}, "a", true);
    store.put({1, "Kind2", 1, 1}, "b", true);
    auto* werte = store.getFeldWerteIterator();

    // Within either plug-in both fields lie on one form, so the flag would be false. It is true
    // because "Kind" was reached under form "Kind" and "Kind2" is looked up under form "N".
    FeldPlugin const other({{.name = "Kind", .vordruck = "N"}, {.name = "Kind2", .vordruck = "N"}});
    store.changeSteuerFallId(other.id);
    werte->next();
    ASSERT_TRUE(werte->istGueltig());
    EXPECT_TRUE(werte->isNeuerVordruck());
}

TEST_F(StoreIterator, EndsWhenThePluginThrows) {
    store.put({1, "Kind", 1, 1}, "a", true);
    store.put({1, "Kind2", 1, 1}, "b", true);
    auto* werte = store.getFeldWerteIterator();

    // The step to "Kind2" has to ask the plug-in about the field. The exception reaches the
    // caller, and the iterator must not stay on a half-read element.
    plugin.info.beiFrage = [](auto const&) { throw std::runtime_error("defekt"); };
    EXPECT_THROW(werte->next(), std::runtime_error);
    EXPECT_FALSE(werte->istGueltig());
}

TEST_F(StoreIterator, LogsEachValue) {
    store.put({2, "Kind", 1, 3}, "a", true);
    LogCapture const log;
    // Making the iterator and stepping past its only value log one line in all.
    store.getFeldWerteIterator()->next();
    auto const lines = log.lines("zelk.data.SteuerFallFeldWerteIteratorMemImpl");
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_TRUE(
        lines[0].starts_with("Position Iterator: feld=Kind@2/1.3 wert=a ignoriereKennzahl=false"))
        << lines[0];
}

/// Adds its name to a text when it is deleted.
struct Probe : SteuerFallFeldObjektIterator {
    Probe(char kennung, std::string& ziel) : name(kennung), geloescht(ziel) {
        // The manager takes only valid iterators, so a probe has to start as one.
        setZustand(kGueltig);
    }
    ~Probe() override { geloescht += name; }

    using SteuerFallFeldObjektIterator::setZustand;

    char name;
    std::string& geloescht;
};

TEST(IteratorVerwalter, BeyondItsLimitDeletesThoseWhoseEndWasSeen) {
    // Probes write into this text when they are deleted, so it is declared before the manager and
    // outlives it.
    std::string geloescht;
    SteuerFallFeldObjektIteratorVerwalter verwalter(3);
    auto const neu = [&](char name) {
        auto* probe = new Probe(name, geloescht);
        EXPECT_TRUE(verwalter.add(probe));
        return probe;
    };
    auto* gesehen = neu('a');
    gesehen->setZustand(Zustand::kAmEnde);
    EXPECT_FALSE(gesehen->istGueltig());
    // The end of 'b' is set but, unlike that of 'a', never asked for.
    neu('b')->setZustand(Zustand::kAmEnde);
    neu('c');
    EXPECT_EQ(verwalter.invalidateAll(Zustand::kStrukturGeaendert), 3U);
    neu('d');
    EXPECT_EQ(geloescht, "");

    // With a limit of 3, adding 'd' to three iterators deletes nothing. Adding 'e' to four does,
    // and takes only 'a'; 'b' stays because nobody has seen its end. That leaves four for
    // deleteAll().
    neu('e');
    EXPECT_EQ(geloescht, "a");
    EXPECT_EQ(verwalter.deleteAll(), 4U);
    EXPECT_EQ(geloescht, "abcde");
}

TEST(IteratorVerwalter, TakesOnlyValidIterators) {
    std::string geloescht;
    Probe beendet('a', geloescht);
    beendet.setZustand(Zustand::kAmEnde);
    SteuerFallFeldObjektIteratorVerwalter verwalter(3);
    EXPECT_FALSE(verwalter.add(nullptr));
    // The probe lives on the stack, so the manager must not take it over: deleteAll() would delete
    // it.
    EXPECT_FALSE(verwalter.add(&beendet));
    EXPECT_EQ(verwalter.deleteAll(), 0U);
}

}  // namespace
}  // namespace zelk::test
