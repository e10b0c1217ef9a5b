#pragma once

/// @file
/// The cases of a delivery, read from files by the reader of a plug-in.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <zelk/zelk.h>

namespace pruefe {

struct Lieferung {
    SteuerFallId vorgabe{{}, Unterfallart(10), Veranlagungszeitraum(2011, "YYYY")};
    std::vector<std::string> dateien;
    zelk::data::SteuerfallListe faelle;
    std::unique_ptr<PruefErgebnis> ergebnis{PruefErgebnisFactory::createPruefErgebnis()};
    /// Where each case begins, by the name that the report gives it. Of two cases with one name,
    /// the first is meant.
    std::map<std::string, std::string> orte;
};

/// The most bytes of a file that are read. A reader takes no more than 4 GiB, and the cases that it
/// makes of a file take a multiple of the file's size.
inline constexpr std::size_t kHoechstensGelesen = std::size_t{256} << 20;

/// The bytes of a file, also of one that the system only streams, such as /dev/null or a pipe.
/// @throws Abbruch that names the file and why it cannot be read.
[[nodiscard]] std::string inhaltVon(std::string const& datei,
                                    std::size_t hoechstens = kHoechstensGelesen);

/// Adds the cases of a file to the delivery, read by the plug-in of its sub-case and year.
/// @throws Abbruch for a file that cannot be read, a case that cannot be stored, and a plug-in that
/// has no reader or throws.
void lies(std::string const& datei, Lieferung& lieferung);

}  // namespace pruefe
