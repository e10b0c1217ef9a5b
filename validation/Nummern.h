#pragma once

/// @file
/// How the numbers of a key and a caller's arguments select the occurrences of a field.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <zelk/FeldSchluessel.h>
#include <zelk/SteuerFallFeldWerte.h>
#include <zelk/util/Logger.h>

namespace zelk {

/// Whether a number names no single sub-area, form instance or line.
[[nodiscard]] constexpr bool istOffen(std::uint32_t nummer) {
    return nummer == 0 || nummer == kAlle;
}

/// The key's number, or the argument in place of 0.
[[nodiscard]] constexpr std::uint32_t fallsNull(std::uint32_t nummer, std::uint32_t argument) {
    return nummer == 0 ? argument : nummer;
}

/// The key's number, or the argument in place of 0 and of `kAlle`.
[[nodiscard]] constexpr std::uint32_t fallsOffen(std::uint32_t nummer, std::uint32_t argument) {
    return istOffen(nummer) ? argument : nummer;
}

/// One number, which the store is given as it is, or none for all up to the field's highest.
using Nummer = std::optional<std::uint32_t>;

[[nodiscard]] constexpr Nummer jedeFalls(bool jede, std::uint32_t nummer) {
    return jede ? std::nullopt : Nummer(nummer);
}

/// Positions of one field. Sub-areas count from 0, form instances and lines from 1.
struct Auswahl {
    Nummer usb;
    Nummer lfNrVordruck;
    Nummer zeilenIndex;
};

/// What a walk does with consecutive positions that hold no value.
enum class Luecken {
    Besuchen,
    /// Visits only enough of them to show that there is a gap. The time then follows the number of
    /// values, however high their positions are.
    Abkuerzen
};

/// The store logs each `existiertFeld` at this level.
inline constexpr auto kExistenzLevel = logger::Level::Debug;

/// For a walk in which each empty position leaves a line of this level in the log.
[[nodiscard]] inline Luecken lueckenBei(logger::Level level) {
    return logger::isEnabled(level) ? Luecken::Besuchen : Luecken::Abkuerzen;
}

/// Visits the selected positions in ascending order. An object of a class that is not the library's
/// own has each of them visited, whatever `luecken` says. The numbers are counted, not stored, so a
/// bound as high as `kAlle` costs a step for each number, but no memory.
void durchlaufe(SteuerFallFeldWerte const& werte, std::string const& feldkennung,
                Auswahl const& auswahl, Luecken luecken,
                std::function<void(FeldPosition const&)> const& besuche);

}  // namespace zelk
