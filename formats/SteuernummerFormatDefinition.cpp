#include "formats/SteuernummerFormatDefinition.h"

#include <zelk/util/Text.h>

namespace zelk::zelkbasis {
namespace {

using enum Pruefverfahren;

constexpr Gewichte kElferDreistellig{0, 5, 4, 3, 0, 2, 7, 6, 5, 4, 3, 2};
constexpr Gewichte kElferZweistellig{0, 0, 4, 3, 0, 2, 7, 6, 5, 4, 3, 2};
constexpr Gewichte kElferFallend{0, 0, 2, 9, 0, 8, 7, 6, 5, 4, 3, 2};
constexpr Gewichte kElferOhneFinanzamt{0, 0, 0, 0, 0, 7, 6, 5, 8, 4, 3, 2};
constexpr Gewichte kNrw{0, 3, 2, 1, 0, 7, 6, 5, 4, 3, 2, 1};
constexpr Gewichte kWechselnd{0, 0, 1, 2, 0, 1, 2, 1, 2, 1, 2, 1};
constexpr Gewichte kZweierpotenzen{0, 0, 512, 256, 0, 128, 64, 32, 16, 8, 4, 2};

constexpr SteuernummerFormatDefinition kSteuernummerFormatTabelle[]{
    {10, {"FFF/BBB/UUUUP"}, Elfer, &kElferDreistellig, 100},
    {11, {"FF/BBB/UUUUP"}, Elfer, nullptr},
    {21, {"FF/BBB/UUUUP"}, Zweier, &kZweierpotenzen},
    {22, {"FF/BBB/UUUUP"}, Elfer, &kElferZweistellig},
    {23, {"FF/BBB/UUUUP"}, Elfer, &kElferFallend},
    {24, {"FF BBB UUUUP"}, Elfer, &kElferZweistellig},
    {26, {"0FF BBB UUUUP"}, Zweier, &kZweierpotenzen},
    {27, {"FF/BBB/UUUUP"}, ElferModifiziert, &kWechselnd},
    {28, {"FFBBB/UUUUP"}, Zweier, &kZweierpotenzen},
    {30, {"FFF/BBB/UUUUP"}, Elfer, &kElferDreistellig, 100},
    {31, {"FFF/BBB/UUUUP"}, Elfer, &kElferDreistellig, 100},
    {32, {"FFF/BBB/UUUUP"}, Elfer, &kElferDreistellig, 100},
    {40, {"FFF/BBB/UUUUP"}, Elfer, &kElferDreistellig, 100},
    {41, {"FFF/BBB/UUUUP"}, Elfer, &kElferDreistellig, 100},
    {51, {"FFF/BBBB/UUUP"}, ElferNrw, &kNrw},
    {52, {"FFF/BBBB/UUUP"}, ElferNrw, &kNrw},
    {53, {"FFF/BBBB/UUUP"}, ElferNrw, &kNrw},
    {54, {"FFF/BBBB/UUUP"}, ElferNrw, &kNrw},
    {55, {"FFF/BBBB/UUUP"}, ElferNrw, &kNrw},
    {56, {"FFF/BBBB/UUUP"}, ElferNrw, &kNrw},
    {91, {"FFF/BBB/UUUUP"}, Elfer, &kElferDreistellig, 100},
    {92, {"FFF/BBB/UUUUP"}, Elfer, &kElferDreistellig, 100},
};

constexpr bool liegtIn(int wert, int von, int bis) {
    return wert >= von && wert <= bis;
}

/// Whether the office takes part in the check digit of a Berlin district.
bool berlinGewichtetFinanzamt(int bufaNummer, int bezirk) {
    if (bufaNummer == 1116 && liegtIn(bezirk, 1, 29)) return true;
    if (bufaNummer == 1119) return liegtIn(bezirk, 201, 639) || bezirk == 680 || bezirk == 684;
    if (liegtIn(bufaNummer, 1113, 1117) || liegtIn(bufaNummer, 1120, 1125) || bufaNummer == 1140) {
        return liegtIn(bezirk, 201, 693);
    }
    return bufaNummer == 1118 || bufaNummer >= 1131;
}

}  // namespace

Gewichte const& SteuernummerFormatDefinition::faktoren(int bufaNummer, int bezirk) const {
    if (gewichte != nullptr) return *gewichte;
    return berlinGewichtetFinanzamt(bufaNummer, bezirk) ? kElferFallend : kElferOhneFinanzamt;
}

SteuernummerFormatDefinition const* findeDefinition(int landesnummer) {
    auto const* definition = std::ranges::find(kSteuernummerFormatTabelle, landesnummer,
                                               &SteuernummerFormatDefinition::landesnummer);
    return definition != std::end(kSteuernummerFormatTabelle) ? definition : nullptr;
}

SteuernummerFormatDefinition const* findeDefinition(std::string_view nummer) {
    return findeDefinition(zelkutil::string2Int(nummer.substr(0, kStellenLandesnummer)));
}

}  // namespace zelk::zelkbasis
