/*
 * Decides how a field shows up in print: which running number of its form copy is shown, and
 * whether its field number appears. The two entry points pick the rules by Unterfallart and answer
 * from constant tables, whose rows join a form, a span of years and running numbers or fields. A
 * number is replaced by 1 where a table says so, unless behaeltNummer holds it back; a field
 * number is hidden by emptying three values of the caller's meta record. The tables for surplus
 * copies serve both paths, so a change there can alter numbers and field numbers together.
 */
#include <algorithm>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>

#include <zelk/kataloge.h>
#include <zelk/konstanten.h>
#include <zelk/print/KennzahlHelper.h>
#include <zelk/util/Text.h>

namespace zelk::print {
namespace {

using data::KennzahlMetaInformation;

/// Whether the text is one of those that the list separates by blanks.
bool enthaelt(std::string_view liste, std::string_view text) {
    // Compares whole entries, so "020" is found in "020 021" while "02" is not.
    return std::ranges::count(zelkutil::splitString(liste, " "), text) != 0;
}

bool istKSt(Unterfallart const& ufa) {
    return getDatenartForUnterfallart(ufa) == "KSt";
}

/// The periods from one whole year to another. A month or a quarter sorts behind its year, so those
/// of the last year lie outside.
struct Jahre {
    // Tuples compare from left to right, so the year decides first. With {2000, 2001} a month of
    // 2000 is inside, the year 2001 as a whole too, but March 2001 is not, as its month 3 exceeds
    // the 0 of the upper bound. The day is left out of the upper comparison.
    [[nodiscard]] bool enthaelt(Veranlagungszeitraum const& vz) const {
        constexpr auto ohneQuartal = Veranlagungszeitraum::kOhneQuartal;
        return (!von || std::tuple(vz.jahr, vz.quartal, vz.monat, vz.tag) >=
                            std::tuple(*von, ohneQuartal, 0, 0)) &&
               (!bis ||
                std::tuple(vz.jahr, vz.quartal, vz.monat) <= std::tuple(*bis, ohneQuartal, 0));
    }

