#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include <zelk/basis/export.h>
#include <zelk/util/Random.h>

namespace zelk::common {

/// The transfer id of a tax case. Its 32 characters are "eh", the day of the year on which it was
/// made, a UUID in base 35 (the digits and the small letters without "l") and a check character.
///
/// An id is its own hash function: `std::unordered_map<QTID, T, QTID>`. Only assignment and `init`
/// change it, and one that fails does not.
class ZELKBASIS_EXPORT QTID {
public:
    /// As the day of `encodeQTID`: today's.
    static constexpr int kHeute = -1;

    /// Today's id for a new random UUID.
    QTID();
    /// Today's id for this UUID.
    explicit QTID(UUID const& uuid);
    QTID(QTID const&) = default;
    QTID& operator=(QTID const&) = default;
    virtual ~QTID();

    /// Makes the id anew from its UUID, with today's day.
    void init();

    /// The text of an id.
    /// @param uuid 8-4-4-4-12 hexadecimal digits in either case.
    /// @param tagesdatum the day of the year, 1 to 366, or `kHeute`.
    /// @param pruefziffer receives the check character unless it is null.
    /// @throws exception::InvalidFormatException when the UUID is not 32 hexadecimal digits and
    ///         four dashes, the day is out of range, the application id has not two characters, or
    ///         the id would hold a character that is no base-35 digit.
    static std::string encodeQTID(std::string const& uuid, std::string const& anwendungskennung,
                                  int tagesdatum, char* pruefziffer);

    /// The check character of a text.
    /// @throws exception::InvalidFormatException for a character that is no base-35 digit.
    [[nodiscard]] static char b35pruefziffer(std::string const& text);

    /// Orders by UUID, then day, then application id.
    /// @return -1, 0 or 1.
    [[nodiscard]] short compare(QTID const& other) const;
    [[nodiscard]] bool operator==(QTID const& other) const { return compare(other) == 0; }
    [[nodiscard]] bool operator<(QTID const& other) const { return compare(other) < 0; }

    /// The hash of the argument's text.
    std::uint32_t operator()(QTID const& id) const;

    [[nodiscard]] std::string const& getStringValue() const { return text_; }
    [[nodiscard]] UUID const& getUUID() const { return uuid_; }
    [[nodiscard]] std::string const& getAnwendungskennung() const { return anwendungskennung_; }
    /// @return the day of the year, 1 to 366.
    [[nodiscard]] int getTagesdatum() const { return tagesdatum_; }
    [[nodiscard]] char getPruefziffer() const { return pruefziffer_; }

private:
    std::string text_;  // first, because no other member allocates when it is assigned
    UUID uuid_;
    std::string anwendungskennung_;
    int tagesdatum_ = 0;
    char pruefziffer_ = '0';
};

ZELKBASIS_EXPORT std::ostream& operator<<(std::ostream& stream, QTID const& id);

}  // namespace zelk::common
