#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <zelk/FeldSchluessel.h>
#include <zelk/InvalidXPathSyntaxException.h>
#include <zelk/basis/export.h>

namespace zelk::common {

/// Translates between field keys and the XPath expressions of the same field occurrences.
///
/// Each field has one template: element steps with an index each, then at most one attribute step,
/// as in `/a[1]/b[$#LfdNr$]/c[$#Zeile$]/@d`. An index is "1", "*" or, at most once each, the
/// placeholder for the running form number or for the line. An expression has numbers as indexes.
/// A text too long for the syntax check to decide within its bound of memory counts as malformed.
///
/// Any number of threads may query a mapper while none adds to it.
class ZELKBASIS_EXPORT XPathMapper {
public:
    struct TemplateInfo {
        std::string xpathTemplate;
        std::string feldname;
    };

    /// @throws InvalidXPathSyntaxException, and changes nothing, when a text is malformed, the
    /// field has a template, or another template differs from this one in its indexes alone.
    void addMapping(std::string const& xpathTemplate, std::string const& feldname);

    /// A number for which the template has no placeholder becomes 1, the sub-area 0.
    /// @return false, with the key untouched, when no template fits.
    /// @throws InvalidXPathSyntaxException when the expression is malformed.
    bool getFeldSchluessel(std::string const& xpath, FeldSchluessel& schluessel) const;

    /// A number that the key does not give counts as 1.
    /// @return the empty text when the field has no template.
    /// @throws InvalidXPathSyntaxException when a number above 1 has no placeholder.
    [[nodiscard]] std::string getXPath(FeldSchluessel const& schluessel) const;

    /// A template or an expression without its indexes and their brackets.
    [[nodiscard]] std::string makeKey(std::string const& xpath) const;

    /// Fills the key from an expression and the template that it fits.
    void setzeFeldSchluessel(std::string const& xpath, TemplateInfo const& info,
                             FeldSchluessel& schluessel) const;

    /// The step, counted from 0, that holds the placeholder; -1 when none does.
    [[nodiscard]] std::int32_t getIndex(std::string const& xpathTemplate,
                                        std::string const& platzhalter) const;

    /// The number in the brackets of a step; -1 when there is no such step.
    /// @throws InvalidXPathSyntaxException when the number does not fit the result.
    [[nodiscard]] std::int32_t extractRepetition(std::string const& xpath,
                                                 std::int32_t schritt) const;

private:
    std::map<std::string, TemplateInfo> infoByKey_;
    std::map<std::string, std::string> templateByFeldname_;
};

}  // namespace zelk::common
