/*
 * Checks an IBAN in four steps: general structure, known country, the country's layout, and the
 * check digits by a remainder of 97. istGueltig stores the text in iban_, runs the steps in that
 * order and returns the code of the first that fails. It uses a table of layouts that is worked
 * out at compile time. The separate methods for country and layout instead exchange the layout as
 * the text of an expression, which is matched by a compiled Pattern.
 */
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>

#include <zelk/zelkbasis/IBANPruefer.h>

#include "core/Pattern.h"
#include "formats/Bankverbindung.h"
#include "platform/util/Immortal.h"

namespace zelk::zelkbasis {
namespace {

using zelkutil::isDigit;

constexpr std::size_t kStellenLand = 2;
constexpr std::size_t kStellenPruefziffern = 2;
constexpr std::size_t kStellenKopf = kStellenLand + kStellenPruefziffern;
constexpr std::size_t kHoechstlaenge = 34;

/// A country's regular expression: its code, then character classes with fixed counts. That is read
/// into a class for each position while it is compiled, so a check needs no expression engine.
class Landesformat {
public:
    // Writes one class per position: "AT[0-9]{2}[0-9]{5}[0-9]{11}" fills 2 + 5 + 11 positions
    // after the code, so laenge_ becomes 20. As this runs only at compile time, an unknown class
    // or a layout longer than kHoechstlaenge stops the build instead of failing in a check.
    consteval Landesformat(std::string_view muster) : muster_(muster) {
        for (auto rest = muster.substr(kStellenLand); !rest.empty();) {
            auto const klasse = klasseVon(nimmBis('{', rest));
            std::size_t anzahl = 0;
            for (char const c : nimmBis('}', rest)) {
                // Builds the count digit by digit: "11" gives 1, then 1 * 10 + 1 = 11.
                anzahl = anzahl * 10 + std::string_view("0123456789").find(c);
            }
            while (anzahl-- > 0) klassen_.at(laenge_++) = klasse;
        }
    }

    [[nodiscard]] constexpr std::string_view land() const {
        return muster_.substr(0, kStellenLand);
    }
    [[nodiscard]] std::string_view muster() const { return muster_; }

    /// For a text of letters and digits that begins with this country's code.
    [[nodiscard]] bool passt(std::string_view iban) const {
        // Ranges of different length are unequal, so this tests the length too: a DE text must
        // have 2 + 2 + 8 + 10 = 22 characters.
        return std::ranges::equal(iban, std::span(klassen_).first(laenge_), [](char c, Klasse k) {
            return k == Klasse::Beliebig ||
                   (k == Klasse::Ziffer ? isDigit(c) : zelkutil::isUpper(c));
        });
    }

private:
    // Beliebig must stay first, with the value zero: the two positions of the country code are
    // never written and keep it, so passt leaves them unchecked.
    enum class Klasse : std::uint8_t { Beliebig, Ziffer, Grossbuchstabe };

    static constexpr Klasse klasseVon(std::string_view text) {
        if (text == "[0-9]") return Klasse::Ziffer;
        if (text == "[A-Z]") return Klasse::Grossbuchstabe;
        if (text == "[a-zA-Z0-9]") return Klasse::Beliebig;
        throw std::invalid_argument("unknown character class");
    }

    // Returns the text before the end mark and removes both from the rest: with '{', "[0-9]{2}"
    // yields "[0-9]" and leaves "2}". If the mark is missing, the second substr starts past the
    // end and throws, which stops the build.
    static constexpr std::string_view nimmBis(char ende, std::string_view& text) {
        auto const stueck = text.substr(0, text.find(ende));
        text = text.substr(stueck.size() + 1);
        return stueck;
    }

