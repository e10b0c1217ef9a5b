#pragma once

#include <string>

#include <zelk/PruefErgebnis.h>
#include <zelk/Unterfallart.h>
#include <zelk/Veranlagungszeitraum.h>
#include <zelk/basis/export.h>
#include <zelk/data/ZElKErklSteuerFall.h>

namespace zelk::zelkbasis {

/// Checks the header (Vorsatz) of a declaration: sender, manufacturer, tax office, identifiers,
/// record format and the wishes for the tax notice.
///
/// Findings go into the check result, which must be bound to a case. Most checks run only while all
/// before them have passed, so mending one finding can bring the next to light. A checker keeps no
/// state, and any thread may use it.
///
/// What a header must hold to pass, in the order of the checks, with the code of each finding.
/// "Given" means not empty once blanks, tabs and line ends are trimmed.
///
/// 1. Given: the manufacturer's note `setHerstellerAngaben` (6), the manufacturer id
///    `setHerstellerId` (10141, not trimmed), and the sender's name, street and town in
///    `setDatenLieferant` (10100, 10110, 10130). Only the first that is missing is reported.
/// 2. Given: the version of the record format, `setDatensatzformatVersion` (10421). This one is
///    reported also beside a finding of 1, and nothing after it runs when either failed.
/// 3. Given, the first missing one reported: the office number `setFinanzamtsnummer`, not 0
///    (10422); the kind of reference number `setArtOrdnungsnummer` (10423); the sub-case (10425)
///    and a period that could be read (10426) in the case's `SteuerFallId`; the assessment
///    operation `setVorgangVeranlagung` (10427).
/// 4. The kind of reference number is "S" for a tax number or "O" for a new registration (10009).
/// 5. With "S": a tax number (16) whose first four digits are those of the office number (10010)
///    and which passes `Pruefe_Steuernummer` (5). 16 and 5 are reported even after earlier
///    findings.
/// 6. With "O": the office's state takes new registrations of the sub-case (10012). Either way the
///    office number is a known office (10011).
/// 7. Tax identification numbers only where `ufa` and `vz` allow them (10080, reported even after
///    earlier findings): for sub-case 10 from 2007 on, and for sub-case 12 from 2011 on and without
///    the second one. Each given one passes `checkSteuerID` (10081, 10082).
/// 8. The address kind of the notice, trimmed, is empty or "INTERNET", or "PK" where the
///    manufacturer id, read as a number, is the three-digit one of the category `Hersteller::Vrz`
///    (10150).
/// 9. For record format 1 (`setDatensatzformat`, XML), the first that fails: version "2" (10432);
///    an answer in `setRueckuebermittlungBescheid` (10151) that is "ja" or "nein" (10152); a key in
///    `setSchluesselBescheidabholung` with "ja" for an unauthenticated sending
///    (`setVersandVorgang` 1, 10153), and none with "nein" (10155). For format 2, version "0004" or
///    "0005" (10431). Other formats have no version check.
/// 10. The sender's postal code, if given, is digits (10121); the manufacturer id is five digits
///     (10140).
/// 11. At most 45 characters of the sender's name (10407), 30 of the street (10408), 5 of the
///     postal code (10409), 29 of the town (10410), 50 of the manufacturer's note (10411), 10 of
///     the address kind as stored (10412), 2997 of the key (10413), 290 of the e-mail address
///     (10414), and 4 of the text of the case's period (10404). Each is reported.
class ZELKBASIS_EXPORT VorsatzPruefer {
public:
    /// @param ufa,vz what the case is validated as; they decide whether it may have tax
    ///        identification numbers.
    /// @return true when a check has FAILED.
    /// @throws std::bad_cast for a case that is no declaration.
    bool pruefeVorsatz(data::ZElKSteuerFallBase const& fall, Unterfallart const& ufa,
                       Veranlagungszeitraum const& vz, PruefErgebnis& ergebnis) const;

    /// The first of those checks. The sub-case and period play no part in it.
    /// @return true when every mandatory value is there.
    bool pflichtfeldPruefungen(data::ZElKErklSteuerFall const& fall, Unterfallart const& ufa,
                               Veranlagungszeitraum const& vz, PruefErgebnis& ergebnis) const;

    /// Whether the text is 13 digits, of which the fifth is 0.
    [[nodiscard]] bool checkSteuernummerFormal(std::string const& steuernummer) const;
};

}  // namespace zelk::zelkbasis
