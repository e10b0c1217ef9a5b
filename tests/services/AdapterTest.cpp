/*
 * Checks the adapters that stand between callers and the reader and mapping services of a plug-in.
 * Each test offers factories with biete, installs the fake plug-in and then asks the free getter
 * functions for an adapter. Strict mocks behind the adapters show which calls are forwarded, and a
 * log capture shows how failures are reported.
 */
#include <memory>
#include <stdexcept>

#include <gmock/gmock.h>

#include <zelk/InvalidXPathSyntaxException.h>
#include <zelk/PruefErgebnis.h>
#include <zelk/service/ZElKServiceFactory.h>

#include "tests/support/CaseBuilder.h"
#include "tests/support/FakePlugin.h"
#include "tests/support/LogCapture.h"

namespace zelk::service {
namespace {

using testing::_;
using testing::DoAll;
using testing::ElementsAre;
using testing::Ref;
using testing::Return;
using testing::SetArgReferee;
using testing::Throw;

struct MockReader : DatensatzReaderService {
    MOCK_METHOD(bool, setFeature, (FeatureID const&, std::string const&), (override));
    MOCK_METHOD(bool, getFeature, (FeatureID const&, std::string&), (const, override));
    MOCK_METHOD(std::int32_t, setInput, (char const*, std::uint32_t), (override));
    MOCK_METHOD(bool, hasNextDatensatz, (), (const, override));
    MOCK_METHOD(std::int32_t, readDatensatz, (data::ZElKSteuerFallBase&, PruefErgebnis&),
                (override));
};

struct MockMapping : IXPathMappingService {
    MOCK_METHOD(bool, getFeldSchluessel, (std::string const&, FeldSchluessel&), (const, override));
    MOCK_METHOD(std::string, getXPath, (FeldSchluessel const&), (const, override));
};

/// The mock framework fails a test whose mocks are not handed back, and so destroyed, at its end.
template <typename Mock>
auto mocksInto(std::vector<Mock*>& made) {
    // The returned factory keeps a reference to made, so the vector has to outlive the plug-in
    // that holds the factory. Ownership of the mock goes to the caller, and the raw pointer noted
    // here is valid only until that mock is destroyed. StrictMock turns a call without an
    // expectation into a test failure.
    return [&made] {
        auto mock = std::make_unique<testing::StrictMock<Mock>>();
        made.push_back(mock.get());
        return mock;
    };
}

TEST(DatensatzReaderService, ForwardsAndGivesEachCopyAReaderOfItsOwn) {
    std::vector<MockReader*> mocks;
    test::FakePlugin plugin;
    plugin.biete(mocksInto(mocks));
    plugin.installiere();

    std::unique_ptr<ZElKDatensatzReaderService> reader(
        getDatensatzReaderService(plugin.ufa, plugin.vz));
    ASSERT_TRUE(reader);
    // Copying the adapter runs the plug-in's factory a second time, so mocks[0] stands behind
    // reader and mocks[1] behind copy.
    auto const copy = *reader;
    ASSERT_EQ(mocks.size(), 2U);

    char const* const input = "satz";
    test::CaseBuilder const fall;
    std::unique_ptr<PruefErgebnis> const ergebnis(PruefErgebnisFactory::createPruefErgebnis());
    EXPECT_CALL(*mocks[0], setFeature("modus", "streng")).WillOnce(Return(true));
    // The mock fills the output and still returns false, which shows that the adapter passes both
    // through without tying one to the other.
    EXPECT_CALL(*mocks[0], getFeature("modus", _))
        .WillOnce(DoAll(SetArgReferee<1>("halb"), Return(false)));
    // A char pointer is matched by address, not by text, so the caller's own buffer has to arrive.
    // The length 4 counts the letters of "satz" without the terminating zero.
    EXPECT_CALL(*mocks[0], setInput(input, 4)).WillOnce(Return(17));
    // Ref compares addresses, so the test fails if the adapter hands on copies of the case or the
    // result.
    EXPECT_CALL(*mocks[0], readDatensatz(Ref<data::ZElKSteuerFallBase>(*fall), Ref(*ergebnis)))
        .WillOnce(Return(18));
    EXPECT_CALL(*mocks[1], hasNextDatensatz()).WillOnce(Return(true));

    std::string value;
    EXPECT_TRUE(reader->setFeature("modus", "streng"));
    EXPECT_FALSE(reader->getFeature("modus", value));
    EXPECT_EQ(value, "halb");
    EXPECT_EQ(reader->setInput(input, 4), 17);
    EXPECT_EQ(reader->readDatensatz(*fall, *ergebnis), 18);
    // Destroying the first adapter before the copy is used shows that the copy does not lean on
    // the first one's reader.
    reader.reset();
    EXPECT_TRUE(copy.hasNextDatensatz());
}

TEST(XPathMappingService, TurnsOnlySyntaxErrorsIntoEmptyAnswers) {
    std::vector<MockMapping*> mocks;
    test::FakePlugin plugin;
    plugin.biete(mocksInto(mocks));
    plugin.installiere();
    std::unique_ptr<IXPathMappingService> const mapping(
        getXPathMappingService(plugin.ufa, plugin.vz));
    ASSERT_TRUE(mapping);

    InvalidXPathSyntaxException const syntaxError("/x", "Falsch");
    // The first answer is a plain false and the second a syntax error. The caller sees false both
    // times, and only the log tells them apart.
    EXPECT_CALL(*mocks[0], getFeldSchluessel("/x", _))
        .WillOnce(Return(false))
        .WillOnce(Throw(syntaxError));
    // A syntax error becomes an empty path, while the unrelated runtime_error has to reach the
    // caller unchanged.
    EXPECT_CALL(*mocks[0], getXPath(_))
        .WillOnce(Throw(syntaxError))
        .WillOnce(Throw(std::runtime_error("kaputt")));

    test::LogCapture const log;
    FeldSchluessel key;
    EXPECT_FALSE(mapping->getFeldSchluessel("/x", key));
    EXPECT_FALSE(mapping->getFeldSchluessel("/x", key));
    EXPECT_EQ(mapping->getXPath(key), "");
    EXPECT_THROW(std::ignore = mapping->getXPath(key), std::runtime_error);

    // Four calls leave two lines, one for each syntax error that was swallowed. The plain false
    // and the runtime_error add none at this level.
    std::string const line = "InvalidXPathSyntaxException: \"Falsch (Wert: /x)\" aufgetreten. "
                             "Eventuell Fehler in Reader.";
    EXPECT_THAT(log.lines(logger::Level::Error), ElementsAre(line, line));
}

TEST(Adapters, SayWhyTheyCannotBeMade) {
    test::FakePlugin plugin(Unterfallart(20), 2011);
    // These factories are found but yield null, which is a different failure from having no
    // plug-in for the period.
    plugin.biete([] { return std::unique_ptr<DatensatzReaderService>(); });
    plugin.biete([] { return std::unique_ptr<IXPathMappingService>(); });
    plugin.installiere();
    test::LogCapture const log;

    // The first round asks for 2012, which the plug-in for 2011 does not cover. The second asks
    // for its own period and so reaches the null factories.
    for (auto const& vz : {Veranlagungszeitraum(2012, "YYYY"), plugin.vz}) {
        EXPECT_EQ(getDatensatzReaderService(plugin.ufa, vz), nullptr);
        EXPECT_EQ(getXPathMappingService(plugin.ufa, vz), nullptr);
    }

    std::string const missing =
        " Erweiterung für ufa=20 und vz= 2012 nicht installiert oder konnte nicht gefunden werden.";
    // A period without a plug-in is reported at debug level only, one line for each getter. The
    // texts are compared exactly, down to the blank after "vz=".
    EXPECT_THAT(
        log.lines(logger::Level::Debug),
        ElementsAre("ZElKDatensatzReaderService" + missing,
                    "XPathMapping" + missing +
                        " In Fehlertexten wird der OKM-Feldname nicht durch XPath ersetzt."));

    std::string const empty = " Instanz konnte nicht aus Erweiterung geladen werden.";
    auto const failed = [](std::string const& adapter) {
        return "Fehler bei der Initialisierung des " + adapter +
               " für ufa=20 und vz=2011 aufgetreten: ";
    };
    // Each null instance gives two error lines: first the cause alone, then the failed
    // initialisation with the same cause appended.
    EXPECT_THAT(log.lines(logger::Level::Error),
                ElementsAre("DatensatzReaderService" + empty,
                            failed("ZElKDatensatzReaderService") + "DatensatzReaderService" + empty,
                            "MappingService" + empty,
                            failed("XPathMappungservice") + "MappingService" + empty));
}

}  // namespace
}  // namespace zelk::service
