/*
 * Offers extensions through plug-ins made in code, then looks them up by kind of service, sub-case
 * and period. The tests with a FakePlugin ask the extension manager of the process, so what is
 * installed at the moment of a question decides the answer. Those with a local ZElKPluginV1 ask
 * only the plug-in or its extension and register nothing. The observer test works on the plug-in
 * manager of the process and therefore expects no fixed number of plug-ins.
 */
#include <gmock/gmock.h>

#include <zelk/plugin/ZElKErweiterungsManager.h>
#include <zelk/util/ZelkException.h>

#include "tests/support/FakePlugin.h"

namespace zelk {
namespace {

using service::ValidierungsService;
using testing::ElementsAre;
using testing::IsEmpty;
using Typ = tag_erweiterung_typ;

// Counts its living objects, so that a test can see that release destroys a service.
struct Regeln : ValidierungsService {
    Regeln() { ++lebende; }
    ~Regeln() override { --lebende; }

    service::zelk_check_result_t validiereSteuerfall(
        data::ZElKSteuerFallBase&, Unterfallart const&, Veranlagungszeitraum const&, PruefErgebnis&,
        service::ZElKMasterDatenService*, service::ZElKMasterValidierungsService*) override {
        return service::ZELK_CHECK_OK;
    }

    static inline int lebende = 0;
};

// A factory for tests that only look an extension up and never fetch its service. The type it
// returns still tells which kind of extension is offered.
template <typename Schnittstelle>
std::unique_ptr<Schnittstelle> keinService() {
    return nullptr;
}

ZElKErweiterungsManager const& manager() {
    return *ZElKErweiterungsManager::getInstanz();
}

TEST(Erweiterungen, ServeEveryPeriodOfTheirYear) {
    test::FakePlugin nummer(Unterfallart(58), 2011);
    test::FakePlugin name(Unterfallart("LSTB"), 2011);
    for (auto* plugin : {&nummer, &name}) {
        plugin->bieteRegeln();
        plugin->installiere();
    }

    // Spelling must not matter: "058" finds 58, and "lstb" finds "LSTB". A month or day is reduced
    // to its year, so 201103 is served by 2011, while "2011xx" is not served although it begins
    // with that year.
    struct {
        char const* ufa;
        char const* vz;
        char const* format;
        bool bedient;
    } const cases[]{
        {"58", "2011", "YYYY", true},      {"058", "201103", "YYYYMM", true},
        {"lstb", "1142", "YYZZ", true},    {"58", "20111231", "YYYYMMTT", true},
        {"58", "2012", "YYYY", false},     {"59", "2011", "YYYY", false},
        {"58", "2011xx", "YYYYMM", false},
    };
    for (auto const& [ufa, vz, format, bedient] : cases) {
        EXPECT_EQ(
            manager().istUnterfallartUndJahrUnterstuetzt(Typ::Validierung, Unterfallart(ufa),
                                                         Veranlagungszeitraum::ausText(vz, format)),
            bedient)
            << ufa << ' ' << vz;
    }
}

TEST(Erweiterungen, AreFoundByTheKindOfTheirService) {
    test::FakePlugin felder;
    felder.biete(keinService<service::FeldInfoDatenService>);
    felder.installiere();
    // Both names refer to the members of felder itself, so the next plug-in is made for the very
    // same sub-case and year.
    auto const& [ufa, vz] = std::tie(felder.ufa, felder.vz);
    EXPECT_TRUE(manager().istUnterfallartUndJahrUnterstuetzt(Typ{2}, ufa, vz));
    EXPECT_FALSE(manager().istUnterfallartUndJahrUnterstuetzt(Typ{1}, ufa, vz));
    // Has to be asked before weitere is installed, which offers both kinds. The lookup for tax
    // offices takes neither sub-case nor period, so one such offer by any installed plug-in would
    // answer it.
    EXPECT_EQ(manager().findeDatensatzReaderServiceErweiterung(ufa, vz), nullptr);
    EXPECT_EQ(manager().findeFADatenServiceErweiterung(), nullptr);

    test::FakePlugin weitere(ufa, vz.jahr);
    weitere.biete(keinService<service::DatensatzReaderService>);
    weitere->biete(keinService<service::FinanzamtsDatenService>);
    weitere.installiere();
    // Comes from felder: a second plug-in for the same sub-case and year adds its kinds without
    // hiding this one.
    EXPECT_NE(manager().findeFeldInfoDatenServiceErweiterung(ufa, vz), nullptr);
    EXPECT_NE(manager().findeDatensatzReaderServiceErweiterung(ufa, vz), nullptr);
    EXPECT_NE(manager().findeFADatenServiceErweiterung(), nullptr);
}

TEST(Erweiterungen, HandOutAServiceOfItsOwnEachTime) {
    ZElKPluginV1 plugin("regeln");
    auto& erweiterung = plugin.biete<Regeln>(Unterfallart(10), 2011);
    auto* erster = erweiterung.holeService();
    auto* zweiter = erweiterung.holeService();

    constexpr auto kAnreicherung = ValidierungsService::FeatureId{1};
    constexpr auto kUnbekannt = ValidierungsService::FeatureId{2};
    EXPECT_TRUE(erster->setFeature(kAnreicherung, true));
    EXPECT_FALSE(zweiter->setFeature(kUnbekannt, true));
    EXPECT_TRUE(erster->isFeatureSet(kAnreicherung));
    EXPECT_FALSE(erster->isFeatureSet(kUnbekannt));
    // The feature was set on the first service alone; a shared object would show it here too.
    EXPECT_FALSE(zweiter->isFeatureSet(kAnreicherung));

    erweiterung.release(erster);
    // Releasing null must change nothing. The count goes from 2 to 1 with the first service, stays
    // at 1 here and reaches 0 with the second.
    erweiterung.release(nullptr);
    EXPECT_EQ(Regeln::lebende, 1);
    erweiterung.release(zweiter);
    EXPECT_EQ(Regeln::lebende, 0);
}

TEST(Erweiterungen, KeepConditionsWholeAndInOrder) {
    test::FakePlugin plugin;
    // The calls mix the two lists on purpose: each list must keep its own order, 3 before 1 for
    // the preconditions, with the postcondition in between left out.
    auto const& erweiterung = plugin.bieteRegeln()
                                  .vorbedingung(Bedingung::vorsatzPruefung())
                                  .nachbedingung(UfaPruefungBedingung(Unterfallart(12)))
                                  .vorbedingung(Bedingung::formalePruefung());

    auto const art = [](int wert) {
        return Pointee(testing::Property(&Bedingung::getArt, Bedingung::Art{wert}));
    };
    EXPECT_THAT(erweiterung.getVorbedingungen(), ElementsAre(art(3), art(1)));
    ASSERT_THAT(erweiterung.getNachbedingungen(), ElementsAre(art(0)));
    auto const& danach = *erweiterung.getNachbedingungen().front();
    // The cast throws std::bad_cast if only the Bedingung part of the object was kept. The ASSERT
    // above ends the test before front() could meet an empty list.
    EXPECT_EQ(dynamic_cast<UfaPruefungBedingung const&>(danach).getUnterfallart().code, 12);
}

TEST(Plugin, TakesWhatIsNotGivenForAny) {
    ZElKPluginV1 plugin("zwei");
    plugin.biete<Regeln>(Unterfallart(10), 2011);
    plugin.biete(Unterfallart(20), 2012, keinService<service::FeldInfoDatenService>);

    auto const bietet =
        std::bind_front(&ZElKPluginV1::providesUnterfallartUndVeranlagungszeitraum, &plugin);
    Veranlagungszeitraum const mai2012(201205, "YYYYMM");
    // A default-made sub-case or period matches any. Sub-case and year must fit the same offer, so
    // 10 with May 2012 finds nothing, although each of them fits one.
    EXPECT_THAT(bietet(Unterfallart(10), Veranlagungszeitraum()), ElementsAre(Typ::Validierung));
    EXPECT_THAT(bietet(Unterfallart(), mai2012), ElementsAre(Typ::FeldInfo));
    EXPECT_THAT(bietet(Unterfallart(10), mai2012), IsEmpty());
}

TEST(Plugin, RefusesAnEmptyFactory) {
    ZElKPluginV1 plugin("leer");
    EXPECT_THROW(plugin.biete(ZElKFADatenServiceErweiterung::Fabrik()), exception::ZelkException);
    // The refusal must come before the offer is recorded.
    EXPECT_THAT(plugin.getAngebote(), IsEmpty());
}

TEST(PluginObserver, HearsOfEveryPluginOnce) {
    // Static, because the manager goes on calling it after it was handed over, as "nachher" shows.
    static struct : PluginObserver {
        void pluginRegistriert(ZElKPlugin const& plugin) override {
            namen.push_back(plugin.getName());
        }
        std::vector<std::string> namen;
    } observer;

    // Registered before the observer is known, so it must be reported afterwards.
    ZElKPluginManager::getInstanz()->registriere(std::make_unique<ZElKPlugin>("vorher"));
    auto* plugins = ZElKPluginManager::getInstanz(&observer);
    EXPECT_EQ(ZElKPluginManager::getInstanz(&observer), plugins);
    plugins->registriere(std::make_unique<ZElKPlugin>("nachher"));

    EXPECT_THAT(observer.namen, testing::IsSupersetOf({"vorher", "nachher"}));
    // Handing the observer over twice must not report a plug-in twice; a second report would make
    // this list longer than the manager's.
    EXPECT_EQ(observer.namen.size(), plugins->getRegistriertePlugins().size());
}

}  // namespace
}  // namespace zelk
