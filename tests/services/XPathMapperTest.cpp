#include <gmock/gmock.h>

#include <zelk/common/XPathMapper.h>
#include <zelk/util/Latin9.h>

namespace zelk::common {
namespace {

auto Refused(std::string const& text, std::string const& wert) {
    return testing::ThrowsMessage<InvalidXPathSyntaxException>(
        testing::StrEq(text + " (Wert: " + wert + ")"));
}

struct XPathMapperTest : testing::Test {
    XPathMapperTest() {
        mapper.addMapping("/a[1]/b[$#LfdNr$]/c[$#Zeile$]/@d", "F1");
        mapper.addMapping("/a[$#Zeile$]/b[*]/e[$#LfdNr$]", "F2");
        mapper.addMapping("/a[1]/b[1]", "F3");
    }

    XPathMapper mapper;
    FeldSchluessel const untouched{9, "X", 9, 9};
    FeldSchluessel key = untouched;
};

TEST_F(XPathMapperTest, KeysBecomeExpressions) {
    std::pair<FeldSchluessel, char const*> const cases[]{
        {{5, "F1", 3, 2}, "/a[1]/b[3]/c[2]/@d"},
        {{0, "F1", 0, 0}, "/a[1]/b[1]/c[1]/@d"},
        {{0, "F2", 12, 34}, "/a[34]/b[*]/e[12]"},
        {{0, "F3", 1, 0}, "/a[1]/b[1]"},
        {{0, "F4", 7, 7}, ""},
    };
    for (auto const& [schluessel, xpath] : cases) EXPECT_EQ(mapper.getXPath(schluessel), xpath);
}

TEST_F(XPathMapperTest, ANumberAboveOneNeedsItsPlaceholder) {
    EXPECT_THAT(([&] {
                    return mapper.getXPath({0, "F3", 2, 5});
                }),
                Refused("Fuer das XPath template '/a[1]/b[1]' wurde kein Platzhalter fuer laufende "
                        "Nummer definiert aber der uebergebene Feldschluessel verwendet eine "
                        "laufende Nummer <> 1 (2).",
                        "/a[1]/b[1]"));
    EXPECT_THAT(([&] {
                    return mapper.getXPath({0, "F3", 1, kAlle});
                }),
                Refused("Fuer das XPath template '/a[1]/b[1]' wurde kein Platzhalter fuer Zeile "
                        "definiert aber der uebergebene Feldschluessel verwendet eine Zeile <> 1 "
                        "(4294967295).",
                        "/a[1]/b[1]"));
}

TEST_F(XPathMapperTest, ExpressionsBecomeKeys) {
    for (char const* unknown : {"/a[1]/b[3]/c[2]/@e", "/a[1]/b[3]/c[2]", "/a[1]", ""}) {
        EXPECT_FALSE(mapper.getFeldSchluessel(unknown, key)) << unknown;
        EXPECT_EQ(key, untouched);
    }
    std::pair<char const*, char const*> const cases[]{
        {"/a[7]/b[3]/c[2]/@d", "F1/3.2"},
        {"/a[2147483647]/b[5]/e[007]", "F2/7.2147483647"},
        {"/a[2]/b[4]", "F3/1.1"},
    };
    for (auto const& [xpath, schluessel] : cases) {
        EXPECT_TRUE(mapper.getFeldSchluessel(xpath, key)) << xpath;
        EXPECT_EQ(key.toString(), schluessel);
    }
}

TEST_F(XPathMapperTest, RefusesMalformedOverlongAndOverflowingExpressions) {
    std::string overlong;
    while (overlong.size() < 300'000) overlong += "/a[1]";
    for (std::string const xpath :
         {"/a", "/a[1", "a[1]", "/a[*]", "/a[1]\n", "/a[1]/@d/b[1]", "/a[1]/b[4294967297]/c[1]/@d",
          "/a[1]/b[1]/c[2147483648]/@d", overlong.c_str()}) {
        EXPECT_THAT([&] { mapper.getFeldSchluessel(xpath, key); },
                    Refused("Ungueltiger Wert fuer XPath Ausdruck", xpath));
        EXPECT_EQ(key, untouched);
    }
    EXPECT_FALSE(mapper.getFeldSchluessel(overlong.substr(0, 8190), key));
}

TEST_F(XPathMapperTest, ARefusedMappingLeavesNoTrace) {
    struct {
        char const* xpathTemplate;
        char const* feldname;
        char const* text;
    } const cases[]{
        {"/x[2]", "F 4", "Ungueltiger Wert fuer XPath Template"},
        {"/x[$#Zeile$]/y[$#Zeile$]", "F4",
         "Schlüsselwort  $#Zeile$ mehrfach in XPath Template vorhanden."_latin9},
        {"/a[$#LfdNr$]/b[1]", "F4", "Ein Eintrag mit dem Schluessel '/a/b' existiert bereits."},
        {"/a[*]/b[1]", "F1", "Ein Eintrag mit dem Schluessel '/a/b' existiert bereits."},
        {"/x[1]", "F1", "Fuer das Feld 'F1' wurde bereits ein XPath-template uebergeben."},
    };
    for (auto const& c : cases) {
        EXPECT_THAT([&] { mapper.addMapping(c.xpathTemplate, c.feldname); },
                    Refused(c.text, c.xpathTemplate));
    }
    EXPECT_THAT([&] { mapper.addMapping("/x[1]", "F.4"); },
                Refused("Ungueltiger Wert fuer Feldname", "F.4"));
    EXPECT_NO_THROW(mapper.addMapping("/x[1]", "F4"));
}

TEST_F(XPathMapperTest, TheSingleStepsStayInsideAnyText) {
    EXPECT_EQ(mapper.makeKey("a]b[c[d]e]f[g"), "a]be]f");
    EXPECT_EQ(mapper.getIndex("$#Zeile$/a", "$#Zeile$"), -1);
    for (auto const schritt : {-1, 1, 2, INT32_MAX}) {
        EXPECT_EQ(mapper.extractRepetition("/a[4]/@b", schritt), -1);
    }
}

}  // namespace
}  // namespace zelk::common
