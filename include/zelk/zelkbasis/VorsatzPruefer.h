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
