/*
 * Checks who owns a tax case at each moment and which case the factory finds. The factory is one
 * object shared by all tests, so the fixture empties it after each of them. A case made through
 * the fixture carries a Witness that raises `deleted` when the case dies, and the tests read from
 * that counter whether ownership passed on as expected. Further tests cover allocators that fail
 * or call back into the factory, the owning SteuerfallListe, and the order of deletion at process
 * exit.
 */
#include <memory>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <vector>

#include <gmock/gmock.h>

#include <zelk/data/SteuerfallListe.h>
#include <zelk/data/ZElKSteuerFallFactory.h>
#include <zelk/data/ZelkAnmeldeSteuerfallImpl.h>

#include "tests/support/CaseBuilder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Sicht.h"

namespace zelk::data {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Owned = std::unique_ptr<ZElKSteuerFallBase>;

constexpr std::string_view kCategory = "zelk.data.ZElKSteuerFallFactory";

/// Counts the deletion of the case that owns it.
struct Witness : MerkeFeldSchluesselListener {
    explicit Witness(int& count) : deleted(count) {}
    ~Witness() override { ++deleted; }

    int& deleted;
};

struct Factory : testing::Test {
    // The factory outlives the test, so leftover cases must go now. Their witnesses write to
    // `deleted` through a reference, and that member still exists while this body runs.
    ~Factory() override { factory.clear(true); }

    ZElKSteuerFallBase* create(ZElKSteuerfallType typ) {
        auto* const fall = factory.createSteuerFall(typ, id);
        // The true hands the listener to the case, so the Witness is deleted together with it.
        fall->addFeldWertListener(new Witness(deleted), true);
        return fall;
    }

