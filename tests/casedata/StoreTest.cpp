/*
 * Sets down rules of the store in memory, with expected answers written out by hand: puts and
 * refusals, reads as text and number, existence, changes of identity, dumps, log lines and
 * listeners. Tests built on the fixture share its plug-in, whose fields have known forms and
 * formats and whose answers a test can alter midway. The listener tests build a bare store
 * instead, and their witnesses write each notice and their own deletion into a text that has to
 * outlive them.
 */
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

#include <zelk/util/ZelkException.h>

#include "tests/casedata/StoreFixture.h"
#include "tests/support/LogCapture.h"

namespace zelk::test {
namespace {

using Store = StoreFixture;

// The first field has a text format and refuses numbers, the second has a number format with two
// places and takes them.
FeldSchluessel const kText{0, "Text", 1, 1};
FeldSchluessel const kBetrag{0, "Betrag", 1, 1};

std::string wert(SteuerFallFeldWerte const& store, FeldSchluessel const& key) {
    bool gefunden = false;
    auto const& text =
        store.getWert(gefunden, key.USB, key.Feldkennung, key.LfNrVordruck, key.ZeilenIndex);
    // A missing value and an empty one both read as an empty text, so only the flag can tell them
    // apart.
    return gefunden ? text : "none";
}

/// A host's own store, which the library knows only by its interface. It lists and reads the texts
/// of another store and answers nothing else.
class FremderStore final : public SteuerFallFeldWerte {
public:
    // Keeps a reference only, so the wrapped store has to outlive this object.
    explicit FremderStore(SteuerFallFeldWerte const& werte) : werte_(werte) {}
    using SteuerFallFeldWerte::existiertFeld;
    using SteuerFallFeldWerte::existiertVordruck;
    using SteuerFallFeldWerte::getMaxLfNrVordruck;
    using SteuerFallFeldWerte::getMaxZeilenIndex;
    using SteuerFallFeldWerte::getNumber;
    using SteuerFallFeldWerte::getWert;
    using SteuerFallFeldWerte::operator=;

    SteuerFallFeldWerteIterator* getFeldWerteIterator() const override {
        return werte_.getFeldWerteIterator();
    }

