/*
 * Checks the two kinds of tax case, Erklaerung and Anmeldung, from header entries and dates to
 * stored fields, flags and log traces. Where both share a base-class method, the tests call it on
 * both and show where the answers differ. Flags depend on the sub-case as well as on the stored
 * fields, so the order of setting an identity and putting a field matters. Field lookups that need
 * a format rely on a fake plug-in installed beforehand.
 */
#include <memory>
#include <sstream>
#include <tuple>

#include <gmock/gmock.h>

#include <zelk/data/ZelkAnmeldeSteuerfallImpl.h>
#include <zelk/data/ZelkErklSteuerfallMem.h>
#include <zelk/util/ZElKVersion.h>
#include <zelk/zelkbasis/FeldFormatZahl.h>

#include "tests/support/FakeFeldInfo.h"
#include "tests/support/LogCapture.h"

namespace zelk::data {
namespace {

using Anmeldung = anmst::impl::ZelkAnmeldeSteuerfallImpl;
using Base = ZElKSteuerFallBase;
using Erklaerung = erkl::impl::ZelkErklSteuerfallMem;
using testing::ElementsAre;

// An identity without a tax number, for tests in which only the sub-case counts.
SteuerFallId idOf(Unterfallart const& ufa) {
    return {{}, ufa, {2011, "YYYY"}};
}

// Uses 0 as the first part and 1 for both form number and line index.
FeldSchluessel key(char const* feldkennung) {
    return {0, feldkennung, 1, 1};
}

// Puts the texts in a fixed order for comparison; the list of field names in the supplier test
// below has to follow the same order.
auto texts(DatenLieferant const& l) {
    return std::vector{l.name, l.strasse, l.plz, l.ort, l.email, l.telefon};
}

DatenLieferant lieferantMitKontakt() {
    DatenLieferant lieferant("Name", "Weg 1", "12345", "Ort");
    lieferant.email = "a@example.org";
    lieferant.telefon = "0123";
    return lieferant;
}

TEST(Steuerfall, KeepsEachHeaderEntryApart) {
    using Erkl = ZElKErklSteuerFall;
    // Pointers to base members convert to pointers to members of the derived class, so one array
    // can hold both kinds.
    std::pair<std::string (Erkl::*)() const, void (Erkl::*)(std::string const&)> const entries[]{
        {&Base::getTransferTicket, &Base::setTransferTicket},
        {&Base::getNutzdatenticket, &Base::setNutzdatenticket},
        {&Base::getNutzdatenHeaderVersion, &Base::setNutzdatenHeaderVersion},
        {&Base::getBundesland, &Base::setBundesland},
        {&Base::getVorgangVeranlagung, &Base::setVorgangVeranlagung},
        {&Base::getHerstellerId, &Base::setHerstellerId},
        {&Base::getHerstellerAngaben, &Base::setHerstellerAngaben},
        {&Base::getTestmerker, &Base::setTestmerker},
        {&Base::getVorsatzText, &Base::setVorsatzText},
        {&Erkl::getArtOrdnungsnummer, &Erkl::setArtOrdnungsnummer},
        {&Erkl::getSchluesselBescheidabholung, &Erkl::setSchluesselBescheidabholung},
        {&Erkl::getArtAdresseRueckuebermittlung, &Erkl::setArtAdresseRueckuebermittlung},
        {&Erkl::getEmailBescheidbenachrichtigung, &Erkl::setEmailBescheidbenachrichtigung},
        {&Erkl::getVanonummer, &Erkl::setVanonummer},
    };
    Erklaerung fall;
    // The defaults must be read before the loop below overwrites them.
    EXPECT_EQ(fall.getTestmerker(), "000000000");
    EXPECT_THAT(fall.getVanonummer(), testing::SizeIs(3));
    // Bound before the setter runs and compared after it, so the getter must return a reference to
    // the stored text and not a copy.
    auto const& version = fall.getDatensatzformatVersion();

    // Every entry gets its own index before any is read back. If entries 3 and 4 shared one place,
    // entry 3 would read "4".
    for (int i = 0; auto const& [get, set] : entries) (fall.*set)(std::to_string(i++));
    fall.setDatensatzformatVersion("0005");
    fall.setRueckuebermittlungBescheid("ja");
    fall.setDatenLieferant(lieferantMitKontakt());
    fall.setFinanzamtsnummer(1);
    fall.setVersandVorgang(2);
    fall.setDatensatzformat(3);
    fall.setVorsatzZahl(4);

    for (int i = 0; auto const& [get, set] : entries) EXPECT_EQ((fall.*get)(), std::to_string(i++));
    EXPECT_EQ(version, "0005");
    EXPECT_EQ(fall.getRueckuebermittlungBescheid(), "ja");
    EXPECT_EQ(texts(fall.getDatenLieferant()), texts(lieferantMitKontakt()));
    EXPECT_EQ(std::tuple(fall.getFinanzamtsnummer(), fall.getVersandVorgang(),
                         fall.getDatensatzformat(), fall.getVorsatzZahl()),
              std::tuple(1, 2, 3, 4));
}

TEST(Steuerfall, HandsOutCopiesOfItsDates) {
    for (auto const& [get, set] : {std::pair(&Base::getEmpfangsdatum, &Base::setEmpfangsdatum),
                                   std::pair(&Base::getVorsatzDatum, &Base::setVorsatzDatum)}) {
        Erklaerung erklaerung;
        Anmeldung anmeldung;
        // Its address serves as a mark that shows whether a failed getter touches the caller's
        // pointer.
        ZelkDate earlier;
        ZelkDate* datum = &earlier;
        // With no date set, an Anmeldung leaves the pointer alone, while an Erklaerung sets it to
        // null. Callers must go by the return value.
        EXPECT_FALSE((anmeldung.*get)(datum));
        EXPECT_EQ(datum, &earlier);
        EXPECT_FALSE((erklaerung.*get)(datum));
        EXPECT_EQ(datum, nullptr);

        (erklaerung.*set)({2011, 1, 1});
        (erklaerung.*set)({2012, 2, 29});
        // The first round deletes the date it got. The second can only succeed if the getter
        // handed out a copy and kept its own.
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE((erklaerung.*get)(datum));
            EXPECT_EQ(*std::unique_ptr<ZelkDate>(datum), ZelkDate(2012, 2, 29));
        }
    }
}

// Neither kind returns the "1" that was set: the Erklaerung answers with the library's product
// version, the Anmeldung with a fixed text.
TEST(Steuerfall, ProductVersionBelongsToTheKind) {
    Erklaerung erklaerung;
    Anmeldung anmeldung;
    erklaerung.setProduktVersion("1");
    anmeldung.setProduktVersion("1");
    EXPECT_EQ(erklaerung.getProduktVersion(), ZElKVersion::getProduktVersion().toString());
    EXPECT_EQ(anmeldung.getProduktVersion(), "17, 4, 6, 64001");
}

TEST(Steuerfall, AnswersFromAStoreThatFollowsItsIdentity) {
    test::TempHome const home;
    zelkbasis::FeldFormatZahl const betrag(12, "", 2, 2, 9, 'Y', 'N', 'N');
    test::FakePlugin plugin;
    bieteFelder(plugin, {{.name = "A", .vordruck = "V", .format = betrag, .maxUsb = 9}});
    // Must come before the cases get their identity, because that is when they need the plug-in's
    // field "A".
    plugin.installiere();
    SteuerFallId const id({}, plugin.ufa, plugin.vz);
    VordruckId const v("V");

    Erklaerung erklaerung(id);
    Anmeldung anmeldung;
    // Without an identity the Anmeldung does not accept the field; after `changeSteuerFallId` the
    // same put succeeds below.
    EXPECT_FALSE(anmeldung.put({2, "A", 3, 4}, ZelkNumber(5, 2), true));
    EXPECT_TRUE(anmeldung.changeSteuerFallId(id));

    for (Base* const fall : std::initializer_list<Base*>{&erklaerung, &anmeldung}) {
        EXPECT_EQ(fall->getUnterfallart(), plugin.ufa);
        // Three values of "A" are stored, at 2/3/4, 7/5/1 and 8/1/1. All counts and maxima below
        // follow from these positions.
        EXPECT_TRUE(fall->put({2, "A", 3, 4}, ZelkNumber(5, 2), true));
        EXPECT_TRUE(fall->put({7, "A", 5, 1}, "1", true));
        EXPECT_TRUE(fall->put({8, "A", 1, 1}, "1", true));
        // A false last argument forbids replacing a value that is already there.
        EXPECT_FALSE(fall->put({8, "A", 1, 1}, "2", false));

        bool gefunden = false;
        // ZelkNumber(5, 2) is the fraction 5/2, which the field's format writes with two decimals
        // as "2,50".
        EXPECT_EQ(fall->getWert(gefunden, 2, "A", 3, 4), "2,50");
        EXPECT_EQ(fall->getNumber(gefunden, 2, "A", 3, 4), ZelkNumber(5, 2));
        EXPECT_TRUE(fall->isNumberType("A"));
        EXPECT_TRUE(fall->existiertFeld(2, "A", 3, 4));
        EXPECT_TRUE(fall->existiertVordruck(2, v, 3));
        // The first key parts are 2, 7 and 8: the smallest is 2, the largest 8, and there are 3 of
        // them.
        EXPECT_THAT((std::vector{fall->getMinUSB("A"), fall->getMaxUSB("A"),
                                 fall->getAnzahlUSB("A"), fall->getAnzahlUSB()}),
                    ElementsAre(2, 8, 3, 3));
        // The form occurs three times in all but once under 2. Its highest number is 5 overall and
        // 3 under 2, where the highest line index is 4.
        EXPECT_THAT((std::vector{fall->getAnzahlVordrucke(v), fall->getAnzahlVordrucke(2, v),
                                 fall->getMaxLfNrVordruck(v), fall->getMaxLfNrVordruck(2, "A"),
                                 fall->getMaxZeilenIndex(2, "A", 3)}),
                    ElementsAre(3, 1, 5, 3, 4));
        // Positions are ordered by their first part before the others, so 7/5/1 follows 2/3/4.
        EXPECT_EQ(fall->getNaechstePosition("A", {2, 3, 4}), (FeldPosition{7, 5, 1}));
        EXPECT_EQ(fall->getFeldNamenIterator()->getFeldName(), "A");
        EXPECT_EQ(fall->getFeldWerteIterator()->getWert(), "2,50");

        fall->setIgnoriereKennzahl({2, "A", 3, 4}, true);
        // Only the Erklaerung remembers the mark; the Anmeldung still answers false.
        EXPECT_EQ(fall->ignoriereKennzahl({2, "A", 3, 4}), fall == &erklaerung);
    }
}

TEST(Erklaerung, FirstExtraTextOfAKeyStays) {
    Erklaerung fall;
    bool gefunden = false;
    // An empty extra text does not count as the first one, so a later put can still supply it.
    EXPECT_TRUE(fall.put({kAlle, "A", 1, 1}, "0", "", true));
    // The key is taken and replacing is forbidden, so neither the value nor its extra text is
    // kept.
    EXPECT_FALSE(fall.put({kAlle, "A", 1, 1}, "1", "refused", false));
    EXPECT_TRUE(fall.put({kAlle, "A", 1, 1}, "2", "first", true));
    // The value "3" replaces "2", but the extra text stays "first". The text was put under kAlle
    // and is found under 0, so both lead to the same entry.
    EXPECT_TRUE(fall.put({0, "A", 1, 1}, "3", "second", true));

    EXPECT_EQ(fall.getWert(gefunden, {kAlle, "A", 0, 0}), "3");
    EXPECT_EQ(fall.getZusatzText({0, "A", 1, 1}), "first");
    EXPECT_EQ(fall.getZusatzText({0, "A", 1, 2}), "");
    EXPECT_EQ(fall.getZusatzText({0, "A", 2, 1}), "");
}

TEST(Erklaerung, MarkingFieldsOfItsSubCaseRaiseTheFlags) {
    // The marking fields differ by sub-case: 77 shares two of them with 10 but has its own for the
    // signature. For 31 and 95 a field literally called UNKNOWN raises the third flag.
    struct {
        std::int32_t ufa;
        char const *signiert, *belege, *flag4;
    } const cases[]{
        {10, "0100013", "0100012", "0101800"},
        {31, "8000013", "8000012", "UNKNOWN"},
        {77, "6000021", "0100012", "0101800"},
        {95, "9650900", "9650901", "UNKNOWN"},
    };
    for (auto const& [ufa, signiert, belege, flag4] : cases) {
        SCOPED_TRACE(ufa);
        Erklaerung fall(idOf(Unterfallart(ufa)));
        auto const flags = [&fall] {
            return std::vector{fall.istSigniert(), fall.hatBelege(), fall.istFlag4Gesetzt()};
        };
        fall.put(key("other"), "X", true);
        // A number is refused for a marking field, and a refused put raises no flag.
        EXPECT_FALSE(fall.put(key(signiert), ZelkNumber(1, 1), true));
        EXPECT_EQ(fall.getFlags(), 0);

        fall.put(key(belege), "X", true);
        EXPECT_THAT(flags(), ElementsAre(false, true, false));
        // The put with an extra text has to raise flags too.
        fall.put(key(flag4), "X", "extra", true);
        EXPECT_THAT(flags(), ElementsAre(false, true, true));
        fall.put(key(signiert), "X", true);
        // All three flags together, 1 + 2 + 4.
        EXPECT_EQ(fall.getFlags(), 7);
    }
}

TEST(Erklaerung, NewIdentityRaisesOnlyTheFirstFlagAndClearsNone) {
    Erklaerung fall;
    fall.put(key("0100012"), "X", true);
    fall.put(key("0101800"), "X", true);
    // Without a sub-case no field is a marking field, so both puts went by unnoticed.
    EXPECT_EQ(fall.getFlags(), 0);

    fall.changeSteuerFallId(idOf(unterfallart::kESt));
    // The new identity checks the fields already stored, but only for receipts; the one for the
    // third flag is present too and is passed over.
    EXPECT_EQ(fall.getFlags(), Base::kFlagBelege);

    test::LogCapture const log;
    fall.changeSteuerFallId(idOf(unterfallart::kZMDO));
    fall.put(key("0100013"), "X", true);
    // ZMDO has no marking fields, so the new put raises nothing, and the flag from the earlier
    // identity is not taken back.
    EXPECT_EQ(fall.getFlags(), Base::kFlagBelege);
    EXPECT_THAT(log.lines("zelk.getDatenartTrailts"),
                ElementsAre("getDatenartTraits Keine Traits für UnterfallartZMDO gefunden!"));
}

TEST(Anmeldung, KeepsItsSupplierAsFieldValues) {
    Anmeldung fall;
    fall.setDatenLieferant({"", "", "", ""});
    // An empty name is stored as a field, an empty e-mail address is not.
    EXPECT_TRUE(fall.existiertFeld(key("DATENLIEFERANT_NAME")));
    EXPECT_FALSE(fall.existiertFeld(key("DATENLIEFERANT_EMAIL")));

    fall.setDatenLieferant(lieferantMitKontakt());
    std::vector<std::string> werte;
    for (std::string const name : {"NAME", "STRASSE", "PLZ", "ORT", "EMAIL", "TELEFON"}) {
        bool gefunden = false;
        werte.push_back(fall.getWert(gefunden, "DATENLIEFERANT_" + name, 1, 1));
    }
    EXPECT_EQ(werte, texts(lieferantMitKontakt()));

    // The empty name and postcode replace the old ones, whereas the empty e-mail and telephone
    // leave the earlier values in place.
    fall.setDatenLieferant({"", "Platz 2", "", ""});
    // The supplier is read back from the fields, so a direct put changes it as well.
    fall.put(key("DATENLIEFERANT_ORT"), "Dorf", true);
    EXPECT_THAT(texts(fall.getDatenLieferant()),
                ElementsAre("", "Platz 2", "", "Dorf", "a@example.org", "0123"));
}

TEST(Anmeldung, TracesItsLifePutsAndTextReads) {
    test::LogCapture const log;
    std::ostringstream self;
    {
        Anmeldung fall;
        // The log lines contain the object's address, so the expected text is built while the
        // object exists.
        self << "ZelkAnmeldeSteuerfallImpl, this = 0x" << &fall;
        bool gefunden = false;
        fall.put(key("A"), "1", true);
        fall.getWert(gefunden, "A", 1, 1);
        // Reading a number leaves no trace, and neither does `getAnmeldungsZahl`.
        fall.getNumber(gefunden, "A", 1, 1);
        EXPECT_EQ(fall.getAnmeldungsZahl(), -1);
    }
    // Compared after the inner block has ended, so that the destructor's two lines are included.
    EXPECT_THAT(
        log.lines("zelk.data.anmst.impl.ZelkAnmeldeSteuerfallImpl"),
        ElementsAre("enter ctor " + self.str(), "leave ctor " + self.str(),
                    "enter ZelkAnmeldeSteuerfallImpl::put", "leave ZelkAnmeldeSteuerfallImpl::put",
                    "enter ZelkAnmeldeSteuerfallImpl::getWert",
                    "leave ZelkAnmeldeSteuerfallImpl::getWert", "enter dtor ~" + self.str(),
                    "leave dtor ~" + self.str()));
}

}  // namespace
}  // namespace zelk::data
