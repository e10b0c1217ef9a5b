#include <cstddef>
#include <utility>

#include <zelk/DatenLieferant.h>
#include <zelk/util/Text.h>

namespace {

/// The positions in a supplier line.
enum Stueck : std::size_t {
    kName = 0,
    kStrasse = 1,
    kHausnummer = 2,
    kHausnummerZusatz = 3,
    kPlz = 5,
    kOrt = 6,
    kTelefon = 8,
    kEmail = 9,
    kAnzahl = 10,
};

}  // namespace

DatenLieferant::DatenLieferant(std::string lieferant, std::string anschrift,
                               std::string postleitzahl, std::string stadt)
    : name(std::move(lieferant)),
      strasse(std::move(anschrift)),
      plz(std::move(postleitzahl)),
      ort(std::move(stadt)) {}

DatenLieferant::~DatenLieferant() = default;

DatenLieferant DatenLieferant::createFromString(std::string_view zeile) {
    auto stuecke = zelk::zelkutil::splitString(zeile, ";");
    if (stuecke.size() > kStrasse) stuecke[kStrasse] += ' ';
    stuecke.resize(kAnzahl);

    DatenLieferant lieferant(stuecke[kName],
                             stuecke[kStrasse] + stuecke[kHausnummer] + stuecke[kHausnummerZusatz],
                             stuecke[kPlz], stuecke[kOrt]);
    lieferant.telefon = stuecke[kTelefon];
    lieferant.email = stuecke[kEmail];
    return lieferant;
}

std::string DatenLieferant::toString() const {
    return name + ';' + strasse + ';' + plz + ';' + ort;
}