    bool put(FeldSchluessel const&, std::string const&, bool) override { return false; }
    bool put(FeldSchluessel const&, ZelkNumber const&, bool) override { return false; }
    std::string const& getWert(bool& gefunden, std::uint32_t usb, std::string const& feldkennung,
                               std::uint32_t lfNrVordruck,
                               std::uint32_t zeilenIndex) const override {
        // getNaechstePosition() is not overridden in this class, so the search has to get along
        // with what is passed on: the texts, the iterators and three of the maxima. The counts and
        // existence tests give it nothing.
        return werte_.getWert(gefunden, usb, feldkennung, lfNrVordruck, zeilenIndex);
    }
    ZelkNumber const& getNumber(bool&, std::uint32_t, std::string const&, std::uint32_t,
                                std::uint32_t) const override {
        return ZelkNumber::undefined;
    }
    bool isNumberType(std::string const&) const override { return false; }
    bool existiertFeld(std::uint32_t, std::string const&, std::uint32_t,
                       std::uint32_t) const override {
        return false;
    }
    bool existiertVordruck(std::uint32_t, VordruckId const&, std::uint32_t) const override {
        return false;
    }
    std::uint32_t getAnzahlVordrucke(VordruckId const&) const override { return 0; }
    std::uint32_t getAnzahlVordrucke(std::uint32_t, VordruckId const&) const override { return 0; }
    std::uint32_t getMinUSB(std::string const&) const override { return 0; }
    std::uint32_t getMaxUSB(std::string const& feldkennung) const override {
        return werte_.getMaxUSB(feldkennung);
    }
    std::uint32_t getAnzahlUSB(std::string const&) const override { return 0; }
    std::uint32_t getAnzahlUSB() const override { return 0; }
    std::uint32_t getMaxLfNrVordruck(std::uint32_t usb,
                                     std::string const& feldkennung) const override {
        return werte_.getMaxLfNrVordruck(usb, feldkennung);
    }
    std::uint32_t getMaxLfNrVordruck(VordruckId const&) const override { return 0; }
    std::uint32_t getMaxZeilenIndex(std::uint32_t usb, std::string const& feldkennung,
                                    std::uint32_t lfNrVordruck) const override {
        return werte_.getMaxZeilenIndex(usb, feldkennung, lfNrVordruck);
    }
    SteuerFallFeldNamenIterator* getFeldNamenIterator() const override {
        return werte_.getFeldNamenIterator();
    }
    bool addFeldWertListener(FeldWertListener*, bool) override { return false; }
    bool removeFeldWertListener(FeldWertListener*) override { return false; }
    void setIgnoriereKennzahl(FeldSchluessel const&, bool) override {}
    bool ignoriereKennzahl(FeldSchluessel const&) const override { return false; }

private:
    SteuerFallFeldWerte const& werte_;
};

TEST_F(Store, FindsTheNextPositionInAStoreOfAHostsOwn) {
    // Put out of order, so that the ascending answers below cannot come from the order of the
    // puts.
    for (auto const& key : std::initializer_list<FeldSchluessel>{
             {2, "Kind", 3, 4}, {1, "Kind", 1, 1}, {2, "Kind", 3, 1}, {0, "Text", 1, 1}}) {
        ASSERT_TRUE(store.put(key, "x", false)) << key.toString();
    }
    FremderStore const fremder(store);
    SteuerFallFeldWerte const& werte = store;
    using Position = std::optional<FeldPosition>;
    std::pair<FeldPosition, Position> const cases[]{
        {{}, FeldPosition{1, 1, 1}},        {{1, 1, 1}, FeldPosition{2, 3, 1}},
        {{2, 0, 0}, FeldPosition{2, 3, 1}}, {{2, 3, 1}, FeldPosition{2, 3, 4}},
        {{2, 3, 4}, std::nullopt},
    };
    for (auto const& [nach, naechste] : cases) {
        EXPECT_EQ(fremder.getNaechstePosition("Kind", nach), naechste);
        EXPECT_EQ(werte.getNaechstePosition("Kind", nach), naechste);
    }
    EXPECT_EQ(fremder.getNaechstePosition("Kind2", {}), std::nullopt);
}

TEST_F(Store, CountsAsChangedOnlyOnceAPutHasStoredSomething) {
    // Refused because the field has a text format; the next two puts are refused because of the
    // lock.
    EXPECT_FALSE(store.put(kText, ZelkNumber(1, 1), true));
    store.setGesperrt(true);
    EXPECT_FALSE(store.put(kText, "a", true));
    EXPECT_FALSE(store.put(kBetrag, ZelkNumber(1, 1), true));
    EXPECT_TRUE(store.istUnveraendert());

    store.setGesperrt(false);
    EXPECT_TRUE(store.put(kText, "a", true));
    // Putting the same text again changes nothing but still counts as success.
    EXPECT_TRUE(store.put(kText, "a", true));
    EXPECT_FALSE(store.istUnveraendert());

    store.setGesperrt(true);
    // Under the lock the flag is dropped without a word, as the next line shows.
    store.setIgnoriereKennzahl(kText, true);
    EXPECT_FALSE(store.ignoriereKennzahl(kText));
    // The three are the number for a text field and the two puts under the lock. The dropped flag
    // is not counted.
    EXPECT_EQ(store.getAnzahlAbgewiesen(), 3U);
}

TEST_F(Store, RefusesAPositionAboveTheHighestWithoutATrace) {
    constexpr auto kZuHoch = FeldPosition::kHoechsteNummer + 1;
    // A sub-area of kAlle is not in the list because it is not refused: the store writes it as
    // sub-area 0. One less, kAlle - 1, is an ordinary number that is too high.
    for (FeldSchluessel const& key : {FeldSchluessel(kZuHoch, "Betrag", 1, 1),
                                      {kAlle - 1, "Betrag", 1, 1},
                                      {0, "Betrag", kZuHoch, 1},
                                      {0, "Betrag", kAlle, 1},
                                      {0, "Betrag", 1, kZuHoch},
                                      {0, "Betrag", 1, kAlle}}) {
        EXPECT_FALSE(store.put(key, "1", true)) << key.toString();
        EXPECT_FALSE(store.put(key, ZelkNumber(1, 1), true)) << key.toString();
    }
    // Not even the name was entered, unlike with a number that is refused for its field.
    EXPECT_FALSE(store.getFeldNamenIterator()->istGueltig());
}

TEST_F(Store, WritesANumberWithThePlacesOfItsFormat) {
    // With two places, -2/3 is rounded to "-0,67"; the format with -1 places writes the fraction
    // itself.
    ZelkNumber const zahl(-2, 3);
    for (auto const& [name, text] : {std::pair("Betrag", "-0,67"), {"Bruch", "-2/3"}}) {
        EXPECT_TRUE(store.put({0, name, 1, 1}, zahl, false));
        EXPECT_EQ(wert(store, {0, name, 1, 1}), text);
        // The number comes back as exactly -2/3 and not as -0.67, so it cannot have been read from
        // the rounded text.
        EXPECT_EQ(*store.getNumber(0, name, 1, 1), zahl);
        EXPECT_TRUE(store.isNumberType(name));
    }
}

TEST_F(Store, KnowsANumberAgainOnlyOnceItWasPutOrRead) {
    ZelkNumber const fuenf(5, 1);
    store.put(kBetrag, "5,00", true);
    // The store holds the text "5,00" and has not yet read it as a number, so it does not notice
    // that 5 is the same value. Without leave to replace, it refuses. The replacing put makes the
    // number known, and the next one finds it already stored.
    EXPECT_EQ(store.doPut(kBetrag, fuenf, false), store.kAbgewiesen);
    EXPECT_EQ(store.doPut(kBetrag, fuenf, true), store.kErsetzt);
    EXPECT_EQ(store.doPut(kBetrag, fuenf, true), store.kSchonGespeichert);

    store.put(kBetrag, "1.000", true);
    bool gefunden = false;
    // Reading is the other way to make the number known. The point in "1.000" separates thousands.
    EXPECT_EQ(store.getNumber(gefunden, "Betrag", 1, 1), 1000);
    EXPECT_TRUE(gefunden);
    EXPECT_EQ(store.doPut(kBetrag, ZelkNumber(1000, 1), true), store.kSchonGespeichert);
    // As 1000 was recognised, the text keeps its own spelling and is not rewritten by the format.
    EXPECT_EQ(wert(store, kBetrag), "1.000");
}

TEST_F(Store, RefusesANumberThatIsUndefinedOrNotWanted) {
    // In turn: a number with denominator 0, one made from a text that does not parse, and three
    // fields that take no numbers, the last of them not offered by the plug-in.
    std::pair<char const*, ZelkNumber> const cases[]{
        {"Betrag", ZelkNumber(1, 0)}, {"Betrag", ZelkNumber("1e5")}, {"Text", ZelkNumber(1, 1)},
        {"Kind", ZelkNumber(1, 1)},   {"Fremd", ZelkNumber(1, 1)},
    };
    for (auto const& [name, zahl] : cases) {
        EXPECT_FALSE(store.put({0, name, 1, 1}, zahl, true)) << name;
        EXPECT_FALSE(store.existiertFeld(name, 1, 1)) << name;
    }
    EXPECT_FALSE(store.isNumberType("Text"));
    // The plug-in does give "Bruch" a number format, but the store answers only for names that
    // were put.
    EXPECT_FALSE(store.isNumberType("Bruch")) << "was never put";
    // The refused puts must not leave an empty form behind either.
    EXPECT_FALSE(store.existiertVordruck(VordruckId("ESt1A"), 0));
}

TEST_F(Store, ANumberThatCannotBeWrittenLeavesEverythingAsItWas) {
    // With this format, writing a number throws. It is set before the first put, so the store
    // meets the field with it from the start. The text "7" can still be stored because a text is
    // not formatted.
    plugin.info.felder.at("Betrag").format = zahlformat(-19);
    store.put(kBetrag, "7", true);
    // The first key would replace a value, the second would create a sub-area, a form and a line.
    // The failure has to leave no trace of either, which is why the highest sub-area is still 0
    // below.
    for (FeldSchluessel const& key : {kBetrag, {2, "Betrag", 3, 4}}) {
        EXPECT_THROW(store.put(key, ZelkNumber(1, 1), true), exception::ZelkException);
    }
    EXPECT_EQ(std::as_const(store).toString(), "SteuerFallFeldWerteMem:Betrag/1.1=7");
    EXPECT_EQ(*store.getNumber(0, "Betrag", 1, 1), 7);
    EXPECT_EQ(store.getMaxUSB("Betrag"), 0U);
}

TEST_F(Store, ATextThatIsNoNumberReadsAsZeroAndNotFound) {
    // An exponent, a division by zero, and twenty digits, which exceed the range of 64 bits.
    for (char const* text : {"1e5", "1/0", "99999999999999999999"}) {
        store.put(kBetrag, text, true);
        // Starts as true, so that the read has to clear it.
        bool gefunden = true;
        auto const& zahl = store.getNumber(gefunden, "Betrag", 1, 1);
        EXPECT_FALSE(gefunden) << text;
        // The answer is a defined zero and not the undefined number, so a caller can go on
        // calculating with it.
        EXPECT_TRUE(zahl.definiert && zahl == 0) << text;
        EXPECT_EQ(wert(store, kBetrag), text);
    }
}

TEST_F(Store, WhatAReadAnswersSurvivesOtherPuts) {
    // Callers may keep the pointers they get from a read, so growth must not move a stored value.
    store.put({5, "Kind", 5, 5}, "12", true);
    auto const* text = store.getWert(5, "Kind", 5, 5);
    auto const* zahl = store.getNumber(5, "Kind", 5, 5);
    // 94 rounds of four puts add new sub-areas, forms, lines and names in turn. The text passed in
    // is the stored one itself, so a put must also cope with an argument that lies inside the
    // store.
    for (std::uint32_t i = 6; i < 100; ++i) {
        for (FeldSchluessel const& key : {FeldSchluessel(i, "Kind", 5, 5),
                                          {5, "Kind", i, 5},
                                          {5, "Kind", 5, i},
                                          {0, std::to_string(i), 1, 1}}) {
            store.put(key, *text, true);
        }
    }
    EXPECT_EQ(store.getWert(5, "Kind", 5, 5), text);
    EXPECT_EQ(store.getNumber(5, "Kind", 5, 5), zahl);
}

TEST_F(Store, ExistenceByKeyLeavesTheSubAreaAsideAndMeansTheFirstOccurrence) {
    store.put({2, "Kind", 1, 1}, "a", true);
    store.put({0, "Text", 2, 1}, "b", true);
    // Asked by key, the sub-area 3 is ignored and the value in 2 is found. A 0 for form number or
    // line means 1 here, so "Text" on form 2 is missed in the next line.
    EXPECT_TRUE(store.existiertFeld({3, "Kind", 0, 0}));
    EXPECT_FALSE(store.existiertFeld({0, "Text", 0, 0}));
    // Asked with single arguments, a 0 for the form number matches any form, but the sub-area
    // counts: "Kind" is not found in 3.
    EXPECT_TRUE(store.existiertFeld("Text", 0, 0));
    EXPECT_FALSE(store.existiertFeld(3, "Kind", 0, 0));
    EXPECT_FALSE(store.existiertFeld(nullptr, 0, 0));
}

TEST_F(Store, DumpQuotesWhatCouldBeMisread) {
    EXPECT_EQ(std::as_const(store).toString(), "SteuerFallFeldWerteMem:");
    std::uint32_t zeile = 0;
    // An empty value is written without the equals sign, and a blank needs no quotes. A semicolon,
    // a quote or a line break brings single quotes, and a text that holds both kinds of quotes is
    // put in double ones. Nothing is escaped. The sub-area 2 does not show in this dump.
    for (char const* text : {"", "a b", "a;b", "a\"b", "a'\"b", "a\nb"}) {
        store.put({2, "X", 1, ++zeile}, text, true);
    }
    EXPECT_EQ(std::as_const(store).toString(),
              "SteuerFallFeldWerteMem:X/1.1;X/1.2=a b;X/1.3='a;b';X/1.4='a\"b';"
              "X/1.5=\"a'\"b\";X/1.6='a\nb'");
}

TEST_F(Store, TheInterfaceNamesItselfAndAssignsNothing) {
    SteuerFallFeldWerteMem other;
    other.put(kText, "a", true);
    SteuerFallFeldWerte& werte = store;
    // Assigning through the interface copies neither values nor identity: kText stays missing, and
    // the id is still that of the plug-in.
    werte = other;
    EXPECT_EQ(wert(store, kText), "none");
    EXPECT_EQ(store.getSteuerFallId(), plugin.id);
    // The dump of values is not reached through the interface; the same object answers only with
    // the interface's name.
    EXPECT_EQ(werte.toString(), "SteuerFallFeldWerte");
}

TEST_F(Store, KeepsItsServiceWhileSubCaseAndPeriodStay) {
    auto id = plugin.id;
    // The tax number does not decide which service is used, so the one already handed out stays
    // and the count remains 1.
    id.steuerId.steuernummer = "1";
    EXPECT_TRUE(store.changeSteuerFallId(id));
    EXPECT_EQ(store.getSteuerFallId(), id);
    EXPECT_EQ(plugin.info.ausgegeben, 1);

    id.veranlagungszeitraum = {201103, "YYYYMM"};
    store.changeSteuerFallId(id);
    // Another period needs a second service. The first one is given back, so only one is still
    // open.
    EXPECT_EQ(plugin.info.ausgegeben, 2);
    EXPECT_EQ(plugin.info.offen, 1);
}

TEST_F(Store, ReadsItsValuesByTheFormsOfEachNewIdentity) {
    SteuerFallFeldWerteMem werte;
    // Collects four answers that depend on what the plug-in says about the field, so each change
    // of identity below is judged by the same measure.
    auto const befund = [&] {
        return std::tuple(werte.isNumberType("Kind"), werte.existiertFeld("Kind", 3, 1),
                          werte.getAnzahlVordrucke(VordruckId("Kind")),
                          werte.getAnzahlVordrucke(VordruckId("N")));
    };
    // Without an identity the store knows neither form nor sub-areas of "Kind", so the value in
    // sub-area 2 is not found by a question that names none.
    werte.put({2, "Kind", 3, 1}, "1", true);
    EXPECT_EQ(befund(), std::tuple(false, false, 0U, 0U));

    // Now maxUsb 3 is known, so the same question covers all sub-areas and finds the value, and
    // its form is counted.
    werte.changeSteuerFallId(plugin.id);
    EXPECT_EQ(befund(), std::tuple(false, true, 1U, 0U));

    FeldPlugin const other({{.name = "Kind", .vordruck = "N", .format = zahlformat(0)}});
    // The format is taken from the new plug-in at once, so "Kind" becomes a number, but the form
    // stays counted as "Kind" and not as "N".
    werte.changeSteuerFallId(other.id);
    EXPECT_EQ(befund(), std::tuple(true, false, 1U, 0U)) << "the form found first stays";

    // An empty identity finds no plug-in. What was learnt last stays, but the service is given
    // back, as the count of open ones shows.
    werte.changeSteuerFallId({});
    EXPECT_EQ(befund(), std::tuple(true, false, 1U, 0U)) << "no plug-in, no news";
    EXPECT_EQ(other.info.offen, 0);

    werte.changeSteuerFallId(plugin.id);
    EXPECT_EQ(befund(), std::tuple(false, true, 1U, 0U));
}

TEST_F(Store, AChangeOfIdentityThatThePluginBrokeOffCanBeRepeated) {
    SteuerFallFeldWerteMem werte;
    werte.put(kBetrag, "1", true);
    plugin.info.beiFrage = [](auto const&) { throw std::runtime_error("defekt"); };
    EXPECT_THROW(werte.changeSteuerFallId(plugin.id), std::runtime_error);

    plugin.info.beiFrage = {};
    // The same identity as in the failed call. It must not pass for unchanged, or "Betrag" would
    // stay without its format and form.
    werte.changeSteuerFallId(plugin.id);
    EXPECT_TRUE(werte.isNumberType("Betrag"));
    EXPECT_TRUE(werte.existiertVordruck(VordruckId("ESt1A"), 1));
}

TEST_F(Store, LogsWritesAndExistenceTests) {
    LogCapture const log;
    // The log shows the key as it was given: the form number 0 is left out, although the value is
    // stored under form 1.
    store.put({2, "Kind", 0, 3}, "a", true);
    // The number is logged as the fraction 1/2 and not with the two places of its format.
    store.put(kBetrag, ZelkNumber(1, 2), true);
    store.setIgnoriereKennzahl(kBetrag, true);
    // The existence test logs the raw numbers, with kAlle printed as -1 and the form number 0
    // kept.
    EXPECT_FALSE(store.existiertFeld(kAlle, "Fremd", 0, 1));
    EXPECT_EQ(log.lines("zelk.data.SteuerFallFeldWerteMem"),
              (LogCapture::Lines{"Feldkennung: Kind@2.3 wert=a eingefuegt.",
                                 "Feldkennung: Betrag/1.1 wert=1/2 eingefuegt.",
                                 "IgnoriereKennzahl:: Betrag/1.1 true",
                                 "existiertFeld: Fremd/-1.0.1  existiert=false"}));
}

/// Writes what happens to it into a shared text.
struct Zeuge : SteuerFallFeldWerte::FeldWertListener {
    Zeuge(char kennung, std::string& ziel) : name(kennung), protokoll(ziel) {}
    // The text is shared by reference and is written to even here, so it must be declared before
    // the witness.
    ~Zeuge() override { protokoll += {'~', name}; }

