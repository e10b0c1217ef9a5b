#pragma once

/// @file
/// The findings of a check result, read back out of its report.

#include <iosfwd>
#include <string>
#include <vector>

#include <zelk/zelk.h>

namespace pruefe {

/// One error of the report, in ISO-8859-15 like the report, but for its place.
struct Befund {
    std::string ticket, feld, usb, zeile, vordruck, regel, code, text;
    std::string ort;  ///< as the system spells its paths

    bool operator==(Befund const&) const = default;
};

/// The name that the report gives a case: its ticket, or without one its tax number.
[[nodiscard]] std::string nameImBericht(zelk::data::ZElKSteuerFallBase const& fall);

/// The errors of a report about the cases, which were read from the files. A report that does not
/// read so is one finding with the whole report as its text; a report without an error is none.
[[nodiscard]] std::vector<Befund> befundeAus(std::string const& bericht,
                                             zelk::data::SteuerfallListe const& faelle,
                                             std::vector<std::string> const& dateien);

/// Two lines in UTF-8: place, case and key, then code and text.
std::ostream& operator<<(std::ostream& out, Befund const& befund);

}  // namespace pruefe