    ZElKSteuerFallFactory& factory = *ZElKSteuerFallFactory::getFactory();
    SteuerFallId id{SteuerId(SteuerNummer("1")), unterfallart::kESt, {2011, "YYYY"}};
    int deleted = 0;
};

// Several cases share one identity here, so the results depend on type and on the order of
// insertion.
TEST_F(Factory, FindsCasesByTypeIdentityAndAge) {
    EXPECT_EQ(factory.getLastSteuerFall(), nullptr);
    auto* const anmeldung = create(STEUERFALL_ANMELDUNG);
    // An Anmeldung alone does not count for this question; it looks for declarations.
    EXPECT_EQ(factory.getFirstSteuerFallFromZelkData(), nullptr);
    auto* const older = create(STEUERFALL_ERKLAERUNG);
    auto* const newer = create(STEUERFALL_ERKLAERUNG);
    // Differs from `anmeldung` in its sub-case only. It is made without the fixture's helper and
    // so carries no Witness.
    auto* const last = factory.createSteuerFall(STEUERFALL_ANMELDUNG, id.steuerId,
                                                unterfallart::kUStVA, id.veranlagungszeitraum);

    EXPECT_EQ(factory.getSteuerfallAnzahl(), 4U);
    // Two declarations have this identity, and the lookup gives the one inserted earlier.
    // `getFirstSteuerFallFromZelkData` below gives the later one.
    EXPECT_EQ(factory.getSteuerFall(STEUERFALL_ERKLAERUNG, id), older);
    EXPECT_EQ(factory.getSteuerFall(STEUERFALL_ANMELDUNG, id), anmeldung);
    EXPECT_EQ(factory.getSteuerFall(STEUERFALL_ANMELDUNG, id.steuerId, unterfallart::kUStVA,
                                    id.veranlagungszeitraum),
              last);
    EXPECT_EQ(factory.getSteuerFall(STEUERFALL_ERKLAERUNG, {}), nullptr);
    EXPECT_EQ(factory.getFirstSteuerFallFromZelkData(), newer);
    EXPECT_EQ(factory.getLastSteuerFall(), last);

    // Inserting a listed case again moves it to the end: the count stays 4, `newer` becomes the
    // first match for the identity and `older` the last case.
    EXPECT_TRUE(factory.insertInSteuerfallMap(older, false));
    EXPECT_EQ(factory.getSteuerfallAnzahl(), 4U);
    EXPECT_EQ(factory.getSteuerFall(STEUERFALL_ERKLAERUNG, id), newer);
    EXPECT_EQ(factory.getLastSteuerFall(), older);
}

TEST_F(Factory, EveryWayOutLeavesOneOwner) {
    auto* const released = create(STEUERFALL_ERKLAERUNG);
    auto* const detached = create(STEUERFALL_ERKLAERUNG);
    // The test owns this case while the factory still lists it. `clear(false)` below takes it off
    // the list without deleting it, and the unique_ptr deletes it at the end of the test.
    Owned const kept(create(STEUERFALL_ANMELDUNG));
    // Deleted without telling the factory; the count of 1 further down shows that neither of these
    // two stays listed.
    delete create(STEUERFALL_ERKLAERUNG);
    delete create(STEUERFALL_ANMELDUNG);
    factory.updateIndex();
    factory.releaseSteuerFall(released);
    factory.detachSteuerFall(detached);
    // Detaching a second time, like releasing or detaching null, must change nothing.
    factory.detachSteuerFall(detached);
    factory.releaseSteuerFall(nullptr);
    factory.detachSteuerFall(nullptr);
    // Two direct deletes and one release make 3. The detached case is alive but no longer listed,
    // which leaves only `kept`.
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(factory.getSteuerfallAnzahl(), 1U);
    EXPECT_EQ(factory.getLastSteuerFall(), kept.get());

    // Release deletes even a case that was detached before, which brings the counter to 4.
    // `clear(false)` adds nothing to it.
    factory.releaseSteuerFall(detached);
    factory.clear(false);
    EXPECT_EQ(deleted, 4);

    create(STEUERFALL_ERKLAERUNG);
    create(STEUERFALL_ANMELDUNG);
    factory.clear(true);
    // Both new cases die with `clear(true)`, so 4 becomes 6.
    EXPECT_EQ(deleted, 6);
    EXPECT_EQ(factory.getSteuerfallAnzahl(), 0U);
}

TEST_F(Factory, DoesNotMistakeACaseForAnotherWithItsTransferId) {
    auto* const listed = create(STEUERFALL_ERKLAERUNG);
    test::CaseBuilder const twin;
    // Gives two separate objects the same ID; the cast is needed because the ID is not meant to be
    // changed from outside.
    const_cast<common::QTID&>(twin->getID()) = listed->getID();

    test::LogCapture const log;
    // The entry under this ID is another object, so the factory warns and keeps it instead of
    // replacing it by `twin`.
    EXPECT_FALSE(factory.insertInSteuerfallMap(&*twin, true));
    EXPECT_EQ(factory.getLastSteuerFall(), listed);
    EXPECT_THAT(log.lines(logger::Level::Warn), ElementsAre(HasSubstr("wird nicht entfernt.")));
}

TEST_F(Factory, LogsTheLifeOfACase) {
    test::LogCapture const log("error");
    auto* const fall = create(STEUERFALL_ANMELDUNG);
    // Built before the release, since the case cannot be asked for its ID afterwards.
    auto const prefix = "ZElKSteuerFallFactory Steuerfall mit ID=" + fall->getID().getStringValue();
    factory.releaseSteuerFall(fall);
    // The case is reported as made before its identity is set, so these lines can name it by its
    // ID only.
    EXPECT_THAT(log.lines(kCategory),
                ElementsAre("ZElKSteuerFallFactory Erzeuge Steuerfall vom Steuerfalltyp 1",
                            prefix + " erzeugt!",
                            "ZElKSteuerFallFactory Steuerfall ID für Ufa=10, VZ=2011 gesetzt.",
                            prefix + " freigegeben!"));
}

struct Stubborn : anmst::impl::ZelkAnmeldeSteuerfallImpl {
    using ZelkAnmeldeSteuerfallImpl::ZelkAnmeldeSteuerfallImpl;
    using ZelkAnmeldeSteuerfallImpl::operator=;
    // A refused identity makes `createSteuerFall` return null and leave nothing in the list.
    bool changeSteuerFallId(SteuerFallId const&) override { return false; }
};

struct Barren : SteuerfallAllocator {
    ZElKSteuerFallBase* create(SteuerFallId const&) override { return nullptr; }
    ZElKSteuerFallBase* create() override { return nullptr; }
    // Nothing to do, as neither `create` ever hands out a case.
    void release(ZElKSteuerFallBase*) override {}
};

TEST_F(Factory, SaysWhyItMakesNoCase) {
    // Each test registers type numbers that no other test here uses, because a type that was asked
    // for once accepts no allocator later.
    AllocatorRegistrator const barren(3, std::make_unique<Barren>());
    AllocatorRegistrator const stubborn(4, std::make_unique<TypedSteuerfallAllocator<Stubborn>>());
    // Type 2 has no allocator, type 3 has one that yields null, and type 4 makes a case that
    // refuses its identity.
    std::pair<int, char const*> const cases[]{
        {2, "Kein Allocator für Steuerfalltyp=2 vorhanden"},
        {3, "Steuerfall mit Typ=3 konnte nicht angelegt werden. Allocator für Typ nicht gefunden."},
        {4, "Steuerfall ID für Ufa=10, VZ=2011 konnte nicht gesetzt werden!"},
    };
    for (auto const& [typ, reason] : cases) {
        test::LogCapture const log;
        EXPECT_EQ(factory.createSteuerFall(static_cast<ZElKSteuerfallType>(typ), id), nullptr);
        EXPECT_THAT(log.lines(kCategory), testing::Contains(testing::EndsWith(reason)));
        EXPECT_EQ(factory.getSteuerfallAnzahl(), 0U);
    }
}

struct Throwing : anmst::impl::ZelkAnmeldeSteuerfallImpl {
    using ZelkAnmeldeSteuerfallImpl::ZelkAnmeldeSteuerfallImpl;
    using ZelkAnmeldeSteuerfallImpl::operator=;
    // Unlike a refusal by false, this leaves `createSteuerFall` through an exception.
    bool changeSteuerFallId(SteuerFallId const&) override { throw std::runtime_error("plug-in"); }
};

TEST_F(Factory, KeepsACaseWhoseIdentityThrows) {
    AllocatorRegistrator const throwing(6, std::make_unique<TypedSteuerfallAllocator<Throwing>>());
    EXPECT_THROW(std::ignore = factory.createSteuerFall(static_cast<ZElKSteuerfallType>(6), id),
                 std::runtime_error);
    // The case was already listed when the exception passed through, so the count is 1, where a
    // refused identity leaves 0. The fixture's destructor deletes it.
    EXPECT_EQ(factory.getSteuerfallAnzahl(), 1U);
}

/// Makes its cases through the factory, as a host's allocator may.
struct Detour : SteuerfallAllocator {
    ZElKSteuerFallBase* create(SteuerFallId const&) override { return create(); }
    ZElKSteuerFallBase* create() override {
        // Enters the factory a second time while the outer `createSteuerFall` is still running.
        // The detach then takes the case off the list again, so that the outer call can enter it
        // itself.
        auto* const fall = factory.createSteuerFall(STEUERFALL_ERKLAERUNG);
        factory.detachSteuerFall(fall);
        return fall;
    }
    // Leads back into the factory as well, this time on the way out.
    void release(ZElKSteuerFallBase* fall) override { factory.releaseSteuerFall(fall); }

