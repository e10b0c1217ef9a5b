/*
 * Serves the tax offices from a sorted array built into the program, turning each raw row into a
 * Finanzamt. A single office is found by binary search, the full list by converting row after row.
 * The object holds no data, so all instances read the same rows.
 */
#include "refdata/FinanzamtTabelle.h"

#include <algorithm>
#include <iterator>

#include <zelk/util/Text.h>

#include "platform/util/Log.h"

using zelk::common::Finanzamt;

namespace {

constexpr zelk::logger::Log kLog{"zelkdata.zelk.master.data.impl.FinanzamtTabelle"};

constexpr FinanzamtDatensatz kFinanzaemter[]{
#include "tables/finanzaemter.inc"
};

}  // namespace

FinanzamtTabelle::FinanzamtTabelle() {
    auto const trace = kLog.constructor("FinanzamtTabelle()");
}

FinanzamtTabelle::~FinanzamtTabelle() {
    auto const trace = kLog.destructor("FinanzamtTabelle()");
}

Finanzamt FinanzamtTabelle::findByBufaNr(std::string const& nummer) const {
    auto const trace = kLog.method("findByBufaNr");
    auto const bufaNr = zelk::zelkutil::string2Int(nummer);
    auto const* satz =
        std::ranges::lower_bound(kFinanzaemter, bufaNr, {}, &FinanzamtDatensatz::bufaNr);
    // The search stops at the first row whose number is not smaller, so a missing number lands on
    // the next office or on the end. Both cases get a default record, which callers recognise by
    // leer.
    if (satz == std::end(kFinanzaemter) || satz->bufaNr != bufaNr) return {};
    return convertTypeToClass(*satz);
}

std::list<Finanzamt> FinanzamtTabelle::getAlleFinanzaemter() const {
    std::list<Finanzamt> finanzaemter;
    // Keeps the table's ascending order; the conversion logs its own trace for each row.
    std::ranges::transform(getDaten(), std::back_inserter(finanzaemter), convertTypeToClass);
    return finanzaemter;
}

Finanzamt FinanzamtTabelle::convertTypeToClass(FinanzamtDatensatz const& satz) {
    auto const trace = kLog.method("convertTypeToClass");
    // The number goes in through the constructor, the rest is copied field by field. A new column
    // in FinanzamtDatensatz reaches callers only when a line is added here.
    Finanzamt amt(satz.bufaNr);
    amt.name = satz.name;
    amt.namensZusatz = satz.namensZusatz;
    amt.strasse = satz.strasse;
    amt.plz = satz.plz;
    amt.ort = satz.ort;
    amt.telefon = satz.telefon;
    amt.telefax = satz.telefax;
    amt.plzGrosskunde = satz.plzGrosskunde;
    amt.plzPostfach = satz.plzPostfach;
    amt.postfach = satz.postfach;
    amt.blz1 = satz.blz1;
    amt.kontoNr1 = satz.kontoNr1;
    amt.bank1 = satz.bank1;
    amt.iban1 = satz.iban1;
    amt.bic1 = satz.bic1;
    amt.kontoBufaNr1 = satz.kontoBufaNr1;
    amt.blz2 = satz.blz2;
    amt.kontoNr2 = satz.kontoNr2;
    amt.bank2 = satz.bank2;
    amt.iban2 = satz.iban2;
    amt.bic2 = satz.bic2;
    amt.kontoBufaNr2 = satz.kontoBufaNr2;
    amt.oeffnungszeiten = satz.oeffnungszeiten;
    amt.email1 = satz.email1;
    amt.email2 = satz.email2;
    amt.internet1 = satz.internet1;
    amt.internet2 = satz.internet2;
    amt.zusatzInfo = satz.zusatzInfo;
    amt.bezugBufaNr = satz.bezugBufaNr;
    amt.bezugText = satz.bezugText;
    return amt;
}

std::span<FinanzamtDatensatz const> FinanzamtTabelle::getDaten() {
    return kFinanzaemter;
}
