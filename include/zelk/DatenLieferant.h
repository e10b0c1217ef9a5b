#pragma once

#include <string>
#include <string_view>

#include <zelk/basis/export.h>

/// The party that delivers a tax case. Any of its texts may be empty.
class ZELKBASIS_EXPORT DatenLieferant {
public:
    DatenLieferant() = default;
    DatenLieferant(std::string lieferant, std::string anschrift, std::string postleitzahl,
                   std::string stadt);
    DatenLieferant(DatenLieferant const&) = default;
    DatenLieferant(DatenLieferant&&) = default;
    DatenLieferant& operator=(DatenLieferant const&) = default;
    DatenLieferant& operator=(DatenLieferant&&) = default;
    virtual ~DatenLieferant();

    /// Reads "name;street;number;suffix;;postcode;town;;telephone;e-mail". Missing pieces stay
    /// empty; the fifth, the eighth and all after the tenth are passed over.
    [[nodiscard]] static DatenLieferant createFromString(std::string_view zeile);

    /// "name;strasse;plz;ort", which is not the form that `createFromString` reads.
    [[nodiscard]] std::string toString() const;

    std::string name;
    std::string strasse;  ///< with the house number
    std::string plz;
    std::string ort;
    std::string email;
    std::string telefon;
};
