/*
 * Holds the definition of a number field and creates the validator that fits it. The general
 * format and the two money formats store the same settings through one shared constructor and
 * differ in their id, their validator and their clone. The settings are stored as given, without
 * range checks; their meaning comes from the validators that read them.
 */
#include <utility>

#include <zelk/zelkbasis/FeldFormatZahl.h>

namespace zelk::zelkbasis {
namespace {

// Any other character means no, a lower-case 'y' included.
constexpr char kJa = 'Y';

}  // namespace

FeldFormatZahl::FeldFormatZahl(std::int32_t maxLaenge, std::string vorzeichenModus,
                               std::int32_t nachkommastellen, std::int32_t nachkommastellenBis,
                               std::int32_t vorkommastellen, char nullErlaubt,
                               char fuehrendeNullenErlaubt, char formatkennzeichen)
    : FeldFormatZahl(FeldFormatID_Zahl, maxLaenge, std::move(vorzeichenModus), nachkommastellen,
                     nachkommastellenBis, vorkommastellen, nullErlaubt, fuehrendeNullenErlaubt,
                     formatkennzeichen) {}

// The constructor through which all three formats pass, each with its own id. The decimals, their
// upper bound and the digits before the comma follow each other as plain integers, so swapped
// arguments would still compile. Negative decimals are kept, as the validator takes two negative
// values to mean up to four decimals.
FeldFormatZahl::FeldFormatZahl(FeldFormatID_t const& id, std::int32_t maxLaenge,
                               std::string vorzeichenModus, std::int32_t nachkommastellen,
                               std::int32_t nachkommastellenBis, std::int32_t vorkommastellen,
                               char nullErlaubt, char fuehrendeNullenErlaubt,
                               char formatkennzeichen)
    : FeldFormat(id, formatkennzeichen),
      maxLaenge_(maxLaenge),
      vorzeichenModus_(std::move(vorzeichenModus)),
      nachkommastellen_(nachkommastellen),
      nachkommastellenBis_(nachkommastellenBis),
      vorkommastellen_(vorkommastellen),
      nullErlaubt_(nullErlaubt == kJa),
      fuehrendeNullenErlaubt_(fuehrendeNullenErlaubt == kJa) {}

FeldFormatValidator* FeldFormatZahl::getValidator() const {
    return new FeldFormatValidatorZahl(this);
}

// A derived format must override this. Copied here, a money format would shrink to a
// FeldFormatZahl and from then on be checked by the general validator.
FeldFormat* FeldFormatZahl::clone() const {
    return new FeldFormatZahl(*this);
}

// The decimals are stored like those of any number, but the validator applies the rule for exactly
// two whatever they say.
FeldFormatGeldMitCent::FeldFormatGeldMitCent(std::int32_t maxLaenge, std::string vorzeichenModus,
                                             std::int32_t nachkommastellen,
                                             std::int32_t nachkommastellenBis,
                                             std::int32_t vorkommastellen, char nullErlaubt,
                                             char fuehrendeNullenErlaubt, char formatkennzeichen)
    : FeldFormatZahl(FeldFormatID_GeldMitCent, maxLaenge, std::move(vorzeichenModus),
                     nachkommastellen, nachkommastellenBis, vorkommastellen, nullErlaubt,
                     fuehrendeNullenErlaubt, formatkennzeichen) {}

FeldFormatValidator* FeldFormatGeldMitCent::getValidator() const {
    return new FeldFormatValidatorGeldMitCent(this);
}

FeldFormat* FeldFormatGeldMitCent::clone() const {
    return new FeldFormatGeldMitCent(*this);
}

// Here too the decimals do not select the rule: the validator applies the one for whole numbers,
// so "12,00" fails even if two decimals are configured.
FeldFormatGeldOhneCent::FeldFormatGeldOhneCent(std::int32_t maxLaenge, std::string vorzeichenModus,
                                               std::int32_t nachkommastellen,
                                               std::int32_t nachkommastellenBis,
                                               std::int32_t vorkommastellen, char nullErlaubt,
                                               char fuehrendeNullenErlaubt, char formatkennzeichen)
    : FeldFormatZahl(FeldFormatID_GeldOhneCent, maxLaenge, std::move(vorzeichenModus),
                     nachkommastellen, nachkommastellenBis, vorkommastellen, nullErlaubt,
                     fuehrendeNullenErlaubt, formatkennzeichen) {}

FeldFormatValidator* FeldFormatGeldOhneCent::getValidator() const {
    return new FeldFormatValidatorGeldOhneCent(this);
}

FeldFormat* FeldFormatGeldOhneCent::clone() const {
    return new FeldFormatGeldOhneCent(*this);
}

}  // namespace zelk::zelkbasis
