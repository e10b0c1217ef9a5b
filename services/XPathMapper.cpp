/*
 * Translates between XPath expressions with concrete indices, such as /a[3]/b[12]/@c, and field
 * keys made of a field name, a form number and a line number. addMapping checks each template and
 * enters it in two maps, one keyed by the path without its indices, the other by the field name.
 * getFeldSchluessel uses the first map and reads the numbers at the steps where the template has
 * placeholders; getXPath uses the second and writes the numbers into the placeholders. Lookups
 * find only what addMapping has entered before. Text that breaks the syntax ends in an
 * InvalidXPathSyntaxException.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include <fmt/core.h>

#include <zelk/common/XPathMapper.h>
#include <zelk/util/Latin9.h>
#include <zelk/util/Text.h>

#include "core/Pattern.h"
#include "platform/util/Immortal.h"

namespace zelk::common {
namespace {

// Stands for a missing placeholder or index. It cannot be 0, because steps are counted from 0.
constexpr std::int32_t kFehlt = -1;
constexpr auto npos = std::string_view::npos;

// Ties a placeholder to the member of FeldSchluessel that holds its number, so that one loop can
// serve them all. The text is a char const* because getIndex takes a std::string, to which a
// string_view does not convert implicitly.
struct Platzhalter {
    char const* text;
    std::string_view bedeutung;
    std::uint32_t FeldSchluessel::*nummer;
};

constexpr Platzhalter kLfdNr{"$#LfdNr$", "laufende Nummer", &FeldSchluessel::LfNrVordruck};
constexpr Platzhalter kZeile{"$#Zeile$", "Zeile", &FeldSchluessel::ZeilenIndex};
constexpr std::array kPlatzhalter{kLfdNr, kZeile};

struct Syntax {
    std::string_view label;
    Pattern pattern;
};

// Each step carries an index in brackets; only a closing attribute step has none. In a template
// the index is 1, * or a placeholder, in an expression it is a number.
struct Grammatik {
    Syntax xpathTemplate{
        "XPath Template",
        Pattern{R"((/[a-zA-Z\d_-]+\[(1|\*|\$#Zeile\$|\$#LfdNr\$)\])+(/@[a-zA-Z\d_-]+)?$)"}};
    Syntax ausdruck{"XPath Ausdruck", Pattern{R"((/[a-zA-Z\d_-]+\[\d+\])+(/@[a-zA-Z\d_-]+)?$)"}};
    Syntax feldname{"Feldname", Pattern{R"([a-zA-Z\d_-]+)"}};
};

Grammatik const& grammatik() {
    return zelkutil::immortal<Grammatik>();
}

template <typename... Args>
[[noreturn]] void verwirf(std::string const& wert, fmt::format_string<Args...> grund,
                          Args&&... args) {
    throw InvalidXPathSyntaxException(wert, fmt::format(grund, std::forward<Args>(args)...));
}

[[noreturn]] void verwirfAls(Syntax const& syntax, std::string const& wert) {
    verwirf(wert, "Ungueltiger Wert fuer {}", syntax.label);
}

/// The empty text passes as any syntax.
void pruefeXPathSyntax(std::string const& wert, Syntax const& syntax) {
    if (!wert.empty() && !syntax.pattern.matches(wert)) verwirfAls(syntax, wert);
    for (auto const& platzhalter : kPlatzhalter) {
        // The first and the last occurrence differ only when the placeholder appears more than
        // once. Without any occurrence both are npos and the text passes. getIndex relies on this,
        // as it looks at the first occurrence only.
        if (wert.find(platzhalter.text) != wert.rfind(platzhalter.text)) {
            verwirf(wert, "Schlüsselwort  {} mehrfach in {} vorhanden."_latin9, platzhalter.text,
                    syntax.label);
        }
    }
}

/// What follows the first occurrence of a character; nothing when there is none.
std::string_view hinter(char zeichen, std::string_view text) {
    auto const position = text.find(zeichen);
    return position == npos ? "" : text.substr(position + 1);
}

}  // namespace

void XPathMapper::addMapping(std::string const& xpathTemplate, std::string const& feldname) {
    pruefeXPathSyntax(xpathTemplate, grammatik().xpathTemplate);
    pruefeXPathSyntax(feldname, grammatik().feldname);

    // Templates that differ only in their indices share a key: /a[1]/b[*] and /a[*]/b[1] both give
    // /a/b, so the second one is rejected.
    auto const key = makeKey(xpathTemplate);
    if (infoByKey_.contains(key)) {
        verwirf(xpathTemplate, "Ein Eintrag mit dem Schluessel '{}' existiert bereits.", key);
    }
    if (templateByFeldname_.contains(feldname)) {
        verwirf(xpathTemplate, "Fuer das Feld '{}' wurde bereits ein XPath-template uebergeben.",
                feldname);
    }
    // Both maps are written only after all checks have passed, so a rejected mapping leaves
    // neither of them changed.
    infoByKey_.emplace(key, TemplateInfo{xpathTemplate, feldname});
    templateByFeldname_.emplace(feldname, xpathTemplate);
}

bool XPathMapper::getFeldSchluessel(std::string const& xpath, FeldSchluessel& schluessel) const {
    pruefeXPathSyntax(xpath, grammatik().ausdruck);

    auto const eintrag = infoByKey_.find(makeKey(xpath));
    // An unknown path is no error: the result is false and schluessel keeps its value. A malformed
    // path throws before it gets here.
    if (eintrag == infoByKey_.end()) return false;
    setzeFeldSchluessel(xpath, eintrag->second, schluessel);
    return true;
}

std::string XPathMapper::getXPath(FeldSchluessel const& schluessel) const {
    auto const eintrag = templateByFeldname_.find(schluessel.Feldkennung);
    if (eintrag == templateByFeldname_.end()) return {};

    auto const& xpathTemplate = eintrag->second;
    auto xpath = xpathTemplate;
    for (auto const& platzhalter : kPlatzhalter) {
        // A number of 0 counts as 1, so a key without numbers gives the first occurrence.
        auto const nummer = std::max(schluessel.*platzhalter.nummer, std::uint32_t{1});
        // A number above 1 that the template has no place for would get lost, and the result would
        // point to another field. The number 1 needs no placeholder.
        if (nummer > 1 && xpathTemplate.find(platzhalter.text) == npos) {
            verwirf(xpathTemplate,
                    "Fuer das XPath template '{0}' wurde kein Platzhalter fuer {1} definiert aber "
                    "der uebergebene Feldschluessel verwendet eine {1} <> 1 ({2}).",
                    xpathTemplate, platzhalter.bedeutung, nummer);
        }
        xpath = zelkutil::replacePattern(xpath, platzhalter.text, std::to_string(nummer));
    }
    return xpath;
}

std::string XPathMapper::makeKey(std::string const& xpath) const {
    std::string key;
    // Each round takes the text before the next bracket and goes on behind the closing one.
    // /a[3]/b[12]/@c adds /a, then /b, then /@c, which gives /a/b/@c. The last part has no
    // bracket, so hinter returns nothing and the loop ends.
    for (std::string_view rest = xpath; !rest.empty(); rest = hinter(']', hinter('[', rest))) {
        key += rest.substr(0, rest.find('['));
    }
    return key;
}

void XPathMapper::setzeFeldSchluessel(std::string const& xpath, TemplateInfo const& info,
                                      FeldSchluessel& schluessel) const {
    // The keys of path and template agree, so both have the same steps, and a step number found in
    // the template also holds for the path. Without a placeholder the number is 1, whatever index
    // the path has there.
    auto const nummerFuer = [&](Platzhalter const& platzhalter) {
        auto const schritt = getIndex(info.xpathTemplate, platzhalter.text);
        return static_cast<std::uint32_t>(schritt == kFehlt ? 1
                                                            : extractRepetition(xpath, schritt));
    };
    schluessel = FeldSchluessel(0, info.feldname, nummerFuer(kLfdNr), nummerFuer(kZeile));
}

std::int32_t XPathMapper::getIndex(std::string const& xpathTemplate,
                                   std::string const& platzhalter) const {
    auto const position = xpathTemplate.find(platzhalter);
    if (position == npos) return kFehlt;
    auto const davor = std::string_view(xpathTemplate).substr(0, position);
    // The slashes before the placeholder give the step, counted from 0. In
    // /a[$#LfdNr$]/b[$#Zeile$] two slashes precede $#Zeile$, so its step is 1.
    return static_cast<std::int32_t>(std::ranges::count(davor, '/')) - 1;
}

std::int32_t XPathMapper::extractRepetition(std::string const& xpath, std::int32_t schritt) const {
    if (schritt < 0) return kFehlt;
    // For /a[3]/b[12] and step 1 the rest is first a[3]/b[12], after one round b[12], and behind
    // the bracket 12], from which 12 is read.
    auto rest = hinter('/', xpath);
    for (; schritt > 0 && !rest.empty(); --schritt) rest = hinter('/', rest);
    rest = hinter('[', rest);
    if (rest.empty()) return kFehlt;

    std::int32_t nummer = 0;
    auto const gelesen = std::from_chars(rest.data(), rest.data() + rest.size(), nummer);
    // The syntax check allows any number of digits, but above 2147483647 the value does not fit
    // and the path is rejected.
    if (gelesen.ec == std::errc::result_out_of_range) {
        verwirfAls(grammatik().ausdruck, xpath);
    }
    return nummer;
}

}  // namespace zelk::common
