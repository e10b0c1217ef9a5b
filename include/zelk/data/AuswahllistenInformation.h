#pragma once

#include <list>
#include <set>
#include <string>
#include <string_view>

#include <zelk/basis/export.h>

namespace zelk::data {

/// The order of a German dictionary: a letter with an umlaut or accent counts as its base letter
/// and the sharp s as "ss". Where that leaves a tie, lower case comes first and then the bytes
/// decide, so two different texts never count as the same.
struct ZELKBASIS_EXPORT GermanLexOrderCompare {
    [[nodiscard]] bool operator()(std::string_view a, std::string_view b) const;
};

/// The values that are allowed for one field.
class ZELKBASIS_EXPORT AuswahllistenInformation {
public:
    using Werte = std::set<std::string, GermanLexOrderCompare>;

    AuswahllistenInformation() = default;
    AuswahllistenInformation(AuswahllistenInformation const&) = default;
    AuswahllistenInformation(AuswahllistenInformation&&) = default;
    AuswahllistenInformation& operator=(AuswahllistenInformation const&) = default;
    AuswahllistenInformation& operator=(AuswahllistenInformation&&) = default;
    virtual ~AuswahllistenInformation();

    void setFeldName(std::string const& name) { feldName = name; }
    void setEnumerationSet(Werte const& werte) { enumerationSet = werte; }

    std::string feldName;
    Werte enumerationSet;
};

}  // namespace zelk::data

namespace zelk::AuswahllistenHelper {

/// All lists as one text, in which nothing is escaped: "Art:A|B;Leer;Typ:X".
[[nodiscard]] ZELKBASIS_EXPORT std::string getAuswahllistenInfoAsPsl(
    std::list<data::AuswahllistenInformation> const& listen);

}  // namespace zelk::AuswahllistenHelper