    std::string_view muster_;
    std::array<Klasse, kHoechstlaenge> klassen_{};
    std::size_t laenge_ = kStellenLand;
};

constexpr Landesformat kIbanLandesformate[]{
    {"AT[0-9]{2}[0-9]{5}[0-9]{11}"},
    {"BE[0-9]{2}[0-9]{3}[0-9]{7}[0-9]{2}"},
    {"BG[0-9]{2}[A-Z]{4}[0-9]{4}[0-9]{2}[a-zA-Z0-9]{8}"},
    {"CH[0-9]{2}[0-9]{5}[a-zA-Z0-9]{12}"},
    {"CY[0-9]{2}[0-9]{3}[0-9]{5}[a-zA-Z0-9]{16}"},
    {"CZ[0-9]{2}[0-9]{4}[0-9]{6}[0-9]{10}"},
    {"DE[0-9]{2}[0-9]{8}[0-9]{10}"},
    {"DK[0-9]{2}[0-9]{4}[0-9]{9}[0-9]{1}"},
    {"EE[0-9]{2}[0-9]{2}[0-9]{2}[0-9]{11}[0-9]{1}"},
    {"ES[0-9]{2}[0-9]{4}[0-9]{4}[0-9]{1}[0-9]{1}[0-9]{10}"},
    {"FI[0-9]{2}[0-9]{6}[0-9]{7}[0-9]{1}"},
    {"FR[0-9]{2}[0-9]{5}[0-9]{5}[a-zA-Z0-9]{11}[0-9]{2}"},
    {"GB[0-9]{2}[A-Z]{4}[0-9]{6}[0-9]{8}"},
    {"GI[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{15}"},
    {"GR[0-9]{2}[0-9]{3}[0-9]{4}[a-zA-Z0-9]{16}"},
    {"HU[0-9]{2}[0-9]{3}[0-9]{4}[0-9]{1}[0-9]{15}[0-9]{1}"},
    {"IE[0-9]{2}[A-Z]{4}[0-9]{6}[0-9]{8}"},
    {"IS[0-9]{2}[0-9]{4}[0-9]{2}[0-9]{6}[0-9]{10}"},
    {"IT[0-9]{2}[A-Z]{1}[0-9]{5}[0-9]{5}[a-zA-Z0-9]{12}"},
    {"LI[0-9]{2}[0-9]{5}[a-zA-Z0-9]{12}"},
    {"LT[0-9]{2}[0-9]{5}[0-9]{11}"},
    {"LU[0-9]{2}[0-9]{3}[a-zA-Z0-9]{13}"},
    {"LV[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{13}"},
    {"MC[0-9]{2}[0-9]{5}[0-9]{5}[a-zA-Z0-9]{11}[0-9]{2}"},
    {"MT[0-9]{2}[A-Z]{4}[0-9]{5}[a-zA-Z0-9]{18}"},
    {"NL[0-9]{2}[A-Z]{4}[0-9]{10}"},
    {"NO[0-9]{2}[0-9]{4}[0-9]{6}[0-9]{1}"},
    {"PL[0-9]{2}[0-9]{8}[0-9]{16}"},
    {"PT[0-9]{2}[0-9]{4}[0-9]{4}[0-9]{11}[0-9]{2}"},
    {"RO[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{16}"},
    {"SE[0-9]{2}[0-9]{3}[0-9]{16}[0-9]{1}"},
    {"SI[0-9]{2}[0-9]{5}[0-9]{8}[0-9]{2}"},
    {"SK[0-9]{2}[0-9]{4}[0-9]{6}[0-9]{10}"},
};
// findeLandesformat searches by halving, which needs this order; a line added in the wrong place
// does not compile.
static_assert(std::ranges::is_sorted(kIbanLandesformate, {}, &Landesformat::land));

// The length comes first because the substr for the check digits would throw on a text shorter
// than two characters. More than four are required, so that something follows the head.
bool hatAufbau(std::string_view iban) {
    return iban.size() > kStellenKopf && iban.size() <= kHoechstlaenge &&
           nurBuchstaben(iban.substr(0, kStellenLand)) &&
           zelkutil::isNumeric(iban.substr(kStellenLand, kStellenPruefziffern)) &&
           nurBuchstabenUndZiffern(iban);
}

Landesformat const* findeLandesformat(std::string_view land) {
    auto const* format =
        std::ranges::lower_bound(kIbanLandesformate, land, {}, &Landesformat::land);
    // The search yields the first country not below the wanted one: "DD" lands on DE, so the codes
    // must still be compared. "de" sorts after every entry and gives the end, which must not be
    // dereferenced.
    bool const gefunden = format != std::end(kIbanLandesformate) && format->land() == land;
    return meldeLaenderkennung(gefunden) ? format : nullptr;
}

/// The expressions of all countries, compiled at the first check against one of them.
struct Landesmuster {
    Landesmuster() {
        for (auto const& format : kIbanLandesformate) {
            // The keys are views of the table's string literals, which last as long as the
            // program.
            kompiliert.try_emplace(format.muster(), format.muster());
        }
    }

