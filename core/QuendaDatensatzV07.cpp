/*
 * Lays out one record of fixed-width fields. Each subspan names a field's offset and width, and
 * schreibe fills that range before it copies the text in.
 */
#include <algorithm>
#include <span>

#include <zelk/QuendaDatensatzV07.h>
#include <zelk/konstanten.h>
#include <zelk/util/Text.h>

namespace {

// Shorter text is padded with the fill character. Longer text is cut at the field's width, and no
// terminator is added.
void schreibe(std::span<char> feld, std::string_view text, char fuellung = '\0') {
    std::ranges::fill(feld, fuellung);
    text.copy(feld.data(), feld.size());
}

}  // namespace

QuendaDatensatzV07::QuendaDatensatzV07(std::string_view unterfallart, std::string_view feld5,
                                       std::string_view feld82, std::string_view zdText,
                                       std::string_view feld256, std::string_view feld68,
                                       std::string_view feld76) {
    std::span const satz(daten);
    // This must come first, as it blanks the whole record; gaps such as bytes 9 to 44 keep these
    // spaces.
    schreibe(satz, "V0005", ' ');
    schreibe(satz.subspan<5, 4>(), feld5);
    schreibe(satz.subspan<45, 2>(), unterfallart);
    schreibe(satz.subspan<68, 8>(), feld68);
    schreibe(satz.subspan<76, 6>(), feld76);
    schreibe(satz.subspan<82, 5>(), feld82);
    if (unterfallart == zelk::unterfallart::kZD.text) {
        schreibe(satz.subspan<87, 169>(), zdText, ' ');
    }
    schreibe(satz.subspan<256, 9>(), zelk::zelkutil::formatLeft(feld256, 9, '0'));
}
