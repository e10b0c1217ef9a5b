/*
 * Builds a constant table of sample fields, one or more for each kind of format, and offers small
 * helpers for fuzzing with them. `felder` owns the table and `findeFeld` hands out pointers into
 * it, which stay valid because the table does not change once it is built. `positionOf` and
 * `pruefe` work without the table: one reduces a key to the position of its value, the other runs
 * a single format check.
 */
#include "fuzz/felder.h"

#include <algorithm>
#include <memory>

#include <zelk/zelkbasis/FeldFormatDatum.h>
#include <zelk/zelkbasis/FeldFormatDatumBereich.h>
#include <zelk/zelkbasis/FeldFormatEnumeration.h>
#include <zelk/zelkbasis/FeldFormatJa.h>
#include <zelk/zelkbasis/FeldFormatString.h>
#include <zelk/zelkbasis/FeldFormatVordefiniert.h>
#include <zelk/zelkbasis/FeldFormatZahl.h>

namespace zelk::fuzz {

using namespace zelkbasis;

std::vector<test::FakeFeld> const& felder() {
    constexpr auto kMinus = "MitVorzeichen";
    constexpr auto kPlus = "OhneVorzeichen";
    // Built on the first call and shared by later ones. The initializers must name the members in
    // the order in which FakeFeld declares them, and members left out keep their defaults. A new
    // entry needs a name of its own, since a search by name stops at the first hit.
    static std::vector<test::FakeFeld> const felder{
        {.name = "datum01", .format = FeldFormatDatum("TT.MM.JJJJ", 'D')},
        {.name = "datum02", .format = FeldFormatDatum("TT.MM.JJ", 'E')},
        {.name = "datum03", .format = FeldFormatDatum("TT.MM.", 'T')},
        {.name = "datum04", .format = FeldFormatDatum("MM.JJ", 'L')},
        {.name = "datum05", .format = FeldFormatDatum("MM", 'K')},
        {.name = "dauer01", .format = FeldFormatDatumBereich("TT.MM.JJJJ-TT.MM.JJJJ", 'Z')},
        {.name = "dauer02", .format = FeldFormatDatumBereich("TT.MM-TT.MM", 'B')},
        {.name = "dauer03", .format = FeldFormatDatumBereich("JJJJ/JJJJ", 'W')},
        {.name = "zahl001", .format = FeldFormatZahl(0, kMinus, 0, 0, 0, 'Y', 'N', 'N')},
        {.name = "zahl002", .format = FeldFormatZahl(0, kPlus, 0, 0, 0, 'N', 'N', 'G')},
        {.name = "zahl003", .format = FeldFormatZahl(0, kPlus, 2, 2, 0, 'Y', 'N', '%')},
        {.name = "zahl004", .format = FeldFormatZahl(0, kMinus, 0, 4, 0, 'N', 'N', 'V')},
        {.name = "zahl005",
         .format = FeldFormatZahl(0, kPlus, -1, -1, 0, 'Y', 'Y', 'F'),
         .fuehrendeNull = true},
        {.name = "zahl006", .format = FeldFormatZahl(0, kMinus, 3, 3, 0, 'Y', 'N', 'Q')},
        {.name = "geld001",
         .vordruck = "N",
         .format = FeldFormatGeldMitCent(0, kMinus, 2, 2, 0, 'Y', 'N', 'P'),
         .maxZeilen = 5,
         .maxLfNr = 2,
         .maxUsb = 3},
        {.name = "geld002",
         .vordruck = "KAP",
         .format = FeldFormatGeldOhneCent(0, kMinus, 0, 0, 0, 'N', 'N', 'M'),
         .maxZeilen = 2,
         .maxLfNr = 3},
        {.name = "wahl001", .format = FeldFormatJa("1", 'J')},
        {.name = "wahl002", .format = FeldFormatJaNein("1", "2", 'Y')},
        {.name = "wahl003", .format = FeldFormatEnumeration({"ev", "rk"}, 'C')},
        {.name = "text001", .format = FeldFormatString(0, "", 'C'), .maxLaenge = 25},
        {.name = "text002", .format = FeldFormatString(0, "X", 'X')},
        {.name = "text003", .format = FeldFormatString(0, "[0-9]+", 'O')},
        {.name = "text004", .format = FeldFormatString(0, "(a|b)*", 'C')},
        {.name = "email01", .format = FeldFormatVordefiniert(0, "Email", 'C')},
        {.name = "kenn001", .format = FeldFormatVordefiniert(0, "IDNr", 'I')},
        {.name = "kenn002", .format = FeldFormatVordefiniert(0, "Steuernummer", 'A')},
        {.name = "kenn003", .format = FeldFormatVordefiniert(0, "IBAN", 'C')},
        {.name = "kenn004", .format = FeldFormatVordefiniert(0, "BIC", 'C')},
        {.name = "kenn005", .format = FeldFormatVordefiniert(0, "Bundesfinanzamtsnummer", 'C')},
        {.name = "kenn006", .format = FeldFormatVordefiniert(0, "DATUM_MMJJ", 'L')},
        {.name = "kenn007", .format = FeldFormatVordefiniert(0, "DATUM_TTMMJJ", 'E')},
        // The formal check excuses one problem of each of these two.
        {.name = "0700103", .format = FeldFormatDatum("TT.MM.JJJJ", 'D')},
        {.name = "0900101", .format = FeldFormatDatumBereich("TT.MM-TT.MM", 'B')},
    };
    return felder;
}

test::FakeFeld const* findeFeld(std::string const& name) {
    // The projection compares whole names, so "datum1" does not find "datum01".
    auto const feld = std::ranges::find(felder(), name, &test::FakeFeld::name);
    // The end iterator must not be dereferenced, so it is tested before `&*` turns the iterator
    // into a plain pointer.
    return feld != felder().end() ? &*feld : nullptr;
}

FeldPosition positionOf(FeldSchluessel const& key) {
    // A key for all sub-areas lands in sub-area 0, while form and line count from 1, so a 0 there
    // becomes 1: kAlle, 0 and 3 give {0, 1, 3}. The braces fill FeldPosition by place, so the
    // order matters.
    return {key.USB == kAlle ? 0 : key.USB, std::max(key.LfNrVordruck, 1U),
            std::max(key.ZeilenIndex, 1U)};
}

ValidierungsErgebnis pruefe(FeldFormat const& format, std::string const& wert,
                            std::string const& jahr) {
    // The raw pointer from getValidator is owned here and deleted once the result is returned,
    // also when the check throws. A validator shared between calls would therefore be deleted too
    // early.
    return std::unique_ptr<FeldFormatValidator>(format.getValidator())->pruefeFormat(wert, jahr);
}

}  // namespace zelk::fuzz
