/*
 * Checks a date, or a part of one, against one of five fixed formats and gathers a code for each
 * fault. The length and the points come first, then the parts are cut out by the letters of the
 * format and judged one by one. A year that the value lacks, wholly or in its century, comes from
 * the tax period, so that the length of February can be judged.
 */
#include <algorithm>
#include <array>
#include <utility>

#include <zelk/util/Text.h>
#include <zelk/zelkbasis/FeldFormatDatum.h>

#include "formats/Pruefung.h"
#include "formats/datumsteile.h"

namespace zelk::zelkbasis {
namespace {

using zelkutil::isNumeric;
using zelkutil::string2Int;

constexpr auto kFormate =
    std::to_array<std::string_view>({"MM", "MM.JJ", "TT.MM.", "TT.MM.JJ", "TT.MM.JJJJ"});
constexpr std::int32_t kFruehestesJahr = 1890;
constexpr std::string_view kFalschesFormat = "falsches Datumsformat";

// Looks at the points alone; whether digits stand in the other places is left to the checks of the
// parts.
bool hatPunkte(std::string_view wert, std::string_view format) {
    return std::ranges::equal(wert, format,
                              [](char ist, char soll) { return soll != '.' || ist == '.'; });
}

/// The year of a date, with what it lacks taken from the year of the tax period.
std::string ergaenze(std::string const& eigenesJahr, std::string const& jahr) {
    // For the tax period 2023, "TT.MM." gets "2023" and a year "24" becomes "2024". The century is
    // the period's, so "99" becomes "2099".
    if (eigenesJahr.empty()) return jahr;
    return eigenesJahr.size() == 2 ? jahr.substr(0, 2) + eigenesJahr : eigenesJahr;
}

// Needs a month from 1 to 12; at() throws for others.
std::int32_t tageImMonat(std::int32_t monat, bool schaltjahr) {
    constexpr std::array kTage{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return monat == 2 && schaltjahr ? 29 : kTage.at(static_cast<std::size_t>(monat - 1));
}

problem::Code problemBeiMonatMit(std::int32_t tage) {
    switch (tage) {
    case 28: return problem::kMonatHat28Tage;
    case 29: return problem::kMonatHat29Tage;
    // A month of 31 days does not get here, since istTagGueltig has already refused days above 31.
    default: return problem::kMonatHat30Tage;
    }
}

}  // namespace

FeldFormatDatum::FeldFormatDatum(std::string format, char formatkennzeichen)
    : FeldFormat(FeldFormatID_Datum, formatkennzeichen), format_(std::move(format)) {}

FeldFormatValidator* FeldFormatDatum::getValidator() const {
    // The validator reads the format through this pointer, so the format must outlive it.
    return new FeldFormatValidatorDatum(this);
}

FeldFormat* FeldFormatDatum::clone() const {
    return new FeldFormatDatum(*this);
}

ValidierungsErgebnis FeldFormatValidatorDatum::pruefeFormat(std::string const& wert,
                                                            std::string const& jahr) {
    std::string_view const format =
        beginnePruefung<FeldFormatDatum>(feldFormat(), "Datum", LogName::Format).getFormat();
    // A format that is not in the list gives the same code as a value of the wrong length.
    if (std::ranges::count(kFormate, format) == 0 || wert.size() != format.size()) {
        melde(problem::kDatumsformatFalsch);
        kBasisLog.report("FeldFormatValidatorDatum", "falsches Format: {}", format);
    } else if (!hatPunkte(wert, format)) {
        beanstandeFormat();
    } else {
        pruefeTeile(format, wert, jahr);
    }
    return ergebnis();
}

void FeldFormatValidatorDatum::pruefeTeile(std::string_view format, std::string const& wert,
                                           std::string const& jahr) {
    auto const monat = teil(wert, format, 'M');
    auto const eigenesJahr = teil(wert, format, 'J');
    // "MM" and "MM.JJ" have no day, so their parts are judged singly and the tax period plays no
    // part.
    if (!format.starts_with("TT")) {
        istMonatGueltig(monat);
        istJahrGueltig(eigenesJahr);
    } else {
        istTTMMJJJJGueltig(teil(wert, format, 'T'), monat, ergaenze(eigenesJahr, jahr));
    }
}

void FeldFormatValidatorDatum::istMonatGueltig(std::string const& monat) {
    if (monat.size() != 2) {
        beanstande(problem::kMonatNichtZweistellig, kFalschesFormat);
    } else if (!isNumeric(monat)) {
        beanstandeFormat();
    } else if (auto const zahl = string2Int(monat); zahl < 1 || zahl > 12) {
        beanstande(problem::kMonatFalsch, "Monat falsch");
    }
}

void FeldFormatValidatorDatum::istJahrGueltig(std::string const& jahr) {
    // Lets other lengths pass, such as the empty year of "MM"; a full date has had its length
    // checked before. The lower limit applies to four digits alone.
    if (jahr.size() != 2 && jahr.size() != 4) return;
    if (!isNumeric(jahr)) {
        beanstandeFormat();
    } else if (jahr.size() == 4 && string2Int(jahr) < kFruehestesJahr) {
        beanstande(problem::kJahrVor1890, "Jahr kleiner 1890");
    }
}

void FeldFormatValidatorDatum::istTagGueltig(std::string const& tag) {
    if (!beginntMitZiffern(tag, 2)) {
        beanstandeFormat();
    } else if (auto const zahl = string2Int(tag); zahl < 1 || zahl > 31) {
        beanstande(problem::kTagFalsch, "Tag falsch");
    }
}

void FeldFormatValidatorDatum::istTTMMJJJJGueltig(std::string const& tag, std::string const& monat,
                                                  std::string const& jahr) {
    // Also fails when the year of the tax period, from which the date was completed, is not itself
    // usable.
    if (jahr.size() != 4) {
        beanstandeFormat();
        return;
    }
    // All three checks run, so that one value can show several faults. The comparison with the
    // month's length follows only if none of them added one, as tageImMonat relies on a valid
    // month.
    auto const bisher = ergebnis().size();
    istJahrGueltig(jahr);
    istMonatGueltig(monat);
    istTagGueltig(tag);
    if (ergebnis().size() != bisher) return;

    auto const tage = tageImMonat(string2Int(monat), istSchaltjahr(jahr));
    // 29.02.2023 is beyond 28 days and 30.02.2024 beyond 29, each with a code of its own.
    if (string2Int(tag) > tage) {
        beanstande(problemBeiMonatMit(tage), fmt::format("Tag_{} falsch", tage));
    }
}

bool FeldFormatValidatorDatum::istSchaltjahr(std::string const& jahr) const {
    auto const zahl = string2Int(jahr);
    // 2000 is a leap year, 1900 is not.
    return zahl > 0 && zahl % 4 == 0 && (zahl % 100 != 0 || zahl % 400 == 0);
}

void FeldFormatValidatorDatum::beanstande(problem::Code code, std::string_view grund) {
    melde(code);
    kBasisLog.debug("FeldFormatValidatorDatum, {}", grund);
}

void FeldFormatValidatorDatum::beanstandeFormat() {
    beanstande(problem::kDatumsformatFalsch, kFalschesFormat);
}

}  // namespace zelk::zelkbasis