    std::map<std::string_view, Pattern const, std::less<>> kompiliert;
};

/// Null unless the expression is one of a country's.
Pattern const* kompiliertesLandesmuster(std::string_view muster) {
    auto const& kompiliert = zelkutil::immortal<Landesmuster>().kompiliert;
    auto const gefunden = kompiliert.find(muster);
    return gefunden != kompiliert.end() ? &gefunden->second : nullptr;
}

bool meldeLandesformat(bool passt) {
    return meldeUrteil("Landesformat ist", passt);
}

/// A digit stands for itself, and the letters A to Z in either case for 10 to 35.
unsigned ibanZeichenZuZiffern(char c) {
    return static_cast<unsigned>(isDigit(c) ? c - '0' : zelkutil::upperCase(c) - 'A' + 10);
}

/// The remainder by 97 of the number that a text spells with its head moved to the end. Nothing
/// unless it is all letters and digits.
std::optional<std::uint64_t> divisionsrest(std::string_view iban) {
    // Dividing only when two more digits might not fit saves most of the divisions.
    constexpr std::uint64_t kDivisor = 97;
    // Below this bound a step gives less than 10^18, even when a letter shifts by two digits, and
    // that fits into 64 bits. Reducing midway does not change the final remainder.
    constexpr std::uint64_t kVoll = 10'000'000'000'000'000;

    auto const kopf = iban.substr(0, kStellenKopf);
    std::uint64_t zahl = 0;
    // Puts the head last without building a new string: "DE383456" is read as 3456, then DE38.
    for (auto const teil : {iban.substr(kopf.size()), kopf}) {
        for (char const c : teil) {
            if (!zelkutil::isAlnum(c)) return std::nullopt;
            if (zahl >= kVoll) zahl %= kDivisor;
            // A letter adds two digits, so the number shifts by 100: D appends 13 and E appends
            // 14.
            zahl = zahl * (isDigit(c) ? 10 : 100) + ibanZeichenZuZiffern(c);
        }
    }
    return zahl % kDivisor;
}

}  // namespace

zelk_fehlercode IBANPruefer::istGueltig(std::string const& iban) {
    kBasisLog.debug("IBANPruefer::istGueltig {}", iban);
    // The steps below read iban_ rather than the parameter, so it must be set before the first of
    // them.
    iban_ = iban;

    std::string laenderkennung;
    // This step must pass first: it fills laenderkennung, and passt relies on a text of letters
    // and digits only.
    if (!istFormalGueltig(laenderkennung)) return ZELK_IBAN_AUFBAU_FALSCH;
    auto const* format = findeLandesformat(laenderkennung);
    if (format == nullptr) return ZELK_IBAN_LAND_UNBEKANNT;
    if (!meldeLandesformat(format->passt(iban_))) return ZELK_IBAN_LANDESAUFBAU_FALSCH;
    if (!istPruefzifferGueltig()) return ZELK_IBAN_PRUEFZIFFERN_FALSCH;
    return ZELK_OK;
}

bool IBANPruefer::istFormalGueltig(std::string& laenderkennung) const {
    if (!meldeUrteil("IBAN ist formal", hatAufbau(iban_))) return false;
    laenderkennung.assign(iban_, 0, kStellenLand);
    return true;
}

// On success landesformat receives the country's expression, ready for istLandesformatGueltig; on
// failure it stays as it was.
bool IBANPruefer::istLaenderkennungGueltig(std::string const& laenderkennung,
                                           std::string& landesformat) const {
    auto const* format = findeLandesformat(laenderkennung);
    if (format == nullptr) return false;
    landesformat = format->muster();
    return true;
}

bool IBANPruefer::istLandesformatGueltig(std::string const& landesformat) const {
    try {
        // A country's expression is compiled once, any other for this check alone.
        auto const* landesmuster = kompiliertesLandesmuster(landesformat);
        return meldeLandesformat(landesmuster != nullptr ? landesmuster->matches(iban_)
                                                         : Pattern(landesformat).matches(iban_));
    } catch (std::runtime_error const&) {
        // An expression that cannot be compiled counts as one that the IBAN does not fit, so the
        // caller gets false and no exception.
        return meldeLandesformat(false);
    }
}

bool IBANPruefer::istPruefzifferGueltig() const {
    auto const rest = divisionsrest(iban_);
    if (!rest) {
        kBasisLog.debug("Unerwarteter Buchstabe");
        return false;
    }
    kBasisLog.debug("Prüfzifferndivision ok."_latin9);
    // Valid check digits leave exactly 1. "DE383456" spells 3456131438, which leaves 1, while
    // "DE123456" spells 3456131412 and leaves 72.
    if (*rest != 1) {
        kBasisLog.debug("Prüfzifferndivisionsrest ist ungültig"_latin9);
        return false;
    }
    kBasisLog.debug("Prüfziffer ist gültig."_latin9);
    return true;
}

}  // namespace zelk::zelkbasis
