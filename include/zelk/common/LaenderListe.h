#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <zelk/basis/export.h>

namespace zelk::common {

/// The countries of the world, in the order of their German names.
class ZELKBASIS_EXPORT LaenderListe {
public:
    /// One country. A code that it lacks, or that the library does not know, is "_NULL_".
    struct ZELKBASIS_EXPORT LaenderListenEintrag {
        /// Null gives an empty field.
        LaenderListenEintrag(char const* name, char const* isoAlpha3, char const* schluessel,
                             char const* kennzeichen, char const* isoAlpha2);

        std::string bezeichnung;
        std::string alpha3;                  ///< ISO 3166-1
        std::string ofdLaenderschluessel;    ///< the three digits of the tax administration
        std::string lohnLaenderkennzeichen;  ///< the letters of the wage-tax procedures
        std::string alpha2;                  ///< ISO 3166-1
    };

    /// Reads the countries.
    LaenderListe();

    /// Appends the built-in countries, again if the list holds them already.
    void liesLaender();

    /// Whether a country has exactly this code; "_NULL_" is none.
    [[nodiscard]] bool istAlpha2Bekannt(std::string_view alpha2) const;

    [[nodiscard]] std::vector<LaenderListenEintrag> const& getEintraege() const {
        return eintraege_;
    }

private:
    std::vector<LaenderListenEintrag> eintraege_;
};

}  // namespace zelk::common
