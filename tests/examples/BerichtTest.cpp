#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "examples/pruefe/Bericht.h"
#include "tests/support/CaseBuilder.h"
#include "tests/support/Sandbox.h"

namespace pruefe {
namespace {

using namespace zelk;

/// Two cases: one whose ticket holds a "|", and one without a ticket, named by its tax number,
/// whose value quotes a file with a "|" in its name.
class Bericht : public testing::Test {
protected:
    Bericht() {
        test::CaseBuilder strich;
        strich->setNutzdatenticket("B|C");
        test::CaseBuilder ohneTicket;
        ohneTicket.put({1, "9900202", 1, 1}, "0", "a|b.fall:37");
        faelle.push_back(strich.release());
        faelle.push_back(ohneTicket.release());
    }

    // The process reads the plug-in folder once, when a case is first made, and the other tests
    // here want the example's.
    test::ScopedSetting const home{zelkutil::Einstellung::HomeDir, BUILD_HOME};
    data::SteuerfallListe faelle;
    std::vector<std::string> const dateien{"a|b.fall"};
};

TEST_F(Bericht, ReadsTheFindingsWhateverTheirTextsHold) {
    std::string const nummer = test::CaseBuilder::kSteuernummer;
    Befund const strich{"B|C", "Kopf", "000000", "00", "00000", "Regel", "10170", "Text", ""};
    Befund const wert{nummer, "9900202", "000001",      "01",         "00001",
                      "1",    "10003",   "Kein Wert|.", "a|b.fall:37"};
    struct Fall {
        std::string bericht;
        std::vector<Befund> befunde;
    };
    auto const unlesbar = [](std::string const& bericht) {
        Befund befund;
        befund.text = bericht;
        return befund;
    };
    Fall const cases[]{
        {"", {}},
        {"TA1234567890", {}},
        {"B|C|Kopf|000000|00|00000||Regel|10170|Text", {strich}},
        {nummer + "|9900202|000001|01|00001|a|b.fall:37|1|10003|Kein Wert|.", {wert}},
        {"B|C|Kopf|000000|00|00000||Regel|10170|Text|" + nummer +
             "|9900202|000001|01|00001|a|b.fall:37|1|10003|Kein Wert|.",
         {strich, wert}},
        {"B|C|Kopf|000000|00|00000||Regel|kein Code|Text",
         {unlesbar("B|C|Kopf|000000|00|00000||Regel|kein Code|Text")}},
    };
    for (auto const& [bericht, befunde] : cases) {
        EXPECT_EQ(befundeAus(bericht, faelle, dateien), befunde) << bericht;
    }
}

}  // namespace
}  // namespace pruefe
