#include <algorithm>
#include <array>
#include <utility>

#include <zelk/data/AuswahllistenInformation.h>
#include <zelk/util/Latin9.h>
#include <zelk/util/Text.h>

namespace zelk::data {
namespace {

struct Grundform {
    std::string_view buchstaben;
    std::string_view ersatz;
};

// clang-format off
constexpr auto kGrundformen = std::to_array<Grundform>({
    {"äàáâãå"_latin9, "a"}, {"ÄÀÁÂÃÅ"_latin9, "A"},
    {"æ"_latin9, "ae"},     {"Æ"_latin9, "AE"},
    {"ç"_latin9, "c"},      {"Ç"_latin9, "C"},
    {"èéêë"_latin9, "e"},   {"ÈÉÊË"_latin9, "E"},
    {"ìíîï"_latin9, "i"},   {"ÌÍÎÏ"_latin9, "I"},
    {"ñ"_latin9, "n"},      {"Ñ"_latin9, "N"},
    {"öòóôõø"_latin9, "o"}, {"ÖÒÓÔÕØ"_latin9, "O"},
    {"œ"_latin9, "oe"},     {"Œ"_latin9, "OE"},
    {"š"_latin9, "s"},      {"Š"_latin9, "S"},
    {"ß"_latin9, "ss"},
    {"üùúû"_latin9, "u"},   {"ÜÙÚÛ"_latin9, "U"},
    {"ýÿ"_latin9, "y"},     {"ÝŸ"_latin9, "Y"},
    {"ž"_latin9, "z"},      {"Ž"_latin9, "Z"},
});
// clang-format on

/// What stands for a letter in the order, or the empty text when it stands for itself.
std::string_view ersatzFuer(char c) {
    if (zelkutil::isAlnum(c)) return {};
    auto const* const grundform = std::ranges::find_if(kGrundformen, [c](Grundform const& zeile) {
        return zeile.buchstaben.find(c) != std::string_view::npos;
    });
    return grundform != kGrundformen.end() ? grundform->ersatz : "";
}

std::string inGrundformen(std::string_view text) {
    std::string ergebnis;
    for (char const c : text) {
        auto const ersatz = ersatzFuer(c);
        ergebnis += ersatz.empty() ? std::string_view(&c, 1) : ersatz;
    }
    return ergebnis;
}

}  // namespace

bool GermanLexOrderCompare::operator()(std::string_view a, std::string_view b) const {
    std::string const grundA = inGrundformen(a);
    std::string const grundB = inGrundformen(b);
    if (int const order = zelkutil::compareIgnoreCase(grundA, grundB); order != 0) return order < 0;
    if (grundA != grundB) return grundA > grundB;  // lower case has the greater bytes
    return a < b;
}

AuswahllistenInformation::~AuswahllistenInformation() = default;

}  // namespace zelk::data

namespace zelk::AuswahllistenHelper {

std::string getAuswahllistenInfoAsPsl(std::list<data::AuswahllistenInformation> const& listen) {
    std::string text;
    for (auto const& liste : listen) {
        text += liste.feldName;
        char trenner = ':';
        for (auto const& wert : liste.enumerationSet) {
            text.append(1, std::exchange(trenner, '|')).append(wert);
        }
        text += ';';
    }
    return zelkutil::removeRight(text, 1);
}

}  // namespace zelk::AuswahllistenHelper