    /// None where there is no bound: a month of the extreme years would lie beyond them.
    std::optional<std::int32_t> von = std::nullopt;
    std::optional<std::int32_t> bis = std::nullopt;
};

constexpr Jahre kImmer;

// Open at the end: ab(2006) also takes the months and quarters of 2006 and all later periods.
constexpr Jahre ab(std::int32_t jahr) {
    return {.von = jahr};
}
// Takes the whole year alone: nur(2003) rejects a month of 2003, which ab(2003) would accept.
constexpr Jahre nur(std::int32_t jahr) {
    return {jahr, jahr};
}

/// A range of running numbers of one form.
struct Nummern {
    std::string_view vordruck;
    Jahre jahre;
    // Both ends belong to the range. A row without bis has no upper limit, so {"FW", ab(1998), 2}
    // covers number 2 and all after it.
    std::uint32_t von;
    std::uint32_t bis = std::numeric_limits<std::uint32_t>::max();
};

// A form may have several rows for different years, and one matching row is enough, so their order
// has no effect.
bool trifft(std::span<Nummern const> tabelle, std::string_view vordruck,
            Veranlagungszeitraum const& vz, std::uint32_t lfNr) {
    return std::ranges::any_of(tabelle, [&](Nummern const& zeile) {
        return zeile.vordruck == vordruck && zeile.jahre.enthaelt(vz) && lfNr >= zeile.von &&
               lfNr <= zeile.bis;
    });
}

// The running numbers that are printed as 1

constexpr Nummern kEinsEst[]{
    // clang-format off
    {"ESt1A_U", ab(2002), 0, 99},
    {"FW", ab(1998), 0, 99'999},
    {"Kinder", {2000, 2001}, 0, 12},
    {"Kinder", {2002, 2005}, 0, 14},
    {"Kinder", ab(2006), 0, 14},
    {"WB", ab(2002), 0, 9},
    {"AUS_EM_V", kImmer, 0, 100},
    {"AUS_EF_V", kImmer, 0, 100},
    {"N_GRE_EM", kImmer, 0, 9},
    {"N_GRE_EF", kImmer, 0, 9},
    // clang-format on
};
// Shared by ESt and KSt. The ranges start at 0, so a running number of 0 is turned into 1 as well.
constexpr Nummern kEinsGeteilt[]{
    {"V", kImmer, 0, 100'007},
    {"L", ab(2000), 0, 99'999},
    {"Forstwirt", ab(2002), 0, 9},
};
// Starts at 1, unlike the other tables of this kind, so a running number of 0 passes through
// unchanged.
constexpr Nummern kEinsKst[]{
    {"ORG", kImmer, 1, 99'999},
    {"Zinsschr", kImmer, 1, 99'999},
};
constexpr Nummern kEinsGewstZ[]{
    {"GewSt1D_B", ab(1999), 0, 99'999},
};

/// Beyond the copies that a form has room for: no field keeps its running number there, and none
/// shows its field number.
constexpr Nummern kUeberzaehligEst[]{
    // clang-format off
    {"AUS_EM_V", nur(2003), 10},
    {"AUS_EM_V", ab(2004), 21},
    {"AUS_EF_V", nur(2003), 10},
    {"AUS_EF_V", ab(2004), 21},
    {"FW", ab(1998), 2},
    // clang-format on
};
// How many copies fit depends on the year: copy 5 of V is surplus in 2004 but not in 2008, where
// the surplus starts at 8.
constexpr Nummern kUeberzaehligGeteilt[]{
    {"V", {2001, 2005}, 2},
    {"V", ab(2006), 8},
};

/// Fields that keep their running number.
struct Ausnahme {
    std::string_view vordruck;
    Jahre jahre;
    std::string_view felder;
};

// All rows that fit form and period add up. For AUS_EM_V in 2008 the rows kImmer, ab(2004) and
// ab(2007) apply together, so a row for later years extends the open ones before it and cannot
// withdraw a field. The Kinder rows do not overlap, so each has to list its fields in full.
constexpr Ausnahme kAusnahmen[]{
    {"Kinder", {2000, 2001}, "0500701 0500702"},
    {"Kinder",
     {2002, 2005},
     "0500701 0500702 0505104 0505106 0505108 0505110 0505407 0505409 0505607 0505809"},
    {"Kinder", ab(2006), "0500701 0500702 0505607 0505809 0506007 0506105"},
    {"AUS_EM_V", kImmer, "0601901"},
    {"AUS_EM_V", nur(2003), "0601601 0600701 0600801 0600901"},
    {"AUS_EM_V", ab(2004),
     "0600501 0600621 0600710 0600810 0600910 0601001 0601102 0601401 0601510"},
    {"AUS_EM_V", ab(2007), "0601302 0601911"},
    {"AUS_EF_V", kImmer, "0611901"},
    {"AUS_EF_V", nur(2003), "0611601 0610701 0610801 0610901"},
    {"AUS_EF_V", ab(2004),
     "0610501 0610621 0610710 0610810 0610910 0611001 0611102 0611401 0611510"},
    {"AUS_EF_V", ab(2007), "0611302 0611911"},
    {"V", ab(2006),
     "0700605 0700206 0700406 0700604 0700501 0700502 0700601 0700701 0701303 0701801 "
     "0701802 0703511 0704008 0704108 0703406 0704406 0704506 0704412 0704513 0704708 "
     "0704015 0704115 0704215 0704315 0705106 0705206 0705306 0705406 0705506 0705515 "
     "0705607"},
    {"V", ab(2007), "0700606 0700702 0700104 0700106 0703907 0704418"},
    {"V", ab(2010), "0701602 0701701 0704812 0705107"},
    {"V", ab(2011), "0703519"},
};

// The surplus tables are asked first and outrank the exceptions. Field 0700605 of V in 2006 keeps
// its number 3, but with number 9 it lies beyond the copies and loses it, although kAusnahmen
// lists the field.
bool behaeltNummer(std::string_view vordruck, Veranlagungszeitraum const& vz,
                   std::string_view feldkennung, std::uint32_t lfNr) {
    if (trifft(kUeberzaehligEst, vordruck, vz, lfNr)) return false;
    if (trifft(kUeberzaehligGeteilt, vordruck, vz, lfNr)) return false;
    return std::ranges::any_of(kAusnahmen, [&](Ausnahme const& zeile) {
        return zeile.vordruck == vordruck && zeile.jahre.enthaelt(vz) &&
               enthaelt(zeile.felder, feldkennung);
    });
}

bool wirdEins(std::span<Nummern const> tabelle, Veranlagungszeitraum const& vz,
              std::string_view feldkennung, std::uint32_t lfNr, std::string_view vordruck) {
    return trifft(tabelle, vordruck, vz, lfNr) && !behaeltNummer(vordruck, vz, feldkennung, lfNr);
}

// The field numbers that are not printed

/// In these years only a few field numbers are missing from the further copies.
constexpr Nummern kFruehesV[]{
    {"V", {1998, 2000}, 2},
};

// Reads Sachbereich and Kennzahl from the record itself, so it has to run before leere wipes them.
bool fehltImFruehenV(KennzahlMetaInformation const& meta) {
    return meta.sachbereich == "025" && enthaelt("020 021 050 051", meta.kennzahl);
}

// Empty strings stand for a field number that is not printed. The rest of the record, such as
// zeilenindex, is not touched.
void leere(KennzahlMetaInformation& meta) {
    meta.setSachbereich("");
    meta.setUntersachbereich("");
    meta.setKennzahl("");
}

void korrigiereZeile(std::uint32_t zeile, KennzahlMetaInformation& meta) {
    if (zeile != 1 && zeile != meta.zeilenindex) leere(meta);
}

}  // namespace

std::uint32_t KennzahlHelper::getKorrigierteLfNrVordruck(Unterfallart const& ufa,
                                                         Veranlagungszeitraum const& vz,
                                                         std::string const& feldkennung,
                                                         std::uint32_t lfNrVordruck,
                                                         std::string const& vordruckName) {
    auto const nach = [&](auto regeln) {
        return regeln(vz, feldkennung, lfNrVordruck, vordruckName);
    };
    if (ufa == unterfallart::kESt) return nach(korrigiereLfNrVordruckEst);
    if (ufa == unterfallart::kGewStZ) return nach(korrigiereLfNrVordruckGewstZ);
    if (ufa == unterfallart::kEUER) return nach(korrigiereLfNrVordruckEuer);
    if (istKSt(ufa)) return nach(korrigiereLfNrVordruckKst);
    return lfNrVordruck;
}

std::uint32_t KennzahlHelper::korrigiereLfNrVordruckEst(Veranlagungszeitraum const& vz,
                                                        std::string const& feldkennung,
                                                        std::uint32_t lfNrVordruck,
                                                        std::string const& vordruckName) {
    // AUS_EM_V in 2005, field 0600501: number 5 stays 5 because kAusnahmen lists the field, while
    // 25 becomes 1 because copies from 21 on are surplus. A form without a row in kEinsEst goes on
    // to the shared table.
    if (wirdEins(kEinsEst, vz, feldkennung, lfNrVordruck, vordruckName)) return 1;
    return korrigiereLfNrGeteilteVordruckEst(vz, feldkennung, lfNrVordruck, vordruckName);
}

std::uint32_t KennzahlHelper::korrigiereLfNrVordruckGewstZ(Veranlagungszeitraum const& vz,
                                                           std::string const& feldkennung,
                                                           std::uint32_t lfNrVordruck,
                                                           std::string const& vordruckName) {
    return wirdEins(kEinsGewstZ, vz, feldkennung, lfNrVordruck, vordruckName) ? 1 : lfNrVordruck;
}

// No rule applies; the unused parameters keep the signature that the dispatcher calls.
std::uint32_t KennzahlHelper::korrigiereLfNrVordruckEuer(Veranlagungszeitraum const& /*vz*/,
                                                         std::string const& /*feldkennung*/,
                                                         std::uint32_t lfNrVordruck,
                                                         std::string const& /*vordruckName*/) {
    return lfNrVordruck;
}

std::uint32_t KennzahlHelper::korrigiereLfNrVordruckKst(Veranlagungszeitraum const& vz,
                                                        std::string const& feldkennung,
                                                        std::uint32_t lfNrVordruck,
                                                        std::string const& vordruckName) {
    if (wirdEins(kEinsKst, vz, feldkennung, lfNrVordruck, vordruckName)) return 1;
    return korrigiereLfNrGeteilteVordruckEst(vz, feldkennung, lfNrVordruck, vordruckName);
}

std::uint32_t KennzahlHelper::korrigiereLfNrGeteilteVordruckEst(Veranlagungszeitraum const& vz,
                                                                std::string const& feldkennung,
                                                                std::uint32_t lfNrVordruck,
                                                                std::string const& vordruckName) {
    return wirdEins(kEinsGeteilt, vz, feldkennung, lfNrVordruck, vordruckName) ? 1 : lfNrVordruck;
}

// Changes meta in place. lfNrVordruck has to be the number before correction: FW with number 2 is
// corrected to 1 from 1998 on, and with 1 it would no longer match the surplus rows. GewSt and USt
// have rules here, though getKorrigierteLfNrVordruck names neither.
void KennzahlHelper::korrigiereKennzahlenZuordnung(Unterfallart const& ufa,
                                                   Veranlagungszeitraum const& vz,
                                                   std::string const& feldkennung,
                                                   std::uint32_t lfNrVordruck, std::uint32_t zeile,
                                                   std::string const& vordruckName,
                                                   KennzahlMetaInformation& meta) {
    auto const nach = [&](auto regeln) {
        regeln(vz, feldkennung, lfNrVordruck, zeile, vordruckName, meta);
    };
    if (ufa == unterfallart::kESt) return nach(korrigiereKennzahlenZuordnungEst);
    if (ufa == unterfallart::kGewSt) return nach(korrigiereKennzahlenZuordnungGewst);
    if (ufa == unterfallart::kGewStZ) return nach(korrigiereKennzahlenZuordnungGewstZ);
    if (ufa == unterfallart::kUSt) return nach(korrigiereKennzahlenZuordnungUst);
    if (ufa == unterfallart::kEUER) return nach(korrigiereKennzahlenZuordnungEuer);
    if (istKSt(ufa)) nach(korrigiereKennzahlenZuordnungKst);
}

void KennzahlHelper::korrigiereKennzahlenZuordnungEst(
    Veranlagungszeitraum const& vz, std::string const& feldkennung, std::uint32_t lfNrVordruck,
    std::uint32_t zeile, std::string const& vordruckName, KennzahlMetaInformation& meta) {
    if (zeile == 1 && trifft(kUeberzaehligEst, vordruckName, vz, lfNrVordruck)) return leere(meta);
    korrigiereKennzahlenZuordnungEstGeteilteVordrucke(vz, feldkennung, lfNrVordruck, zeile,
                                                      vordruckName, meta);
}

void KennzahlHelper::korrigiereKennzahlenZuordnungGewst(Veranlagungszeitraum const& /*vz*/,
                                                        std::string const& /*feldkennung*/,
                                                        std::uint32_t /*lfNrVordruck*/,
                                                        std::uint32_t zeile,
                                                        std::string const& /*vordruckName*/,
                                                        KennzahlMetaInformation& meta) {
    // Only the line matters here, and likewise for GewStZ, USt and EUER; running number and form
    // play no part.
    korrigiereZeile(zeile, meta);
}

void KennzahlHelper::korrigiereKennzahlenZuordnungGewstZ(Veranlagungszeitraum const& /*vz*/,
                                                         std::string const& /*feldkennung*/,
                                                         std::uint32_t /*lfNrVordruck*/,
                                                         std::uint32_t zeile,
                                                         std::string const& /*vordruckName*/,
                                                         KennzahlMetaInformation& meta) {
    korrigiereZeile(zeile, meta);
}

void KennzahlHelper::korrigiereKennzahlenZuordnungUst(Veranlagungszeitraum const& /*vz*/,
                                                      std::string const& /*feldkennung*/,
                                                      std::uint32_t /*lfNrVordruck*/,
                                                      std::uint32_t zeile,
                                                      std::string const& /*vordruckName*/,
                                                      KennzahlMetaInformation& meta) {
    korrigiereZeile(zeile, meta);
}

void KennzahlHelper::korrigiereKennzahlenZuordnungEuer(Veranlagungszeitraum const& /*vz*/,
                                                       std::string const& /*feldkennung*/,
                                                       std::uint32_t /*lfNrVordruck*/,
                                                       std::uint32_t zeile,
                                                       std::string const& /*vordruckName*/,
                                                       KennzahlMetaInformation& meta) {
    korrigiereZeile(zeile, meta);
}

void KennzahlHelper::korrigiereKennzahlenZuordnungKst(
    Veranlagungszeitraum const& vz, std::string const& feldkennung, std::uint32_t lfNrVordruck,
    std::uint32_t zeile, std::string const& vordruckName, KennzahlMetaInformation& meta) {
    korrigiereKennzahlenZuordnungEstGeteilteVordrucke(vz, feldkennung, lfNrVordruck, zeile,
                                                      vordruckName, meta);
}

void KennzahlHelper::korrigiereKennzahlenZuordnungEstGeteilteVordrucke(
    Veranlagungszeitraum const& vz, std::string const& /*feldkennung*/, std::uint32_t lfNrVordruck,
    std::uint32_t zeile, std::string const& vordruckName, KennzahlMetaInformation& meta) {
    if (zeile != 1) return korrigiereZeile(zeile, meta);
    // For V from copy 2 on, the years 1998 to 2000 lose just four Kennzahlen of Sachbereich 025:
    // 020 goes, 022 stays. From 2001 to 2005 the first test already empties the record for any
    // Kennzahl.
    if (trifft(kUeberzaehligGeteilt, vordruckName, vz, lfNrVordruck) ||
        (trifft(kFruehesV, vordruckName, vz, lfNrVordruck) && fehltImFruehenV(meta))) {
        leere(meta);
    }
}

}  // namespace zelk::print
