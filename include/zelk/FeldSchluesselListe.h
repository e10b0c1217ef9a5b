#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include <zelk/FeldSchluessel.h>
#include <zelk/basis/export.h>

/// An ordered list of field keys, in which a key may occur more than once.
///
/// As a text, the keys are separated by "," or ";", and each is written
/// "Feldkennung@USB/LfNrVordruck.ZeilenIndex" with any of the numbers left out. No text is an
/// error: a key without a name is skipped, a name is cut to 99 characters, and a number is read up
/// to the first character that is neither a digit nor a blank, modulo 2^32.
class ZELKBASIS_EXPORT FeldSchluesselListe {
public:
    using const_iterator = std::vector<FeldSchluessel>::const_iterator;

    explicit FeldSchluesselListe(FeldSchluessel const& key);
    explicit FeldSchluesselListe(std::string const& text);
    /// All keys of `first`, then those of `second` that are not in `first`.
    FeldSchluesselListe(FeldSchluesselListe const& first, FeldSchluesselListe const& second);
    FeldSchluesselListe(FeldSchluesselListe const&) = default;
    FeldSchluesselListe(FeldSchluesselListe&&) = default;
    FeldSchluesselListe& operator=(FeldSchluesselListe const&) = default;
    FeldSchluesselListe& operator=(FeldSchluesselListe&&) = default;
    virtual ~FeldSchluesselListe();

    /// Appends the one key that is written from `begin` up to `end`.
    /// @return always 0.
    int parseFeldSchluessel(char const* begin, char const* end);

    /// Appends the keys of a text, which ends at its first NUL. Null counts as the empty text.
    /// @return always 0.
    int parseFeldSchluesselListe(char const* text);
    int parseFeldSchluesselListe(std::string const& text);

    /// The keys without their sub-areas, joined by ";".
    [[nodiscard]] std::string toString() const;

    [[nodiscard]] const_iterator begin() const noexcept { return keys_.begin(); }
    [[nodiscard]] const_iterator end() const noexcept { return keys_.end(); }
    [[nodiscard]] std::size_t size() const noexcept { return keys_.size(); }
    [[nodiscard]] bool empty() const noexcept { return keys_.empty(); }

private:
    std::vector<FeldSchluessel> keys_;
};

ZELKBASIS_EXPORT std::ostream& operator<<(std::ostream& stream, FeldSchluesselListe const& list);