    bool feldWertGeaendert(FeldSchluessel const&, std::string const& alterWert,
                           std::string const& neuerWert) override {
        protokoll += name + alterWert + neuerWert + ' ';
        // A false is the veto. The notice is recorded beforehand, so the one who refuses also
        // appears in the text.
        return !veto;
    }

    char name;
    std::string& protokoll;
    bool veto = false;
};

TEST(StoreListener, AVetoUndoesTheChangeForThoseBeforeIt) {
    std::string protokoll;
    Zeuge a('A', protokoll), b('B', protokoll), c('C', protokoll), d('D', protokoll);
    SteuerFallFeldWerteMem store;
    // With no listener there is nobody to object, so the change is accepted.
    EXPECT_TRUE(store.informiereListener(kText, "1", "2"));
    // A null pointer is taken as well and is passed over when the listeners are told. The false
    // leaves ownership with the test, whose witnesses live on the stack.
    for (Zeuge* zeuge : {&a, {}, &b, &c, &d}) EXPECT_TRUE(store.addFeldWertListener(zeuge, false));

    store.put(kText, "1", true);
    EXPECT_TRUE(store.informiereListener(kText, "1", "2"));
    // The text holds one round only, so the put itself did not tell the listeners.
    EXPECT_EQ(std::exchange(protokoll, ""), "A12 B12 C12 D12 ");

    c.veto = true;
    EXPECT_FALSE(store.informiereListener(kText, "1", "2"));
    // C refuses, so D is never asked. A and B had already agreed and are told again with the
    // values swapped, from "2" back to "1", in the same order as before. C gets no second notice.
    EXPECT_EQ(protokoll, "A12 B12 C12 A21 B21 ");
}

TEST(StoreListener, TheStoreDeletesOnlyWhatItStillOwns) {
    std::string protokoll;
    Zeuge geliehen('A', protokoll), zurueck('B', protokoll);
    {
        SteuerFallFeldWerteMem store;
        store.addFeldWertListener(&geliehen, false);
        // The second add is refused and must not turn the loan into ownership, or the store would
        // delete an object on the stack.
        EXPECT_FALSE(store.addFeldWertListener(&geliehen, true));
        store.addFeldWertListener(&zurueck, true);
        // Removing a listener gives ownership back to the caller, so the store no longer deletes
        // it.
        EXPECT_TRUE(store.removeFeldWertListener(&zurueck));
        EXPECT_FALSE(store.removeFeldWertListener(&zurueck));
        store.addFeldWertListener(new Zeuge('C', protokoll), true);
    }
    // Checked after the store is gone but while the two others still live, so their own
    // destructors have not written yet.
    EXPECT_EQ(protokoll, "~C");
}

TEST(StoreListener, TheReadyMadeOneRemembersEachKeyOnce) {
    MerkeFeldSchluesselListener listener;
    EXPECT_EQ(listener.toString(), "");
    // The third key differs from the first only in its sub-area, kAlle instead of 0, and is not
    // listed again. The list keeps the order of the notices, as "Text" before "Betrag" shows.
    for (auto const& key : {kText, kBetrag, FeldSchluessel(kAlle, "Text", 1, 1)}) {
        EXPECT_TRUE(listener.feldWertGeaendert(key, "a", "b"));
    }
    EXPECT_EQ(listener.toString(), "Text/1.1;Betrag/1.1");
}

}  // namespace
}  // namespace zelk::test
