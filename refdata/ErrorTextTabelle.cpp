/*
 * Finds the text of a check message by binary search in a table built into the program. Callers
 * get an owned copy with its escapes resolved, or a fallback text for an unknown code.
 */
#include "refdata/ErrorTextTabelle.h"

#include <algorithm>
#include <ostream>

#include <fmt/core.h>

#include <zelk/service/FehlertextDatenService.h>
#include <zelk/util/Text.h>

namespace zelk::zelkbasis::staticdata {
namespace {

constexpr FehlertextEintrag kFehlertexte[]{
#include "tables/fehlertexte.inc"
};

std::string unescaped(std::string_view text) {
    return zelkutil::replacePattern(zelkutil::replacePattern(text, "&quote;", "\""), "<br>", "\n");
}

}  // namespace

std::ostream& operator<<(std::ostream& stream, ErrorText const& meldung) {
    return stream << fmt::format("ErrorText:={{Code={}, Text={}, Is formaler Fehler={:d}\n",
                                 meldung.code, meldung.text, meldung.formal);
}

ErrorText ErrorTextTabelle::getErrorText(std::int32_t code) {
    auto const tabelle = getTabelle();
    // The search relies on ascending codes and yields the first row not below the code, so a gap
    // gives a neighbour; both tests below are needed.
    auto const eintrag = std::ranges::lower_bound(tabelle, code, {}, &FehlertextEintrag::code);
    if (eintrag == tabelle.end() || eintrag->code != code) {
        return {code, std::string(service::FehlertextDatenService::kKeinText), false};
    }
    return {code, unescaped(eintrag->text), eintrag->formal != 0};
}

std::span<FehlertextEintrag const> ErrorTextTabelle::getTabelle() {
    return kFehlertexte;
}

}  // namespace zelk::zelkbasis::staticdata
