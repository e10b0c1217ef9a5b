/*
 * Tests the service that finds, lists and reads print templates in the printxml folder of a
 * temporary home. Listing looks at file names and the start of each file, naming derives a file
 * name from sub-case and period, and reading looks that name up and returns the whole content. The
 * three follow different rules: a file may be readable and still be missing from the list.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gmock/gmock.h>

#include <zelk/service/ZElKServiceFactory.h>

#include "tests/support/LogCapture.h"
#include "tests/support/Sandbox.h"

namespace zelk::service {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Names = std::vector<std::string>;

/// The digits of a year, of a year and a period code, or of a day.
Veranlagungszeitraum period(std::string_view text) {
    // The format is cut to the length of the text: "2011" is read as YYYY, "201106" as YYYYMM and
    // "20110630" as YYYYMMTT. Letters such as "xxxx" give a period that could not be parsed, which
    // some cases need.
    return Veranlagungszeitraum::ausText(text, std::string_view("YYYYMMTT").substr(0, text.size()));
}

struct PrintXMLService : testing::Test {
    // Fills the file with blanks up to size, or cuts a longer start. The default of 1024 bytes is
    // just enough to be listed: 2014_10.xml with 1023 bytes is left out below.
    void install(std::string const& name, std::string start = "", std::size_t size = 1024) const {
        start.resize(size, ' ');
        home.write("printxml/" + name, start);
    }

    static Names listed(Unterfallart const* ufa, Veranlagungszeitraum const* vz) {
        Names names;
        for (auto const& vorlage : getPrintXMLService()->getDruckVorlagen(ufa, vz)) {
            names.push_back(vorlage.getDateiname());
        }
        return names;
    }

    test::TempHome home;
};

TEST_F(PrintXMLService, ListsWhatNameAndHeaderTell) {
    install("2013_10.xml", "<a produktversion=\"1.0\"\n produktversion=\"2.3.4.5\"\n"
                           "dateiversion=\"6.7\" zk-label=\"L\" zk-branch=\"B\">");
    // After 1013 blanks the twelve characters of the label end at byte 1025, one past the first
    // 1024, so the label is expected to be empty although the file goes on to 2000 bytes.
    install("2011HJ1_58.xml", std::string(1013, ' ') + "zk-label=\"L\"", 2000);
    // The explicit length 13 keeps the leading zero byte in the string. The label behind it is not
    // found.
    install("2013_Bilanz_5_1.alt.xml", std::string("\0zk-label=\"L\"", 13));
    install("ZMDO.XML");
    install("zusatz.xml");
    install("2014_10.xml", "", 1023);
    install("2015_10.xml.bak");

    test::LogCapture const log("info");
    auto const vorlagen = getPrintXMLService()->getDruckVorlagen(nullptr, nullptr);

    std::string const gelesen = "ZElKPrintXMLServiceImpl: Vorlageninfomation gelesen: ";
    std::string const leer = " pv=0.0.0.0 fv=0.0.0.0 labelInfo= branchInfo=";
    // The entries come in the order of their file names, not in the order of installation. Files
    // without a readable period or sub-case are listed with those parts empty, and the name
    // Bilanz_5_1 ends at its first dot.
    EXPECT_THAT(
        log.lines(),
        ElementsAre(gelesen + "ufa=58 vz=2011" + leer,
                    gelesen + "ufa=10 vz=2013 pv=2.3.4.5 fv=6.7.0.0 labelInfo=L branchInfo=B",
                    gelesen + "ufa=Bilanz_5_1 vz=2013" + leer, gelesen + "ufa=ZMDO vz=" + leer,
                    gelesen + "ufa= vz=" + leer));
    ASSERT_EQ(vorlagen.size(), 5U);
    auto const& est = *std::next(vorlagen.begin());
    EXPECT_EQ(est.getPath(), home / "printxml");
    EXPECT_EQ(est.getProduktVersion(), ZElKVersion("2.3.4.5"));
    EXPECT_EQ(est.getDateiVersion(), ZElKVersion("6.7"));
    EXPECT_EQ(est.getLabelInfo() + est.getBranchInfo(), "LB");
    EXPECT_TRUE(vorlagen.back().getVeranlagungszeitraum().parseFehler);
}

TEST_F(PrintXMLService, NarrowsTheListToSubCaseAndPeriod) {
    for (char const* name : {"2011HJ1_58.xml", "2011_58.xml", "2012_58.xml", "2013_10.xml",
                             "abcd_10.xml", "kapestin_v2.xml", "KapEStIn_V3.xml", "zmdo.xml"}) {
        install(name);
    }
    // June 2011 picks the HJ1 template for 58, while July and the whole year pick 2011_58.xml. A
    // period that cannot be parsed does not narrow the list, and abcd_10.xml, whose own period is
    // unreadable, fits each period asked for 10.
    struct {
        char const* ufa;
        char const* vz;
        Names names;
    } const cases[]{
        {"58", "201106", {"2011HJ1_58.xml"}},
        {"58", "201107", {"2011_58.xml"}},
        {"58", "2011", {"2011_58.xml"}},
        {"58", "201241", {"2012_58.xml"}},
        {"58", "xxxx", {"2011HJ1_58.xml", "2011_58.xml", "2012_58.xml"}},
        {"KapEStInvStG", "2011", {"kapestin_v2.xml"}},
        {"KapEStInvStG", "2012", {"KapEStIn_V3.xml"}},
        {"10", "20130517", {"2013_10.xml", "abcd_10.xml"}},
        {"10", "201405", {"abcd_10.xml"}},
        {"ZMDO", "1999", {"zmdo.xml"}},
        {"20", "2013", {}},
    };
    for (auto const& c : cases) {
        Unterfallart const ufa(c.ufa);
        auto const vz = period(c.vz);
        EXPECT_EQ(listed(&ufa, &vz), c.names) << c.ufa << ' ' << c.vz;
    }

    Unterfallart const kapESt("KapEStInvStG");
    Veranlagungszeitraum const notSet;
    auto const march = period("201103");
    // Capitals sort before small letters, so V3 comes before v2 here.
    EXPECT_THAT(listed(&kapESt, nullptr), ElementsAre("KapEStIn_V3.xml", "kapestin_v2.xml"));
    // A period that was never set counts the same as no period at all.
    EXPECT_EQ(listed(&kapESt, &notSet), listed(&kapESt, nullptr));
    EXPECT_THAT(listed(nullptr, &march),
                ElementsAre("2011HJ1_58.xml", "abcd_10.xml", "kapestin_v2.xml", "zmdo.xml"));
}

TEST_F(PrintXMLService, NamesTheTemplate) {
    // No file is installed in this test, so the names come from sub-case and period alone. They
    // are mostly in small letters, HJ1 excepted, and a leading zero as in 058 is kept.
    struct {
        char const* ufa;
        char const* vz;
        char const* name;
    } const cases[]{
        {"10", "2013", "2013_10.xml"},
        {"zmdo", "2013", "zmdo.xml"},
        {"DUeUmmelden", "2013", "dueummelden.xml"},
        {"KapEStInvStG", "2011", "kapestin_v2.xml"},
        {"KapEStInvStG", "2012", "kapestin_v3.xml"},
        {"58", "20110630", "2011HJ1_58.xml"},
        {"058", "201142", "2011HJ1_058.xml"},
        {"58", "201143", "2011_58.xml"},
        {"58", "201109", "2011_58.xml"},
        {"58", "2011", "2011_58.xml"},
        {"58", "201203", "2012_58.xml"},
    };
    test::LogCapture const log("error");
    for (auto const& c : cases) {
        EXPECT_EQ(getPrintXMLService()->getPrintXMLName(Unterfallart(c.ufa), period(c.vz)), c.name);
    }
    // Just one error is logged over all eleven cases, and the name is still the expected one in
    // each.
    EXPECT_THAT(log.lines(),
                ElementsAre("ZElKPrintXMLService Unerwarteter Typ 0 von Veranlagungszeitraum"));
}

TEST_F(PrintXMLService, ReadsTheFolderAsItIsNow) {
    // The same service object is used throughout while files are added, so each call has to look
    // at the folder afresh.
    auto const& service = *getPrintXMLService();
    Unterfallart const ustva(58);
    std::string xml = "vorher";
    test::LogCapture log("error");

    EXPECT_FALSE(service.getPrintXML(ustva, period("201103"), xml));
    EXPECT_THAT(log.lines(),
                ElementsAre("ZElKPrintXMLService Suche Druckvorlage für Unterfallart: 58 "
                            "Veranlagungszeitraum: 201103",
                            HasSubstr(": 201103 Datei: " + home / "printxml/2011HJ1_58.xml" +
                                      " konnte nicht gefunden werden.")));

    std::string const content("a\0b", 3);
    // The file is stored with a small hj1, while the service looks for HJ1, so the lookup has to
    // ignore case. The zero byte inside the content shows that reading does not stop there.
    home.write("printxml/2011hj1_58.xml", content);
    // The link points to nothing: its name is found in the folder but it cannot be read, which
    // gives a different message from a missing file.
    std::filesystem::create_symlink("nirgends", home / "printxml/2012_58.xml");
    EXPECT_FALSE(service.getPrintXML(ustva, period("2012"), xml));
    EXPECT_THAT(log.lines().back(), HasSubstr("Printxml konnte nicht aus Datei  gelesen werden."));
    EXPECT_EQ(xml, "vorher");

    EXPECT_TRUE(service.getPrintXML(ustva, period("201103"), xml));
    EXPECT_EQ(xml, content);
    EXPECT_THAT(log.lines().back(), HasSubstr(": 201103 gefunden. (2011hj1_58.xml)"));
    // Neither entry is listed: one has only 3 bytes and the other leads nowhere.
    EXPECT_EQ(listed(nullptr, nullptr), Names{});
}

TEST_F(PrintXMLService, ReadsATemplateToItsEndOrNotAtAll) {
    // The file claims a tebibyte without occupying it. Reading it has to fail and leave xml
    // untouched, while listing still works because it needs only the start.
    auto const huge = home.writeSparse("printxml/2035_10.xml", R"(<vorlage produktversion="1.0">)",
                                       test::kTebibyte);
    // Files under /proc report a size of 0 although they have content, so the service has to read
    // to the end and not rely on the size. The direct read gives the text to compare with.
    std::filesystem::create_symlink("/proc/self/environ", home / "printxml/2036_10.xml");
    std::ifstream direct("/proc/self/environ", std::ios::binary);
    std::string const environment{std::istreambuf_iterator<char>(direct), {}};
    auto const& service = *getPrintXMLService();
    std::string xml = "vorher";
    test::LogCapture const log("error");

    EXPECT_FALSE(service.getPrintXML(Unterfallart(10), period("2035"), xml));
    EXPECT_EQ(xml, "vorher");
    EXPECT_EQ(
        log.lines().back(),
        "ZElKPrintXMLService Printxml konnte nicht aus Datei  gelesen werden. Datei:=" + huge);
    EXPECT_THAT(listed(nullptr, nullptr), testing::Contains("2035_10.xml"));

    EXPECT_TRUE(service.getPrintXML(Unterfallart(10), period("2036"), xml));
    EXPECT_EQ(xml, environment);
}

TEST_F(PrintXMLService, ASubCaseCannotLeadOutOfTheFolder) {
    // This creates the directory 2013_x, without which the path 2013_x/../../geheim.xml would not
    // resolve at all. With it, that path leads to the file in the home folder, and the service
    // still has to answer false.
    home.write("printxml/2013_x/datei", "");
    home.write("geheim.xml", "geheim");
    std::string xml;
    EXPECT_FALSE(
        getPrintXMLService()->getPrintXML(Unterfallart("x/../../geheim"), period("2013"), xml));
}

}  // namespace
}  // namespace zelk::service
