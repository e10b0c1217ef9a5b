#include <array>
#include <numeric>

#include <gmock/gmock.h>

#include <zelk/finanzamtslisten.h>
#include <zelk/steuernummern.h>
#include <zelk/util/Latin9.h>
#include <zelk/util/Text.h>
#include <zelk/zelkbasis/SteuernummerFormat.h>

#include "tests/support/LogCapture.h"

namespace zelk::zelkbasis {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using testing::StrEq;
using testing::ThrowsMessage;
using zelkutil::latin9ToUtf8;

struct Antwort {
    int code;
    std::string wert;
    std::string meldung;  ///< in UTF-8

    friend bool operator==(Antwort const&, Antwort const&) = default;
    friend std::ostream& operator<<(std::ostream& out, Antwort const& antwort) {
        return out << antwort.code << " \"" << antwort.wert << "\" \"" << antwort.meldung << '"';
    }
};

Antwort geprueft(char const* nummer) {
    std::array<char, ZELK_STEUERNUMMER_TEXT_GROESSE> ziffer{};
    std::array<char, ZELK_STEUERNUMMER_TEXT_GROESSE> info{};
    int const code = Pruefe_Steuernummer(nummer, ziffer.data(), info.data());
    EXPECT_EQ(Pruefe_Steuernummer_no_info(nummer), code);
    return {code, latin9ToUtf8(ziffer.data()), latin9ToUtf8(info.data())};
}

Antwort gebildet(char const* text, char const* land, char const* amt, std::size_t platz = 300) {
    char ergebnis[kSteuernummerGroesse] = "alt";
    std::string meldung(platz, ' ');
    int const code = Intern_MakeQuendaStnr(text, land, amt, ergebnis, meldung.data());
    return {code, ergebnis, latin9ToUtf8(meldung.c_str())};
}

std::string anzeige(char const* nummer) {
    char ergebnis[kSteuernummerGroesse] = "alt";
    Format_StNr(nummer, ergebnis);
    return ergebnis;
}

constexpr char const* kKeineUmstellung =
    "Keine Steuernummerumstellung bei Finanzamt mit dieser BUFA-Nr.";

/// One valid number for every Landesnummer, with its form on a notice.
constexpr std::pair<char const*, char const*> kJedesLand[]{
    {"1075031781532", "075/317/81532"}, {"1121031781533", "21/317/81533"},
    {"2132031781536", "32/317/81536"},  {"2251031781530", "51/317/81530"},
    {"2371031781534", "71/317/81534"},  {"2485031781539", "85 317 81539"},
    {"2647031781535", "047 317 81535"}, {"2746031781539", "46/317/81539"},
    {"2893031781538", "93317/81538"},   {"3065031781536", "065/317/81536"},
    {"3119031781539", "119/317/81539"}, {"3239031781537", "239/317/81537"},
    {"4087031781533", "087/317/81533"}, {"4171031781539", "171/317/81539"},
    {"5147031781537", "147/3178/1537"}, {"5224031781533", "224/3178/1533"},
    {"5359031781536", "359/3178/1536"}, {"5424031781539", "424/3178/1539"},
    {"5519031781534", "519/3178/1534"}, {"5624031781534", "624/3178/1534"},
    {"9181031781535", "181/317/81535"}, {"9259031781548", "259/317/81548"},
};

TEST(Steuernummer, EveryStateTakesExactlyOneCheckDigit) {
    for (auto const& [gueltig, bescheidform] : kJedesLand) {
        std::string nummer = gueltig;
        std::string const richtig = nummer.substr(12);
        for (char ziffer = '0'; ziffer <= '9'; ++ziffer) {
            nummer.back() = ziffer;
            int const code = nummer == gueltig ? ZELK_OK : ZELK_STEUERNUMMER_FALSCH;
            EXPECT_EQ(geprueft(nummer.c_str()), (Antwort{code, richtig, kKeineUmstellung}))
                << nummer;
        }
    }
}

TEST(Steuernummer, EveryStateGoesToItsNoticeFormAndBack) {
    for (auto const& [nummer, bescheidform] : kJedesLand) {
        Antwort const zurueck{ZELK_OK, nummer, ""};
        EXPECT_EQ(anzeige(nummer), bescheidform);
        EXPECT_EQ(gebildet(bescheidform, std::string(nummer, 2).c_str(), nullptr), zurueck);
        EXPECT_EQ(gebildet(bescheidform, "", std::string(nummer, 4).c_str()), zurueck);
    }
}

TEST(Steuernummer, TakesTheSpecialCasesOfTheMethods) {
    for (char const* nummer : {"1010012345670", "5101012345670", "1113012345673", "1119065012345",
                               "1119068012343", "1113020112347", "1118012345671"}) {
        EXPECT_EQ(geprueft(nummer).code, ZELK_OK) << nummer;
    }
    EXPECT_EQ(geprueft("2812034567890"),
              (Antwort{ZELK_STEUERNUMMER_FALSCH,
                       "Nicht berechenbar.  Ungueltige Steuernummer fuehrt zu mehrstelliger "
                       "Pruefziffer.",
                       kKeineUmstellung}));
}

TEST(Steuernummer, NamesTheFirstRuleThatIsBroken) {
    std::string const offen = "Noch nicht ermittelt. ";
    std::string const laenge = " Steuernummer ist nicht 13 Stellen lang !";
    std::pair<char const*, std::string> const faelle[]{
        {"12345", laenge},
        {"28010123456780", laenge},
        {"280111234567x", offen + "Steuernummer enthaelt nicht nur Ziffern !"},
        {"2800112345678", offen + " 5. Stelle der Steuernummer ist nicht 0 !"},
        {"2800000045678", offen + "Ungueltige Bundesfinanzamtsnummer!"},
        {"2801099812345", offen + "Ungültiger Bezirk 998!"},
        {"3046000012345", offen + "Ungültiger Bezirk 000!"},
        {"5101009991234", offen + "Ungültiger Bezirk 0999!"},
        {"3046009912345", offen + " Ungueltiger Bezirk (Bezirk < 100) !"},
        {"5101012340008",
         "In NRW muss die Kombination aus Unterscheidungsnummer und Prüfziffer immer größer als "
         "0009 sein."},
    };
    for (auto const& [nummer, grund] : faelle) {
        EXPECT_EQ(geprueft(nummer), (Antwort{ZELK_STEUERNUMMER_FALSCH, grund, grund})) << nummer;
    }
    EXPECT_EQ(geprueft(nullptr), (Antwort{ZELK_ARGUMENT_NULL, laenge, laenge}));
}

TEST(Bescheidform, ReadsShortFormsAndEverySeparator) {
    struct Fall {
        char const *text, *land, *amt, *nummer;
    };
    for (auto const& [text, land, amt, nummer] : {
             Fall{"181\\815_08155", "91", "9181", "9181081508155"},
             Fall{"815/08155", nullptr, "9181081508155", "9181081508155"},
             Fall{"11 815-08158", "26", nullptr, "2611081508158"},
             Fall{"21-815-8150", "11", nullptr, "1121081508150"},
             Fall{"815/8150", nullptr, "1121", "1121081508150"},
             Fall{"21/1/14", "11", nullptr, "1121000100014"},
         }) {
        EXPECT_EQ(gebildet(text, land, amt), (Antwort{ZELK_OK, nummer, ""})) << text;
    }
}

TEST(Bescheidform, ExplainsEveryRefusal) {
    struct Fall {
        char const *text, *land, *amt, *ergebnis, *meldungsteil;
    };
    constexpr char const* kBerlin = "in Berlin ist FF/BBB/UUUUP .$";
    constexpr char const* kBerlinerBezirk = "in Berlin ist FF/BBB/UUUUP . $";
    for (auto const& [text, land, amt, ergebnis, meldungsteil] : {
             Fall{nullptr, "28", "", "alt", "Die Steuernummer wurde nicht angegeben, daher kann"},
             Fall{"93815/08152", "", nullptr, "alt", "Weder Landesnummer noch"},
             Fall{"93815/08152", "99", "9999", "alt", "Unbekannte Landesnummer, daher"},
             Fall{"93815/08152", "280", "", "alt", "Unbekannte Landesnummer, daher"},
             Fall{"93815/08152", "028", "", "alt", "Unbekannte Landesnummer, daher"},
             Fall{"93815/08152", " 28", "", "alt", "Unbekannte Landesnummer, daher"},
             Fall{"93815/08152", "28", "9999", "alt", "falsch bzw. nicht in QUENDA, daher"},
             Fall{"93815/08152", "28", "2601", "alt", "passt nicht zur angegebenen Bundesfinanz"},
             Fall{"9381508152", "28", "", "alt", "in Baden-Württemberg ist FFBBB/UUUUP.$"},
             Fall{"111 815 08158", "26", "", "alt", "in Hessen ist 0FF BBB UUUUP.$"},
             Fall{"101/081/50816", "51", "", "alt", "in NRW ist FFF/BBBB/UUUP.$"},
             Fall{"060 815 08152", "24", "", "alt", "Schleswig-Holstein ist FFF BBB UUUUP.$"},
             Fall{"11.815.08152", "23", "", "alt", "Rheinland-Pfalz ist FF/BBB/UUUUP.$"},
             Fall{"", "41", "", "alt", "Thüringen ist FFF/BBB/UUUUP.$"},
             Fall{"815/0815x", "91", "", "alt", "Bayern ist FFF/BBB/UUUUP bzw. BBB/UUUUP .$"},
             Fall{"815/08155", "91", "", "alt", "benötigt, wenn das bayerische"},
             Fall{"815/8150", "11", "", "alt", "benötigt, wenn das alte berliner"},
             Fall{"8/1", "11", "", "alt", kBerlin},
             Fall{"21/815/1", "11", "", "alt", kBerlin},
             Fall{"121/815/08150", "11", "", "alt", kBerlin},
             Fall{"21//08150", "11", "", "alt", kBerlinerBezirk},
             Fall{"21/8150/8150", "11", "", "alt", kBerlinerBezirk},
             Fall{"046/123/45678", "31", "", "", "Die angegebene Landesnummer passt nicht"},
             Fall{"93815/08152", "28", "2801", "", "Die angegebene Bundesfinanzamtsnummer passt"},
             Fall{"046/123/45678", "30", "", "", "Steuernr: 3046012345678. Diese Steuernummer"},
         }) {
        auto const antwort = gebildet(text, land, amt);
        SCOPED_TRACE(zelkutil::orEmpty(text));
        EXPECT_EQ(antwort.code, ZELK_ALLGEMEINER_FEHLER);
        EXPECT_EQ(antwort.wert, ergebnis);
        EXPECT_THAT(antwort.meldung + '$', HasSubstr(meldungsteil));
    }
}

TEST(Bescheidform, RespectsTheCallersBuffers) {
    EXPECT_EQ(gebildet("93815/08152", "28", "", 299),
              (Antwort{ZELK_PUFFER_ZU_KLEIN, "alt", std::string(299, ' ')}));
    EXPECT_EQ(Intern_MakeQuendaStnr("93815/08152", "28", "", nullptr, nullptr),
              ZELK_PUFFER_ZU_KLEIN);
    std::string meldung(kSteuernummerMeldungPlatz, ' ');
    EXPECT_EQ(Intern_MakeQuendaStnr("93815/08152", "28", "", nullptr, meldung.data()), ZELK_OK);
    Format_StNr("2893081508152", nullptr);
}

TEST(Bescheidform, IsEmptyForWhatIsNoNumber) {
    for (char const* text : {"", "28", "289308150815", "10100815081", "9993081508152"}) {
        EXPECT_EQ(anzeige(text), "") << text;
    }
    EXPECT_EQ(anzeige(nullptr), "");
    EXPECT_EQ(anzeige("101008150815"), "10 815 0815");
    EXPECT_EQ(anzeige("101008150815 "), "10 815 0815");
}

TEST(SteuernummerFormat, DescribesALayout) {
    auto const beschreibung = [](SteuernummerFormat const& f) {
        return f.getPrefix() + std::to_string(f.getStellenFinanzamt()) + f.getTrennzeichen1() +
               std::to_string(f.getStellenBezirk()) + f.getTrennzeichen2() +
               std::to_string(f.getStellenUnterscheidungsnr()) + f.getTrennzeichen3() +
               std::to_string(f.getStellenPruefziffer()) + ": " + f.getBezeichnung();
    };
    EXPECT_EQ(beschreibung(SteuernummerFormat(28)), "43/41: 2er-Verfahren");
    EXPECT_EQ(beschreibung(SteuernummerFormat(26)), "04 3 41: 2er-Verfahren");
    EXPECT_EQ(beschreibung(SteuernummerFormat(51)), "4/4/31: 11er-Verfahren-NRW");
    EXPECT_EQ(beschreibung(SteuernummerFormat(27)), "4/3/41: modifiziertes 11er-Verfahren");
    EXPECT_EQ(beschreibung(SteuernummerFormat(11)), "4/3/41: 11er-Verfahren");

    EXPECT_THAT(SteuernummerFormat(28).getFaktoren(), IsEmpty());
    SteuernummerFormat const zweier(28, 0, 0);
    EXPECT_THAT(zweier.getFaktoren(), ElementsAre(0, 0, 512, 256, 0, 128, 64, 32, 16, 8, 4, 2));
    EXPECT_THAT(zweier.getSummanden(), ElementsAre(0, 0, 9, 8, 0, 7, 6, 5, 4, 3, 2, 1));
    EXPECT_THAT(SteuernummerFormat(23, 2311, 123).getSummanden(), IsEmpty());
}

TEST(SteuernummerFormat, ChoosesBerlinsWeightsByOfficeAndDistrict) {
    using Orte = std::initializer_list<std::pair<int, int>>;
    for (auto const& [amt, bezirk] :
         Orte{{1113, 200}, {1125, 694}, {1116, 30}, {1117, 15}, {1119, 640}, {1130, 300}}) {
        EXPECT_THAT(SteuernummerFormat(11, amt, bezirk).getFaktoren(),
                    ElementsAre(0, 0, 0, 0, 0, 7, 6, 5, 8, 4, 3, 2))
            << amt << '/' << bezirk;
    }
    for (auto const& [amt, bezirk] :
         Orte{{1113, 201}, {1125, 693}, {1116, 29}, {1118, 1}, {1119, 684}, {1131, 5}}) {
        EXPECT_THAT(SteuernummerFormat(11, amt, bezirk).getFaktoren(),
                    ElementsAre(0, 0, 2, 9, 0, 8, 7, 6, 5, 4, 3, 2))
            << amt << '/' << bezirk;
    }
}

TEST(SteuernummerFormat, RefusesTestPrefixesAndUnknownBerlinOffices) {
    for (int const land : {54, 56, 99}) {
        EXPECT_THAT([=] { SteuernummerFormat(land, 5400, 1); },
                    ThrowsMessage<std::runtime_error>(StrEq("Bundesland existiert nicht.")));
    }
    for (int const amt : {1115, 1140, 2801}) {
        EXPECT_THAT([=] { SteuernummerFormat(11, amt, 300); },
                    ThrowsMessage<std::runtime_error>(StrEq("Bufanummer existiert nicht.")));
    }
}

TEST(Neuaufnahmen, DependOnStateAndTaxType) {
    struct Fall {
        int land;
        char const* steuerart;
        int gesperrt;
    };
    for (auto const& [land, steuerart, gesperrt] :
         {Fall{2801, "50", 0}, Fall{27, "50", 1}, Fall{2701, "50", 1}, Fall{27, "10", 0},
          Fall{54, " 12x", 0}, Fall{11, "20", 0}, Fall{99, "77", 0}, Fall{99, "10", 1},
          Fall{28, "11", 1}, Fall{28, "4294967306", 1}, Fall{28, nullptr, 1}}) {
        EXPECT_EQ(NeuaufnahmenGesperrt(land, 0, steuerart), gesperrt)
            << land << ' ' << zelkutil::orEmpty(steuerart);
    }
}

TEST(Neuaufnahmen, AreOpenedByTheInstallationsCodeAlone) {
    using zelkutil::Einstellung;
    test::LogCapture const log;
    auto const gesperrt = [](char const* angabe, char const* code) {
        test::ScopedSetting const dumpOpen(Einstellung::DumpOpen, angabe);
        test::ScopedSetting const overrideCode(Einstellung::OverrideCode, code);
        return NeuaufnahmenGesperrt(27, 0, "50");
    };
    EXPECT_EQ(gesperrt("0x12345699", "0x12345678"), 0);
    EXPECT_EQ(gesperrt("0x12345078", "0x12345678"), 1);
    EXPECT_EQ(gesperrt("0x12", "0x12345678"), 1);
    EXPECT_EQ(gesperrt("0x12345678", ""), 1);
    EXPECT_EQ(gesperrt("", ""), 1);
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST(Finanzamtslisten, AreChosenByTheirKind) {
    auto const liste = [](char const* art) {
        std::string puffer(10'000, ' ');
        EXPECT_EQ(utiFinanzamtNo(art, puffer.data()), ZELK_OK) << art;
        return latin9ToUtf8(puffer.c_str());
    };
    EXPECT_THAT(liste("10"), StartsWith("1010|Finanzamt Saarlouis|1020|"));
    EXPECT_THAT(liste("L"), StartsWith("28|Baden-Württemberg|91|"));
    EXPECT_THAT(liste("L"), HasSubstr("|53|Nordrhein-Westfalen (53)|27|"));
    EXPECT_THAT(liste("T"), HasSubstr("|5400|Testfinanzamt Nordrhein-Westfalen -5400-|"));

    char puffer[] = "kurz";
    EXPECT_EQ(utiFinanzamtNo(nullptr, puffer), ZELK_ARGUMENT_NULL);
    EXPECT_EQ(utiFinanzamtNo("L", nullptr), ZELK_ARGUMENT_NULL);
    EXPECT_EQ(utiFinanzamtNo("abc", puffer), ZELK_LISTENART_UNGUELTIG);
    EXPECT_EQ(utiFinanzamtNo("54", puffer), ZELK_LISTE_UNBEKANNT);
    EXPECT_STREQ(puffer, "kurz");
    EXPECT_EQ(utiFinanzamtNo("10", puffer), ZELK_PUFFER_ZU_KLEIN);
}

}  // namespace
}  // namespace zelk::zelkbasis
