#pragma once

/// @file
/// Sums, extremes, counts and tests over the field values of a case, for the plug-ins' rules:
///
///     FeldSchluesselListe const spenden("0108405;0108406");
///     summe(fall, spenden, 0, 0);                             // every form instance and line
///     getAnzahl(fall, spenden, USB(2), zelk::kAlle, 1);       // the first lines in sub-area 2
///
/// A number that a key gives holds; the argument applies where the key has 0, and where its
/// sub-area is `zelk::kAlle`. A key that is listed twice counts twice.
///
/// In the functions with a `USB`, only `zelk::kAlle` stands for every sub-area, form instance or
/// line. A 0 is passed on to the store, which finds no number at form or line 0 and reads 0 as
/// "any" when asked whether a value exists. In the functions without a `USB`, a form number or line
/// of 0 stands for every one too.
///
/// In the library's own stores and cases, empty positions cost no time unless the log is to name
/// each of them: at error level for the sums and extremes, at debug level for the others. An object
/// of any other class, also of one that a host derives from them, is asked at every position that a
/// key selects, from sub-area 0 and form and line 1 up to what its `getMaxUSB`,
/// `getMaxLfNrVordruck` and `getMaxZeilenIndex` answer, whatever the log. The time then follows
/// those numbers, not the values: a highest sub-area of 4294967295 means more than four billion
/// questions for each key that leaves its sub-area open.
///
/// All of them only read, on the caller's thread. Exceptions of the arithmetic pass through.

#include <cstdint>
#include <string>

#include <zelk/FeldSchluessel.h>
#include <zelk/FeldSchluesselListe.h>
#include <zelk/SteuerFallFeldWerte.h>
#include <zelk/ZelkNumber.h>
#include <zelk/basis/export.h>

namespace zelk {

/// As the lower bound of `checkFeldAnzahl`: no field may be missing.
inline constexpr std::int32_t kAlleFelder = -9;
/// As either bound of `checkFeldAnzahl`: there is none.
inline constexpr std::int32_t kOhneGrenze = -1;

}  // namespace zelk

/// @name The sum, the smallest and the largest of the numbers
/// Each is 0 when there are none. Fields without a number format are left out. So is an occurrence
/// that holds no number, with an error line in the log. Without a `USB` they read sub-area 0 and
/// the sub-areas that the keys name.
/// @{
[[nodiscard]] ZELKBASIS_EXPORT ZelkNumber summe(SteuerFallFeldWerte const& werte,
                                                FeldSchluesselListe const& keys, USB const& usb,
                                                std::uint32_t lfNrVordruck,
                                                std::uint32_t zeilenIndex);
[[nodiscard]] ZELKBASIS_EXPORT ZelkNumber summe(SteuerFallFeldWerte const& werte,
                                                FeldSchluesselListe const& keys,
                                                std::uint32_t lfNrVordruck,
                                                std::uint32_t zeilenIndex);
[[nodiscard]] ZELKBASIS_EXPORT ZelkNumber minimum(SteuerFallFeldWerte const& werte,
                                                  FeldSchluesselListe const& keys, USB const& usb,
                                                  std::uint32_t lfNrVordruck,
                                                  std::uint32_t zeilenIndex);
[[nodiscard]] ZELKBASIS_EXPORT ZelkNumber minimum(SteuerFallFeldWerte const& werte,
                                                  FeldSchluesselListe const& keys,
                                                  std::uint32_t lfNrVordruck,
                                                  std::uint32_t zeilenIndex);
[[nodiscard]] ZELKBASIS_EXPORT ZelkNumber maximum(SteuerFallFeldWerte const& werte,
                                                  FeldSchluesselListe const& keys, USB const& usb,
                                                  std::uint32_t lfNrVordruck,
                                                  std::uint32_t zeilenIndex);
[[nodiscard]] ZELKBASIS_EXPORT ZelkNumber maximum(SteuerFallFeldWerte const& werte,
                                                  FeldSchluesselListe const& keys,
                                                  std::uint32_t lfNrVordruck,
                                                  std::uint32_t zeilenIndex);
/// @}

/// @name Where values exist
/// Each is 0 when there are none.
/// @{
/// Sub-area 0 does not count.
[[nodiscard]] ZELKBASIS_EXPORT std::uint32_t getMinUSB(SteuerFallFeldWerte const& werte,
                                                       FeldSchluesselListe const& keys);
[[nodiscard]] ZELKBASIS_EXPORT std::uint32_t getMaxUSB(SteuerFallFeldWerte const& werte,
                                                       FeldSchluesselListe const& keys);
