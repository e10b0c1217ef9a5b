#pragma once

/// @file
/// The problem codes that the validators of the field formats put into a `ValidierungsErgebnis`.

#include <cstdint>

namespace zelk::zelkbasis::problem {

using Code = std::int32_t;

/// A character that belongs in no number, a number format that no rule covers, or an unknown
/// tax-office number.
inline constexpr Code kAllgemein = -1;

// Dates

inline constexpr Code kMonatNichtZweistellig = 1;
inline constexpr Code kDatumsformatFalsch = 2;
inline constexpr Code kMonatFalsch = 4;
inline constexpr Code kJahrVor1890 = 5;
inline constexpr Code kMonatHat28Tage = 6;
inline constexpr Code kMonatHat29Tage = 7;
inline constexpr Code kMonatHat30Tage = 8;
inline constexpr Code kTagFalsch = 9;

// Ranges

/// The code of a range whose first date has the given problem.
[[nodiscard]] constexpr Code imBeginn(Code datumsproblem) {
    return datumsproblem + 10;
}
/// The code of a range whose second date has the given problem.
[[nodiscard]] constexpr Code imEnde(Code datumsproblem) {
    return datumsproblem + 20;
}
inline constexpr Code kEndeVorBeginn = 100;

// Ranges of years. The format tells these from the date problems with the same numbers.

inline constexpr Code kJahresbereichZuLang = 5;
inline constexpr Code kJahresbereichVor1960 = 15;
inline constexpr Code kJahresbereichNachFolgejahr = 25;

// Choices

inline constexpr Code kNichtJa = 200;
inline constexpr Code kWederJaNochNein = 201;
inline constexpr Code kNichtInAuswahl = 500;

// Numbers. Each of 300 to 309 names what the value should have been: "Positiv" is above zero,
// "OhneMinus" is zero or above, "OhneNull" is anything but zero.

inline constexpr Code kZweiStellenOhneMinus = 300;
inline constexpr Code kBisVierStellenOhneMinus = 301;
inline constexpr Code kGanzzahlPositiv = 302;
inline constexpr Code kGanzzahlOhneNull = 303;
inline constexpr Code kGanzzahl = 304;
inline constexpr Code kZweiStellen = 305;
inline constexpr Code kZweiStellenPositiv = 306;
inline constexpr Code kZweiStellenOhneNull = 307;
inline constexpr Code kGanzzahlOhneMinus = 308;
inline constexpr Code kBisVierStellen = 309;

inline constexpr Code kMehrereKommas = 330;
inline constexpr Code kKeineVorkommastelle = 333;
inline constexpr Code kNullNichtErlaubt = 334;

// Predefined formats

inline constexpr Code kEmailFalsch = 400;
inline constexpr Code kIbanAufbauFalsch = 410;
inline constexpr Code kIbanLandUnbekannt = 411;
inline constexpr Code kIbanLandesaufbauFalsch = 412;
inline constexpr Code kIbanPruefziffernFalsch = 413;
inline constexpr Code kBicAufbauFalsch = 420;
inline constexpr Code kBicLandUnbekannt = 421;
inline constexpr Code kIdNrLaengeFalsch = 430;
inline constexpr Code kIdNrNichtNumerisch = 431;
inline constexpr Code kIdNrErsteZifferFalsch = 432;
inline constexpr Code kIdNrZifferZuOft = 433;
inline constexpr Code kIdNrMehrereZiffernDoppelt = 434;
inline constexpr Code kIdNrKeineZifferDoppelt = 435;
inline constexpr Code kIdNrPruefzifferFalsch = 436;
inline constexpr Code kSteuernummerFalsch = 440;

// Texts

inline constexpr Code kMusterVerfehlt = 450;
/// In place of `kMusterVerfehlt` when the format letter is "O".
inline constexpr Code kMusterVerfehltBeiO = 451;
inline constexpr Code kNichtX = 452;

}  // namespace zelk::zelkbasis::problem
