#pragma once

#include <cstdint>

#include <zelk/basis/export.h>

namespace zelk::zelkbasis {

class FeldFormatValidator;

/// What a valid value of one field looks like. A format never changes after its construction, so
/// any number of threads may use it at once.
///
/// Hosts built elsewhere call the virtual operations by their place, so their order is fixed.
class ZELKBASIS_EXPORT FeldFormat {
public:
    enum FeldFormatID_t : std::int32_t {
        FeldFormatID_Datum = 1,
        FeldFormatID_DatumBereich = 2,
        FeldFormatID_Zahl = 3,
        FeldFormatID_GeldMitCent = 4,
        FeldFormatID_GeldOhneCent = 5,
        FeldFormatID_Ja = 6,
        FeldFormatID_JaNein = 7,
        FeldFormatID_String = 8,
        FeldFormatID_Vordefiniert = 9,
        FeldFormatID_Enumeration = 10,
    };

    /// Kind 0, which is none of the ten, and the format letter NUL.
    FeldFormat() = default;
    FeldFormat(FeldFormatID_t const& id, char formatkennzeichen)
        : id_(id), formatkennzeichen_(formatkennzeichen) {}
    FeldFormat(FeldFormat const&) = default;
    FeldFormat& operator=(FeldFormat const&) = delete;

    /// A new validator, which the caller deletes. This format must outlive it.
    [[nodiscard]] virtual FeldFormatValidator* getValidator() const = 0;
    /// A new format of the same class with the same settings, which the caller deletes.
    [[nodiscard]] virtual FeldFormat* clone() const = 0;
    /// Third, where callers built elsewhere look for it.
    virtual ~FeldFormat();

    [[nodiscard]] virtual bool isNumerisch() const { return false; }
    [[nodiscard]] virtual bool isDatumFormat() const { return false; }
    [[nodiscard]] virtual bool isAnkreuzfeldFormat() const { return false; }
    [[nodiscard]] virtual bool isStringFormat() const { return false; }
    [[nodiscard]] virtual bool isEnumerationFormat() const { return false; }
    /// The decimal places of a number; -1 for a format without places.
    [[nodiscard]] virtual std::int32_t getAnzahlDecimalStellen() const { return -1; }

    /// The format letter, by which the formal check chooses its messages.
    [[nodiscard]] char get() const { return formatkennzeichen_; }
    [[nodiscard]] FeldFormatID_t getIDTyp() const { return id_; }

private:
    FeldFormatID_t id_{};
    char formatkennzeichen_ = '\0';
};

}  // namespace zelk::zelkbasis