/// Sub-area 0 counts where a value is stored in it.
[[nodiscard]] ZELKBASIS_EXPORT std::uint32_t getAnzahlUSB(SteuerFallFeldWerte const& werte,
                                                          FeldSchluesselListe const& keys);
[[nodiscard]] ZELKBASIS_EXPORT std::uint32_t getMaxLfNrVordruck(SteuerFallFeldWerte const& werte,
                                                                FeldSchluesselListe const& keys,
                                                                USB const& usb,
                                                                std::uint32_t zeilenIndex);
[[nodiscard]] ZELKBASIS_EXPORT std::uint32_t getMaxLfNrVordruck(SteuerFallFeldWerte const& werte,
                                                                FeldSchluesselListe const& keys);
/// The highest line.
[[nodiscard]] ZELKBASIS_EXPORT std::uint32_t getMaxIndex(SteuerFallFeldWerte const& werte,
                                                         FeldSchluesselListe const& keys,
                                                         USB const& usb,
                                                         std::uint32_t lfNrVordruck);
/// The highest line in any sub-area and form instance. The number plays no part.
[[nodiscard]] ZELKBASIS_EXPORT std::uint32_t getMaxIndex(SteuerFallFeldWerte const& werte,
                                                         FeldSchluesselListe const& keys,
                                                         std::uint32_t);
/// @}

/// @name Counting
/// @{
/// The number of keys, whatever the other arguments are.
[[nodiscard]] ZELKBASIS_EXPORT std::uint32_t getAlle(SteuerFallFeldWerte const&,
                                                     FeldSchluesselListe const& keys, std::uint32_t,
                                                     std::uint32_t);
/// The number of occurrences that exist.
[[nodiscard]] ZELKBASIS_EXPORT std::uint32_t getAnzahl(SteuerFallFeldWerte const& werte,
                                                       FeldSchluesselListe const& keys,
                                                       USB const& usb, std::uint32_t lfNrVordruck,
                                                       std::uint32_t zeilenIndex);
/// Leaves the keys' sub-areas aside: a line that holds values in several of them counts once.
[[nodiscard]] ZELKBASIS_EXPORT std::uint32_t getAnzahl(SteuerFallFeldWerte const& werte,
                                                       FeldSchluesselListe const& keys,
                                                       std::uint32_t lfNrVordruck,
                                                       std::uint32_t zeilenIndex);

/// Whether `getAnzahl` lies within the bounds. A negative bound is none, except that a `min` of
/// `zelk::kAlleFelder` asks only whether every selected occurrence exists.
[[nodiscard]] ZELKBASIS_EXPORT bool checkFeldAnzahl(SteuerFallFeldWerte const& werte,
                                                    FeldSchluesselListe const& keys, USB const& usb,
                                                    std::uint32_t lfNrVordruck,
                                                    std::uint32_t zeilenIndex, std::int32_t min,
                                                    std::int32_t max);
/// Here a `min` of `zelk::kAlleFelder` stands for the number of keys, and `max` still applies.
[[nodiscard]] ZELKBASIS_EXPORT bool checkFeldAnzahl(SteuerFallFeldWerte const& werte,
                                                    FeldSchluesselListe const& keys,
                                                    std::uint32_t lfNrVordruck,
                                                    std::uint32_t zeilenIndex, std::int32_t min,
                                                    std::int32_t max);
/// @}

/// @name A sum field in line 1, and its summands in a range of lines
/// A `bisZeile` of `zelk::kAlle` reaches to the last stored line.
/// @{
/// @return false when there are summands but the sum is missing, otherwise true.
[[nodiscard]] ZELKBASIS_EXPORT bool checkSummeNichtAngegeben(SteuerFallFeldWerte const& werte,
                                                             std::string const& summenFeld,
                                                             FeldSchluesselListe const& keys,
                                                             std::uint32_t lfNrVordruck,
                                                             std::uint32_t vonZeile,
                                                             std::uint32_t bisZeile);
/// Reads sub-area 0, and only the names of the keys.
/// @return true when the sum field holds a number that differs from the summands' sum.
[[nodiscard]] ZELKBASIS_EXPORT bool checkSummeNichtKorrektBerechnet(
    SteuerFallFeldWerte const& werte, std::string const& summenFeld,
    FeldSchluesselListe const& keys, std::uint32_t lfNrVordruck, std::uint32_t vonZeile,
    std::uint32_t bisZeile);
/// @}

/// Whether `a` exists and `b` does not, as `SteuerFallFeldWerte::existiertFeld` reads a key.
[[nodiscard]] ZELKBASIS_EXPORT bool checkAandNotB(SteuerFallFeldWerte const& werte,
                                                  FeldSchluessel const& a, FeldSchluessel const& b);
