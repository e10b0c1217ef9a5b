#pragma once

#include <cstdint>
#include <string>

#include <boost/shared_ptr.hpp>

#include <zelk/Unterfallart.h>
#include <zelk/Veranlagungszeitraum.h>
#include <zelk/basis/export.h>
#include <zelk/zelkbasis/FeldFormat.h>

namespace zelk::data {

/// Who may give a field its value.
enum zelk_eingef_kennzahl_t : std::int32_t {
    KENNZAHL_NORMAL = 0,
    KENNZAHL_EINGEFUEGT = 1,          ///< the program fills it; a value entered by hand is refused
    KENNZAHL_NICHT_UNTERSTUETZT = 2,  ///< the sub-case and tax period do not support it
};

/// What is known about one field of a form. A plug-in fills the record through the setters; its
/// users read the fields directly.
class ZELKBASIS_EXPORT KennzahlMetaInformation {
public:
    KennzahlMetaInformation() = default;
    /// Takes the format as `setFormat` does.
    KennzahlMetaInformation(Unterfallart ufa, Veranlagungszeitraum vz, std::string feldkennung,
                            std::uint32_t lfdNr, std::uint32_t zeile,
                            boost::shared_ptr<zelkbasis::FeldFormat const> const& feldFormat,
                            std::uint32_t maxZeilen, std::string vordruck, std::uint32_t laenge);
    KennzahlMetaInformation(KennzahlMetaInformation const&) = default;
    KennzahlMetaInformation(KennzahlMetaInformation&&) = default;
    KennzahlMetaInformation& operator=(KennzahlMetaInformation const&) = default;
    KennzahlMetaInformation& operator=(KennzahlMetaInformation&&) = default;
    virtual ~KennzahlMetaInformation();

    void setVeranlagungszeitraum(Veranlagungszeitraum const& vz) { veranlagungszeitraum = vz; }
    void setFeldName(std::string const& wert) { feldName = wert; }
    void setLfdNrVordruck(std::uint32_t wert) { lfdNrVordruck = wert; }
    void setZeilenindex(std::uint32_t wert) { zeilenindex = wert; }
    void setVordruckName(std::string const& wert) { vordruckName = wert; }
    void setMaxLaenge(std::int32_t wert) { maxLaenge = wert; }
    void setMaxMZI(std::uint32_t wert) { maxMZI = wert; }
    void setEingefKZ(zelk_eingef_kennzahl_t wert) { eingefKZ = wert; }
    void setHatFuehrende0(bool wert) { hatFuehrende0 = wert; }
    void setSonderDruck(std::string const& wert) { sonderDruck = wert; }
    void setSachbereich(std::string const& wert) { sachbereich = wert; }
    void setUntersachbereich(std::string const& wert) { untersachbereich = wert; }
    void setKennzahl(std::string const& wert) {
        hatKennzahl = !wert.empty();
        kennzahl = wert;
    }
    /// Keeps a clone of the format; an empty pointer leaves the record without one.
    void setFormat(boost::shared_ptr<zelkbasis::FeldFormat const> const& feldFormat);

    Unterfallart unterfallart;
    Veranlagungszeitraum veranlagungszeitraum;
    std::string feldName;
    std::string vordruckName;
    std::string sonderDruck;
    std::string sachbereich;       ///< the first part of the printed field number
    std::string untersachbereich;  ///< its second part
    std::string kennzahl;          ///< its third part, the field code
    std::uint32_t lfdNrVordruck = 0;
    std::uint32_t zeilenindex = 0;
    std::int32_t maxLaenge = 0;  ///< of a value; at 0 or less the formal check allows 999
    std::uint32_t maxMZI = 1;    ///< how many lines the field may have
    zelk_eingef_kennzahl_t eingefKZ = KENNZAHL_NORMAL;
    bool hatFuehrende0 = false;  ///< a number may keep its leading zeros
    bool hatKennzahl = false;    ///< `kennzahl` is not empty
    bool markiert = false;       ///< for the caller; the library neither sets nor reads it
    /// The record's clone of the format, or null. Copies of the record share it.
    boost::shared_ptr<zelkbasis::FeldFormat const> format;
};

}  // namespace zelk::data
