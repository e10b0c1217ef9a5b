#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include <zelk/basis/export.h>
#include <zelk/exception/InvalidFormatException.h>
#include <zelk/util/Latin9.h>
#include <zelk/util/Text.h>
#include <zelk/util/threeWay.h>

/// The tax period of a case: a year, or a quarter, month or day of it.
///
/// A format has one letter for each digit: Y for the year, M or Z for the month or period code, T
/// for the day; "-", "/" and "\" stand for themselves. `Veranlagungszeitraum(201103, "YYYYMM")` is
/// March 2011. A year of up to three digits lies after 2000, but for 98 and 99. Months and days are
/// not tested against the calendar.
///
/// What does not fit its format throws nothing: it gives a period with `parseFehler` set.
class ZELKBASIS_EXPORT Veranlagungszeitraum {
public:
    enum class Art : std::int32_t {
        Ungueltig = -1,     ///< could not be parsed
        Jahr = 0,           ///< no month, or the period code 19
        Tag = 1,            ///< has a day
        Monat = 2,          ///< has a month and no day
        Quartal = 3,        ///< period code 41 to 44
        NichtGesetzt = 5,   ///< the default period
        Quartal51Bis54 = 6  ///< period code 51 to 54
    };

    static constexpr std::int32_t kOhneQuartal = -1;

    Veranlagungszeitraum() = default;
    /// The number gets leading zeros up to the format's length. A null format counts as empty.
    Veranlagungszeitraum(std::int32_t zahl, char const* format)
        : text(zelk::zelkutil::int2String(zahl)) {
        auto const muster = zelk::zelkutil::orEmpty(format);
        parseOderMarkiere(zelk::zelkutil::formatNumeric(text, muster.size()), muster);
    }
    Veranlagungszeitraum(Veranlagungszeitraum const&) = default;
    Veranlagungszeitraum(Veranlagungszeitraum&&) = default;
    Veranlagungszeitraum& operator=(Veranlagungszeitraum const&) = default;
    Veranlagungszeitraum& operator=(Veranlagungszeitraum&&) = default;
    virtual ~Veranlagungszeitraum() = default;

    /// The period of a text, which must have the format's length.
    [[nodiscard]] static Veranlagungszeitraum ausText(std::string_view zeitraum,
                                                      std::string_view format) {
        Veranlagungszeitraum vz;
        vz.text = zeitraum;
        vz.parseOderMarkiere(zeitraum, format);
        return vz;
    }

    /// Orders by year, quarter, month and day; how a period was written plays no part.
    /// @return -1, 0 or 1.
    [[nodiscard]] int compare(Veranlagungszeitraum const& other) const {
        return zelk::zelkutil::threeWay(
            std::tie(jahr, quartal, monat, tag) <=>
            std::tie(other.jahr, other.quartal, other.monat, other.tag));
    }
    bool operator==(Veranlagungszeitraum const& other) const { return compare(other) == 0; }
    bool operator<(Veranlagungszeitraum const& other) const { return compare(other) < 0; }

    Art art = Art::NichtGesetzt;
    std::int32_t jahr = 0;
    std::int32_t monat = 0;  ///< a month or a period code
    std::int32_t tag = 0;
    std::int32_t quartal = kOhneQuartal;  ///< 41 to 44
    std::string text;                     ///< what the period was made from
    bool parseFehler = false;             ///< if set, the numbers hold the digits read until then

private:
    static constexpr std::int32_t kErstesQuartal = 41;

    [[noreturn]] static void verwirf(std::string const& grund) {
        throw zelk::exception::InvalidFormatException(ZELK_FORMAT_UNGUELTIG, grund);
    }

    void parseOderMarkiere(std::string_view zeitraum, std::string_view format) {
        try {
            parseZeitraum(zeitraum, format);
        } catch (zelk::exception::InvalidFormatException const&) {
            art = Art::Ungueltig;
            parseFehler = true;
        }
    }

    void parseZeitraum(std::string_view zeitraum, std::string_view format) {
        if (zeitraum.size() != format.size()) verwirf("Ungültige String Länge"_latin9);
        for (std::size_t i = 0; i < format.size(); ++i) {
            if (format[i] != '-' && format[i] != '/' && format[i] != '\\') {
                if (!zelk::zelkutil::isDigit(zeitraum[i])) verwirf("Zeitraum nicht numerisch.");
                haengeAn(feldFuer(format[i], format), zeitraum[i] - '0');
            } else if (zeitraum[i] != format[i]) {
                verwirf("Angegebener Zeitraumstring entspricht nicht dem erwarteten Format. "
                        "An Position " +
                        std::to_string(i) + " wird das Trennzeichen " + format[i] + " erwartet.");
            }
        }
        bestimmeArt();
        if (jahr < 1000) jahr += (jahr == 98 || jahr == 99) ? 1900 : 2000;
    }

    std::int32_t& feldFuer(char buchstabe, std::string_view format) {
        if (buchstabe == 'Y') return jahr;
        if (buchstabe == 'M' || buchstabe == 'Z') return monat;
        if (buchstabe == 'T') return tag;
        verwirf("Ungültige Formatangabe: "_latin9 + std::string(format) + " Zeichen " + buchstabe +
                " nicht erlaubt in Formatangabe!");
    }

    static void haengeAn(std::int32_t& feld, int ziffer) {
        if (feld > (INT32_MAX - ziffer) / 10) verwirf("Zeitraum nicht numerisch.");
        feld = feld * 10 + ziffer;
    }

    void bestimmeArt() {
        if (tag == 0 && (monat == 0 || monat == 19)) {
            art = Art::Jahr;
        } else if (tag == 0 && monat >= 41 && monat <= 44) {
            art = Art::Quartal;
            quartal = monat;
        } else if (tag == 0 && monat >= 51 && monat <= 54) {
            art = Art::Quartal51Bis54;
            quartal = monat - 10;
        } else {
            art = tag == 0 ? Art::Monat : Art::Tag;
            quartal = kErstesQuartal + (monat - 1) / 3;
        }
    }
};