    ZElKSteuerFallFactory& factory = *ZElKSteuerFallFactory::getFactory();
};

TEST_F(Factory, MayBeUsedByItsAllocatorsAndItsLog) {
    AllocatorRegistrator const detour(7, std::make_unique<Detour>());
    test::ScopedSetting const level(zelkutil::Einstellung::LogLevel, "debug");
    std::vector<std::uint32_t> held;
    // Each log line asks the factory for its count. If the factory logged while holding a lock
    // that the same thread cannot take twice, the test would hang here.
    logger::setCallback([&](auto const&) { held.push_back(factory.getSteuerfallAnzahl()); });
    auto* const fall = factory.createSteuerFall(static_cast<ZElKSteuerfallType>(7), id);
    factory.releaseSteuerFall(fall);
    // The callback refers to `held`, so it has to be removed before that vector goes away.
    logger::setCallback({});
    EXPECT_NE(fall, nullptr);
    // A 1 proves that at least one line was written while the case was listed.
    EXPECT_THAT(held, testing::Contains(1U));
}

TEST_F(Factory, RefusesAnAllocatorForATypeThatHasOneOrWasAskedFor) {
    // The declaration type comes with an allocator; type 5 is given none in these tests.
    for (int const typ : {int{STEUERFALL_ERKLAERUNG}, 5}) {
        // For type 5 this very question is what closes it to later registration.
        auto const* const before = factory.getAllocator(typ);
        test::LogCapture const log;
        // Lives on the stack, so after refusing it the factory must neither keep nor delete it.
        Barren stillOurs;
        factory.registerSteuerfallAllocator(typ, &stillOurs);
        EXPECT_EQ(factory.getAllocator(typ), before);
        EXPECT_THAT(log.lines(logger::Level::Warn), ElementsAre(HasSubstr("nicht registrieren")));
    }
}

using Liste = Factory;

// The list deletes its cases, so a copy would delete the same ones again.
static_assert(!std::is_copy_constructible_v<SteuerfallListe> &&
              !std::is_copy_assignable_v<SteuerfallListe>);

TEST_F(Liste, OwnsItsCasesUntilTheyArePopped) {
    Owned popped;
    {
        SteuerfallListe liste;
        auto* const first = create(STEUERFALL_ERKLAERUNG);
        auto* const second = create(STEUERFALL_ANMELDUNG);
        liste.push_back(first);
        // Null is skipped, as the two elements below show.
        liste.push_back(nullptr);
        liste.push_back(second);
        EXPECT_THAT(std::vector(liste.begin(), liste.end()), ElementsAre(first, second));
        // Pushing a case takes it out of the factory, so that the list is its one owner.
        EXPECT_EQ(factory.getSteuerfallAnzahl(), 0U);

        // The popped case now belongs to the caller.
        popped.reset(liste.pop_first());
        EXPECT_EQ(popped.get(), first);
        EXPECT_EQ(liste.size(), 1U);
    }
    // Only `second` died with the list; `first` lives on in `popped`, which was declared outside
    // the block for that reason.
    EXPECT_EQ(deleted, 1);
}

TEST_F(Liste, AnswersForItsFirstCaseIfThatIsADeclaration) {
    SteuerfallListe liste;
    auto const flags = [&liste] { return std::pair(liste.istSigniert(), liste.hatBelege()); };
    // An empty list answers with false, an empty ticket and null.
    EXPECT_EQ(flags(), std::pair(false, false));
    EXPECT_EQ(liste.getTransferTicket(), "");
    EXPECT_EQ(liste.pop_first(), nullptr);

    auto* const anmeldung = create(STEUERFALL_ANMELDUNG);
    // Both flags are set, yet the list must answer false for both as long as this Anmeldung is its
    // first case.
    anmeldung->setFlag(ZElKSteuerFallBase::kFlagSigniert | ZElKSteuerFallBase::kFlagBelege);
    liste.push_back(anmeldung);
    liste.push_back(test::CaseBuilder().put("0100013", "X").release());
    liste.push_back(test::CaseBuilder().put("0100012", "X").release());
    // Each round reads the answers and then drops the first case: the Anmeldung gives false twice,
    // the next case is signed only, the last has receipts only.
    for (auto const& expected : {std::pair(false, false), {true, false}, {false, true}}) {
        EXPECT_EQ(flags(), expected);
        delete liste.pop_first();
    }
}

TEST_F(Liste, ReachesAllItsCases) {
    SteuerfallListe liste;
    liste.push_back(test::CaseBuilder(unterfallart::kZMDO).release());
    liste.push_back(test::CaseBuilder(unterfallart::kUStVA).release());
    EXPECT_EQ(liste.getVerfahren(), verfahren::kAnmeldung);
    EXPECT_TRUE(liste.hatUnterfallArt(Unterfallart("zmdo")));
    // Finds the second case, so the search covers more than the first one. The lower-case name
    // above matches too.
    EXPECT_TRUE(liste.hatUnterfallArt(Unterfallart(58)));
    EXPECT_FALSE(liste.hatUnterfallArt(unterfallart::kESt));

    liste.setTransferTicket("T1");
    liste.setEmpfangsdatum({2012, 5, 31});
    EXPECT_EQ(liste.getTransferTicket(), "T1");
    for (auto const* fall : liste) {
        EXPECT_EQ(fall->getTransferTicket(), "T1");
        ZelkDate* datum = nullptr;
        ASSERT_TRUE(fall->getEmpfangsdatum(datum));
        // The getter hands out a new date that the caller must delete, which the unique_ptr does.
        EXPECT_EQ(*std::unique_ptr<ZelkDate>(datum), ZelkDate(2012, 5, 31));
    }
}

TEST_F(Liste, ReadsTheCasesOfADerivedListThroughItsIterators) {
    SteuerfallListe liste;
    auto* const fall = test::CaseBuilder(unterfallart::kZMDO).release();
    fall->setFlag(ZElKSteuerFallBase::kFlagSigniert | ZElKSteuerFallBase::kFlagBelege);
    liste.push_back(fall);
    // Shows the cases of `liste` through its iterators without owning them, so the calls below
    // have to reach `fall` by way of begin and end.
    test::Sicht sicht(liste);

    sicht.setTransferTicket("T1");
    sicht.setEmpfangsdatum({2012, 5, 31});
    EXPECT_EQ(fall->getTransferTicket(), "T1");
    ZelkDate* datum = nullptr;
    ASSERT_TRUE(fall->getEmpfangsdatum(datum));
    EXPECT_EQ(*std::unique_ptr<ZelkDate>(datum), ZelkDate(2012, 5, 31));
    EXPECT_EQ(sicht.getTransferTicket(), "T1");
    EXPECT_TRUE(sicht.istSigniert());
    EXPECT_TRUE(sicht.hatBelege());
    EXPECT_TRUE(sicht.hatUnterfallArt(Unterfallart("zmdo")));
    // Its own vector is empty, so it has no case to give up; it still shows the one it has.
    EXPECT_EQ(sicht.pop_first(), nullptr);
    EXPECT_EQ(sicht.size(), 1U);
}

TEST(ProcessExit, DeletesEveryCaseOnceAndTheFactorysLast) {
    // What happens after main can only be seen from outside, so a separate program runs to its end
    // and its output is compared.
    auto const [exitCode, output] = test::run("ZELK_HOME='" EXIT_HOME "' '" EXIT_HOST "'");
    EXPECT_EQ(exitCode, 0);
    // The order matters: cases held by statics go first, then those left in the factory, the
    // declaration before the Anmeldung.
    EXPECT_EQ(output, "service\nreleased by a static\n"
                      "service\nin a static list\n"
                      "service\ndeclaration left in the factory\n"
                      "service\nAnmeldung left in the factory\n");
}

}  // namespace
}  // namespace zelk::data
