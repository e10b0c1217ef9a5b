#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <zelk/Unterfallart.h>

namespace zelk::data::anmst {

/// What is known about one code number (Kennzahl) of an Anmeldung.
struct KennzahlMetaData {
    enum class Art : std::int32_t {
        Zahl = 1,           ///< type "N" without a count
        ZahlMitAnzahl = 2,  ///< type "N" with a count
        Sonstige = 3
    };

    bool operator==(KennzahlMetaData const&) const = default;

    std::int32_t kennzahl = 0;
    std::int32_t erstesJahr = 0;   ///< of its validity
    std::int32_t letztesJahr = 0;  ///< of its validity
    bool aktiv = false;
    bool markiert = false;
    Art art = Art::Zahl;
    std::int32_t anzahl = 0;
    std::string wertText;

    // The library hands these on without reading them.
    bool flag1 = false;
    bool flag2 = false;
    std::int32_t zahl1 = 0;
    std::int32_t zahl2 = 0;
    std::int32_t zahl3 = 0;
};

/// The metadata of the code numbers 0 to 99 of an Anmeldung. The advance VAT return has a table of
/// its own; all other sub-cases share one.
///
/// The tables are incomplete: a blank value, or a code number missing from a year, may only mean
/// that nothing is known. No check can rest on them.
class KennzahlRepository {
public:
    static constexpr std::size_t kAnzahlKennzahlen = 100;

    using Paar = std::pair<std::uint32_t, std::uint32_t>;
    struct Tabelle;

    explicit KennzahlRepository(Unterfallart const& ufa);

    /// @return 0, or -1 with the record untouched when there is no such code number.
    int getMetaData(int kennzahl, KennzahlMetaData& metaData) const;
    /// The code numbers that are active and valid in the year.
    [[nodiscard]] std::bitset<kAnzahlKennzahlen> getGueltigeKennzahlen(int jahr) const;
    [[nodiscard]] std::vector<Paar> getKennzahlPaare() const;

private:
    Tabelle const* tabelle_;
};

}  // namespace zelk::data::anmst
