#include "validation/FormatFehlerCodeTabelle.h"

#include <algorithm>
#include <array>

namespace zelk::service {
namespace {

using enum Meldung;
using namespace zelkbasis::problem;

// Problems that only the validators of plug-ins report.
constexpr Code kZuLang = -2;
constexpr Code kTagAusserhalb = 3;
constexpr Code kFuehrendeNullen = 335;

/// One problem code, or several in a row that share their messages.
struct Codes {
    constexpr Codes(Code code) : von(code), bis(code) {}
    constexpr Codes(Code erster, Code letzter) : von(erster), bis(letzter) {}

    Code von;
    Code bis;
};

constexpr Codes kDatumsaufbau{kMonatNichtZweistellig, kDatumsformatFalsch};
constexpr Codes kKommafehler{kMehrereKommas, kKeineVorkommastelle};
constexpr Codes kIdNrFehler{kIdNrLaengeFalsch, kIdNrPruefzifferFalsch};

constexpr std::optional<char> kSonst;

struct Zeile {
    [[nodiscard]] constexpr bool giltFuer(Code code, char buchstabe) const {
        return codes.von <= code && code <= codes.bis &&
               formatkennzeichen.value_or(buchstabe) == buchstabe;
    }

    Codes codes;
    std::optional<char> formatkennzeichen;
    Meldung meldung;
};

/// The first row that fits holds, so `kSonst` follows the letters of its problem.
constexpr auto kFormatFehlerCodeTabelle = std::to_array<Zeile>({
    {kZuLang, kSonst, WertZuLang},

    {kAllgemein, '%', KeinBetragOhneVorzeichen},
    {kAllgemein, 'A', SteuernummerUngueltig},
    {kAllgemein, 'F', KeineDezimalzahlOhneVorzeichen},
    {kAllgemein, 'G', KeinePositiveGanzzahl},
    {kAllgemein, 'I', IdNrUngueltig},
    {kAllgemein, 'J', JaFeldUngueltig},
    {kAllgemein, 'M', KeineGanzzahlUngleichNull},
    {kAllgemein, 'N', KeineGanzzahl},
    {kAllgemein, 'O', KeineZiffernfolge},
    {kAllgemein, 'P', KeinBetrag},
    {kAllgemein, 'R', KeinPositiverBetrag},
    {kAllgemein, 'S', KeinBetragUngleichNull},
    {kAllgemein, 'U', KeineGanzzahlOhneVorzeichen},
    {kAllgemein, 'V', KeineDezimalzahl},
    {kAllgemein, 'W', WirtschaftsjahrFormatFalsch},
    {kAllgemein, 'X', AnkreuzfeldUngueltig},
    {kAllgemein, 'Y', JaNeinFeldUngueltig},

    // Dates
    {kDatumsaufbau, 'B', BereichFormatFalsch},
    {kDatumsaufbau, 'D', DatumFormatFalsch},
    {kDatumsaufbau, 'E', KurzdatumFormatFalsch},
    {kDatumsaufbau, 'K', MonatFormatFalsch},
    {kDatumsaufbau, 'L', MonatJahrFormatFalsch},
    {kDatumsaufbau, 'T', TagMonatFormatFalsch},
    {kDatumsaufbau, 'W', WirtschaftsjahrFormatFalsch},
    {kDatumsaufbau, kSonst, ZeitraumFormatFalsch},
    {kTagAusserhalb, 'E', KurzdatumTagUngueltig},
    {kTagAusserhalb, kSonst, DatumTagUngueltig},
    {kMonatFalsch, 'E', KurzdatumMonatUngueltig},
    {kMonatFalsch, 'K', MonatUngueltig},
    {kMonatFalsch, 'L', MonatJahrMonatUngueltig},
    {kMonatFalsch, kSonst, DatumMonatUngueltig},
    {kMonatHat28Tage, 'E', KurzdatumNur28Tage},
    {kMonatHat28Tage, kSonst, DatumNur28Tage},
    {kMonatHat29Tage, 'E', KurzdatumNur29Tage},
    {kMonatHat29Tage, kSonst, DatumNur29Tage},
    {kMonatHat30Tage, 'E', KurzdatumNur30Tage},
    {kMonatHat30Tage, kSonst, DatumNur30Tage},
    {kTagFalsch, 'E', KurzdatumTagUngueltig},
    {kTagFalsch, kSonst, DatumTagUngueltig},

    // The beginning of a range
    {imBeginn(kMonatFalsch), 'B', BereichVonMonatUngueltig},
    {imBeginn(kMonatFalsch), kSonst, ZeitraumVonMonatUngueltig},
    {kJahresbereichVor1960, 'W', WirtschaftsjahrBeginntZuFrueh},
    {imBeginn(kJahrVor1890), kSonst, ZeitraumVonVor1890},
    {imBeginn(kMonatHat28Tage), 'B', BereichVonNur28Tage},
    {imBeginn(kMonatHat28Tage), kSonst, ZeitraumVonNur28Tage},
    {imBeginn(kMonatHat29Tage), 'B', BereichVonNur29Tage},
    {imBeginn(kMonatHat29Tage), kSonst, ZeitraumVonNur29Tage},
    {imBeginn(kMonatHat30Tage), 'B', BereichVonNur30Tage},
    {imBeginn(kMonatHat30Tage), kSonst, ZeitraumVonNur30Tage},
    {imBeginn(kTagFalsch), 'B', BereichVonTagUngueltig},
    {imBeginn(kTagFalsch), kSonst, ZeitraumVonTagUngueltig},

    // The end of a range
    {imEnde(kMonatFalsch), 'B', BereichBisMonatUngueltig},
    {imEnde(kMonatFalsch), kSonst, ZeitraumBisMonatUngueltig},
    {kJahresbereichNachFolgejahr, 'W', WirtschaftsjahrEndetZuSpaet},
    {imEnde(kJahrVor1890), kSonst, ZeitraumBisVor1890},
    {imEnde(kMonatHat28Tage), 'B', BereichBisNur28Tage},
    {imEnde(kMonatHat28Tage), kSonst, ZeitraumBisNur28Tage},
    {imEnde(kMonatHat29Tage), 'B', BereichBisNur29Tage},
    {imEnde(kMonatHat29Tage), kSonst, ZeitraumBisNur29Tage},
    {imEnde(kMonatHat30Tage), 'B', BereichBisNur30Tage},
    {imEnde(kMonatHat30Tage), kSonst, ZeitraumBisNur30Tage},
    {imEnde(kTagFalsch), 'B', BereichBisTagUngueltig},
    {imEnde(kTagFalsch), kSonst, ZeitraumBisTagUngueltig},

    // Choices
    {kNichtJa, kSonst, JaFeldUngueltig},
    {kWederJaNochNein, kSonst, JaNeinFeldUngueltig},
    {kNichtInAuswahl, kSonst, NichtInAuswahlliste},

    // Numbers
    {kZweiStellenOhneMinus, kSonst, KeinBetragOhneVorzeichen},
    {kBisVierStellenOhneMinus, kSonst, KeineDezimalzahlOhneVorzeichen},
    {kGanzzahlPositiv, kSonst, KeinePositiveGanzzahl},
    {kGanzzahlOhneNull, kSonst, KeineGanzzahlUngleichNull},
    {kGanzzahl, kSonst, KeineGanzzahl},
    {kZweiStellen, kSonst, KeinBetrag},
    {kZweiStellenPositiv, kSonst, KeinPositiverBetrag},
    {kZweiStellenOhneNull, kSonst, KeinBetragUngleichNull},
    {kGanzzahlOhneMinus, kSonst, KeineGanzzahlOhneVorzeichen},
    {kBisVierStellen, kSonst, KeineDezimalzahl},
    {kKommafehler, '%', KeinBetragOhneVorzeichen},
    {kKommafehler, 'F', KeineDezimalzahlOhneVorzeichen},
    {kKommafehler, 'P', KeinBetrag},
    {kKommafehler, 'R', KeinPositiverBetrag},
    {kKommafehler, 'S', KeinBetragUngleichNull},
    {kKommafehler, 'V', KeineDezimalzahl},
    {kFuehrendeNullen, kSonst, FuehrendeNullen},

    // Identifiers
    {kIbanAufbauFalsch, kSonst, IbanAufbauFalsch},
    {kIbanLandUnbekannt, kSonst, IbanLandUnbekannt},
    {kIbanLandesaufbauFalsch, kSonst, IbanLandesaufbauFalsch},
    {kIbanPruefziffernFalsch, kSonst, IbanPruefziffernFalsch},
    {kBicAufbauFalsch, kSonst, BicAufbauFalsch},
    {kBicLandUnbekannt, kSonst, BicLandUnbekannt},
    {kIdNrFehler, kSonst, IdNrUngueltig},
    {kSteuernummerFalsch, kSonst, SteuernummerUngueltig},

    // Texts
    {kMusterVerfehltBeiO, kSonst, KeineZiffernfolge},
    {kNichtX, kSonst, AnkreuzfeldUngueltig},
});

}  // namespace

std::optional<Meldung> holeFormatFehlerCode(Code code, char formatkennzeichen) {
    auto const* const zeile = std::ranges::find_if(kFormatFehlerCodeTabelle, [=](Zeile const& z) {
        return z.giltFuer(code, formatkennzeichen);
    });
    if (zeile == kFormatFehlerCodeTabelle.end()) return std::nullopt;
    return zeile->meldung;
}

}  // namespace zelk::service
