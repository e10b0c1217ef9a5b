/*
 * Checks decimal numbers written with a comma. Each check first reads the value into gelesen_
 * (sign, digit counts, commas, zero), which the later steps rely on, so that reading must come
 * first. A Zahlenregel then sets the permitted decimals and supplies the problem code: ordinary
 * number formats select theirs from the configured decimals, while the two money formats have
 * theirs fixed. Problems add up across the steps, so one value can yield several.
 */
#include <utility>

#include <zelk/util/Text.h>
#include <zelk/zelkbasis/FeldFormatZahl.h>

#include "formats/Pruefung.h"

namespace zelk::zelkbasis {
namespace detail {

/// What a class of formats asks of a number, and the problem of one that fails.
struct Zahlenregel {
    std::size_t minNachkommastellen;
    std::size_t maxNachkommastellen;
    /// Whether a forbidden zero fails the rule too, beside being a problem of its own.
    bool prueftNull;

    problem::Code allgemein;
    problem::Code ohneMinus;
    problem::Code ohneNull;
    problem::Code positiv;

    // The code tells what the format allows, not which condition failed. With minus allowed and
    // zero forbidden it is ohneNull, even if the value merely has too many decimals.
    [[nodiscard]] problem::Code code(bool minusErlaubt, bool nullErlaubt) const {
        if (nullErlaubt) return minusErlaubt ? allgemein : ohneMinus;
        return minusErlaubt ? ohneNull : positiv;
    }
};

}  // namespace detail

namespace {

using detail::Zahlenregel;

constexpr std::string_view kLogQuelle = "FeldFormatValidatorZahl";
// Only this exact text forbids a minus; any other mode allows it.
constexpr std::string_view kOhneVorzeichen = "OhneVorzeichen";

constexpr Zahlenregel kGanzzahl{
    .minNachkommastellen = 0,
    .maxNachkommastellen = 0,
    .prueftNull = true,
    .allgemein = problem::kGanzzahl,
    .ohneMinus = problem::kGanzzahlOhneMinus,
    .ohneNull = problem::kGanzzahlOhneNull,
    .positiv = problem::kGanzzahlPositiv,
};
constexpr Zahlenregel kZweiStellen{
    .minNachkommastellen = 2,
    .maxNachkommastellen = 2,
    .prueftNull = true,
    .allgemein = problem::kZweiStellen,
    .ohneMinus = problem::kZweiStellenOhneMinus,
    .ohneNull = problem::kZweiStellenOhneNull,
    .positiv = problem::kZweiStellenPositiv,
};
// A forbidden zero does not fail this rule, so the codes for formats without zero repeat those for
// formats with it.
constexpr Zahlenregel kBisVierStellen{
    .minNachkommastellen = 0,
    .maxNachkommastellen = 4,
    .prueftNull = false,
    .allgemein = problem::kBisVierStellen,
    .ohneMinus = problem::kBisVierStellenOhneMinus,
    .ohneNull = problem::kBisVierStellen,
    .positiv = problem::kBisVierStellenOhneMinus,
};

// The order decides: 2 decimals win whatever the upper bound is, so (2, 4) means exactly two. (-1,
// -1) and (0, 4) mean up to four. What remains is a whole number if the format says so, or else
// null, for a combination that has no rule.
Zahlenregel const* regelFuer(FeldFormatZahl const& format) {
    auto const stellen = format.getAnzahlNachkommastellen();
    auto const bis = format.getAnzahlNachkommastellenBis();
    if (stellen == 2) return &kZweiStellen;
    if ((stellen < 0 && bis < 0) || (stellen <= 0 && bis == 4)) return &kBisVierStellen;
    return format.isInteger() ? &kGanzzahl : nullptr;
}

}  // namespace

void FeldFormatValidatorZahl::interpretiereUndPruefeFeldWertString(FeldFormatZahl const& format,
                                                                   std::string const& wert) {
    // Below, the counters only rise and istNull is only cleared, so data left from an earlier
    // check would distort this one.
    resetFeldwerteDaten();
    // The value must not be empty here: at(0) would throw std::out_of_range. A minus counts as a
    // sign only in this first position; later it is a foreign character.
    gelesen_.minus = wert.at(0) == '-';
    bool fremdesZeichen = false;
    for (char const zeichen : std::string_view(wert).substr(gelesen_.minus ? 1 : 0)) {
        if (zelkutil::isDigit(zeichen)) {
            if (zeichen != '0') gelesen_.istNull = false;
            // Digits after any comma count as decimals. "-12,50" gives two before and two after,
            // and "1,2,3" gives one before and two after, plus the problem for several commas.
            ++(gelesen_.kommas == 0 ? gelesen_.vorkommastellen : gelesen_.nachkommastellen);
        } else if (zeichen == ',') {
            ++gelesen_.kommas;
        } else {
            // The problem is reported for the first foreign character only, while the log gets
            // each of them.
            if (!std::exchange(fremdesZeichen, true)) melde(problem::kAllgemein);
            kBasisLog.report(kLogQuelle, "Ungueltiges Zeichen im String gefunden: {}", zeichen);
        }
    }
    if (gelesen_.kommas > 1) melde(problem::kMehrereKommas);
    if (gelesen_.istNull && !format.getNullErlaubt()) melde(problem::kNullNichtErlaubt);
}

// A false result makes the caller stop before the rule, so ",50" in a format with decimals is
// reported for its missing digit and not for its decimals too. Whole-number formats go on to their
// rule.
bool FeldFormatValidatorZahl::pruefeVorkommastelle(FeldFormatZahl const& format,
                                                   std::string_view logQuelle) {
    if (gelesen_.vorkommastellen > 0 || format.isInteger()) return true;
    melde(problem::kKeineVorkommastelle);
    kBasisLog.report(logQuelle, "Eine Kommazahl ohne Vorkommastellen ist nicht erlaubt.");
    return false;
}

void FeldFormatValidatorZahl::pruefeRegel(FeldFormatZahl const& format, Zahlenregel const& regel) {
    bool const minusErlaubt = format.getVorzeichenModus() != kOhneVorzeichen;
    bool const nullErlaubt = format.getNullErlaubt();
    // However many conditions fail, one code is added. A forbidden "0" under kGanzzahl thus ends
    // with two problems, kNullNichtErlaubt from the reading step and the code from here; under
    // kBisVierStellen it has just the first.
    if (gelesen_.nachkommastellen < regel.minNachkommastellen ||
        gelesen_.nachkommastellen > regel.maxNachkommastellen ||
        (gelesen_.minus && !minusErlaubt) ||
        (gelesen_.istNull && !nullErlaubt && regel.prueftNull)) {
        melde(regel.code(minusErlaubt, nullErlaubt));
    }
}

ValidierungsErgebnis FeldFormatValidatorZahl::pruefeFormat(std::string const& wert,
                                                           std::string const& /*jahr*/) {
    auto const& format = beginnePruefung<FeldFormatZahl>(feldFormat(), "Zahl");
    interpretiereUndPruefeFeldWertString(format, wert);
    if (!pruefeVorkommastelle(format, kLogQuelle)) return ergebnis();

    if (auto const* regel = regelFuer(format)) {
        pruefeRegel(format, *regel);
    } else {
        // The fault lies in the format's definition, so this problem arises whatever the number
        // is.
        melde(problem::kAllgemein);
        kBasisLog.report(kLogQuelle, "falsche Felddefinition-Kombination aufgetreten");
    }
    return ergebnis();
}

ValidierungsErgebnis FeldFormatValidatorGeldMitCent::pruefeFormat(std::string const& wert,
                                                                  std::string const& /*jahr*/) {
    auto const& format = beginnePruefung<FeldFormatGeldMitCent>(feldFormat(), "GeldMitCent");
    interpretiereUndPruefeFeldWertString(format, wert);
    if (pruefeVorkommastelle(format, "FeldFormatValidatorGeldMitCent")) {
        // The rule is fixed, so the decimals configured in the format do not select it: "12,5"
        // fails and "12,50" passes.
        pruefeRegel(format, kZweiStellen);
    }
    return ergebnis();
}

ValidierungsErgebnis FeldFormatValidatorGeldOhneCent::pruefeFormat(std::string const& wert,
                                                                   std::string const& /*jahr*/) {
    auto const& format = beginnePruefung<FeldFormatGeldOhneCent>(feldFormat(), "GeldOhneCent");
    interpretiereUndPruefeFeldWertString(format, wert);
    pruefeRegel(format, kGanzzahl);
    return ergebnis();
}

}  // namespace zelk::zelkbasis
