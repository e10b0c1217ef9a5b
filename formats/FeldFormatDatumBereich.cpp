/*
 * Checks a range of dates or years against one of three fixed formats. The value is split at the
 * sign in its middle; for dates, each half goes through FeldFormatValidatorDatum, whose codes are
 * marked as belonging to the beginning or the end, and then the order of the two is compared.
 * Ranges of years have rules of their own, which depend on the tax period.
 */
#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

#include <zelk/util/Text.h>
#include <zelk/zelkbasis/FeldFormatDatum.h>
#include <zelk/zelkbasis/FeldFormatDatumBereich.h>

#include "formats/Pruefung.h"
#include "formats/datumsteile.h"

namespace zelk::zelkbasis {
namespace {

using zelkutil::string2Int;

constexpr std::string_view kTageOhneJahr = "TT.MM-TT.MM";
constexpr std::string_view kTageMitJahr = "TT.MM.JJJJ-TT.MM.JJJJ";
constexpr std::string_view kJahre = "JJJJ/JJJJ";
// Each format must consist of two equal halves around one sign, for pruefeFormat splits at half
// the length: 11 / 2 = 5 is the hyphen of the first, 9 / 2 = 4 the slash of the last.
constexpr std::array kFormate{kTageOhneJahr, kTageMitJahr, kJahre};

constexpr std::int32_t kFruehesterBeginn = 1960;

bool istJahreszahl(std::string_view text) {
    return beginntMitZiffern(text, 4) && text.size() == 4;
}

}  // namespace

FeldFormatDatumBereich::FeldFormatDatumBereich(std::string format, char formatkennzeichen)
    : FeldFormat(FeldFormatID_DatumBereich, formatkennzeichen), format_(std::move(format)) {}

FeldFormatValidator* FeldFormatDatumBereich::getValidator() const {
    // The format must outlive the validator, which reads it through this pointer.
    return new FeldFormatValidatorDatumBereich(this);
}

FeldFormat* FeldFormatDatumBereich::clone() const {
    return new FeldFormatDatumBereich(*this);
}

ValidierungsErgebnis FeldFormatValidatorDatumBereich::pruefeFormat(std::string const& wert,
                                                                   std::string const& jahr) {
    std::string_view const format =
        beginnePruefung<FeldFormatDatumBereich>(feldFormat(), "DatumBereich", LogName::Format)
            .getFormat();
    // The equal length is what lets the value be split and indexed by positions of the format
    // below.
    if (std::ranges::count(kFormate, format) == 0 || wert.size() != format.size()) {
        melde(problem::kDatumsformatFalsch);
        kBasisLog.report("FeldFormatValidatorDatumBereich", "falsched Format: {}", format);
        return ergebnis();
    }

    auto const mitte = format.size() / 2;
    auto const beginn = wert.substr(0, mitte);
    auto const ende = wert.substr(mitte + 1);
    // Both halves look alike, so the first half of the format serves to cut the parts out of
    // either date.
    auto const haelfte = format.substr(0, mitte);
    auto const tag = [haelfte](auto const& datum) { return teil(datum, haelfte, 'T'); };
    auto const monat = [haelfte](auto const& datum) { return teil(datum, haelfte, 'M'); };
    auto const jahrVon = [haelfte](auto const& datum) { return teil(datum, haelfte, 'J'); };

    // Compares the middle sign alone; the points within the halves are left to the date check.
    if (wert[mitte] != format[mitte]) {
        melde(problem::kDatumsformatFalsch);
    } else if (format == kJahre) {
        istJJJJBereichGueltig(beginn, ende, jahr);
    } else if (format == kTageOhneJahr) {
        // The added point makes "01.03" fit the date format "TT.MM.", which ends in one.
        pruefeEnden(FeldFormatDatum("TT.MM.", 'T'), beginn + '.', ende + '.', jahr);
        // Runs even if an end was faulty, so "01.13-01.02" is reported for its month 13 and for
        // its order.
        istTTMMBereichGueltig(tag(beginn), monat(beginn), tag(ende), monat(ende));
    } else {
        pruefeEnden(FeldFormatDatum("TT.MM.JJJJ", 'D'), beginn, ende, jahr);
        istTTMMJJJJBereichGueltig(tag(beginn), monat(beginn), jahrVon(beginn), tag(ende),
                                  monat(ende), jahrVon(ende));
    }
    return ergebnis();
}

void FeldFormatValidatorDatumBereich::pruefeEnden(FeldFormat const& format,
                                                  std::string const& beginn,
                                                  std::string const& ende,
                                                  std::string const& jahr) {
    // Each end gets a new validator, so that the faults of the beginning do not turn up again
    // among those of the end. The validators point to the caller's format, which lives until this
    // call returns.
    for (auto const code : FeldFormatValidatorDatum(&format).pruefeFormat(beginn, jahr)) {
        melde(problem::imBeginn(code));
    }
    for (auto const code : FeldFormatValidatorDatum(&format).pruefeFormat(ende, jahr)) {
        melde(problem::imEnde(code));
    }
}

void FeldFormatValidatorDatumBereich::istTTMMBereichGueltig(std::string const& tag1,
                                                            std::string const& monat1,
                                                            std::string const& tag2,
                                                            std::string const& monat2) {
    // The year is the same on both sides and so does not affect the comparison. A range across the
    // turn of the year, such as "20.12-05.01", therefore counts as ending before it begins.
    // Whether 29.02. exists was judged in pruefeEnden by the tax period.
    std::string const selbesJahr = "1999";
    istTTMMJJJJBereichGueltig(tag1, monat1, selbesJahr, tag2, monat2, selbesJahr);
}

void FeldFormatValidatorDatumBereich::istTTMMJJJJBereichGueltig(
    std::string const& tag1, std::string const& monat1, std::string const& jahr1,
    std::string const& tag2, std::string const& monat2, std::string const& jahr2) {
    // Tuples compare the year first, then the month, then the day, so 31.01.2023 lies before
    // 01.02.2023. A range of a single day is allowed.
    std::tuple const beginn(string2Int(jahr1), string2Int(monat1), string2Int(tag1));
    std::tuple const ende(string2Int(jahr2), string2Int(monat2), string2Int(tag2));
    if (ende < beginn) melde(problem::kEndeVorBeginn);
}

// Reports one fault at most, the first in the order of the tests: "1950/1960" is too long, not too
// early.
void FeldFormatValidatorDatumBereich::istJJJJBereichGueltig(std::string const& jahr1,
                                                            std::string const& jahr2,
                                                            std::string const& jahr) {
    if (!istJahreszahl(jahr1) || !istJahreszahl(jahr2)) {
        melde(problem::kDatumsformatFalsch);
        return;
    }
    auto const beginn = string2Int(jahr1);
    auto const ende = string2Int(jahr2);
    // The end may be the same year or the next: "2023/2024" passes, "2023/2025" does not.
    if (ende - beginn > 1) {
        melde(problem::kJahresbereichZuLang);
    } else if (beginn < kFruehesterBeginn) {
        melde(problem::kJahresbereichVor1960);
    } else if (ende - 1 > string2Int(jahr)) {
        // The end may be at most the year after the tax period: for 2023, "2024/2024" passes and
        // "2024/2025" does not.
        melde(problem::kJahresbereichNachFolgejahr);
    } else if (ende < beginn) {
        // A negative difference passes the test of the length, so "2023/2021" is caught here.
        melde(problem::kEndeVorBeginn);
    }
}

}  // namespace zelk::zelkbasis
