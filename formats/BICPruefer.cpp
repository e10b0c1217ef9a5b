/*
 * Judges a BIC in two steps and returns the code of the first that fails: its structure, then its
 * country code against a fixed list. The first step hands the country code to the second by
 * reference, so "ABCDDE12" passes the structure and then has "DE" looked up.
 */
#include <zelk/zelkbasis/BICPruefer.h>

#include "formats/Bankverbindung.h"

namespace zelk::zelkbasis {
namespace {

constexpr std::string_view kBicLaenderkennungen[]{
    "AT", "BE", "BG", "CH", "CY", "CZ", "DE", "DK", "EE", "ES", "FI", "FR", "GB",
    "GF", "GI", "GP", "GR", "HU", "IE", "IS", "IT", "LI", "LT", "LU", "LV", "MC",
    "MQ", "MT", "NL", "NO", "PL", "PT", "RE", "RO", "SE", "SI", "SK"};
// The binary search below needs this order, so an entry out of place stops the build.
static_assert(std::ranges::is_sorted(kBicLaenderkennungen));

constexpr std::size_t kStellenBank = 4;
constexpr std::size_t kStellenLand = 2;
constexpr std::size_t kLaengeOhneFiliale = 8;
constexpr std::size_t kLaengeMitFiliale = 11;

bool hatAufbau(std::string_view bic) {
    return (bic.size() == kLaengeOhneFiliale || bic.size() == kLaengeMitFiliale) &&
           nurBuchstaben(bic.substr(0, kStellenBank + kStellenLand)) &&
           nurBuchstabenUndZiffern(bic);
}

}  // namespace

zelk_fehlercode BICPruefer::istGueltig(std::string const& bic) {
    kBasisLog.debug("BICPruefer::istGueltig {}", bic);
    std::string laenderkennung;
    if (!istFormalGueltig(bic, laenderkennung)) return ZELK_BIC_AUFBAU_FALSCH;
    if (!istLaenderkennungGueltig(laenderkennung)) return ZELK_BIC_LAND_UNBEKANNT;
    return ZELK_OK;
}

// Sets laenderkennung just when the structure is right; otherwise it stays as the caller passed
// it.
bool BICPruefer::istFormalGueltig(std::string const& bic, std::string& laenderkennung) const {
    if (!meldeUrteil("BIC ist formal", hatAufbau(bic))) return false;
    laenderkennung = bic.substr(kStellenBank, kStellenLand);
    return true;
}

bool BICPruefer::istLaenderkennungGueltig(std::string const& laenderkennung) const {
    // The search compares exactly: "de" passes the structure check, which takes small letters, but
    // is not found here.
    return meldeLaenderkennung(
        std::ranges::binary_search(kBicLaenderkennungen, std::string_view(laenderkennung)));
}

}  // namespace zelk::zelkbasis
