/*
 * Checks the header data of a declaration and files what is wrong as findings in the caller's
 * result. `pruefeVorsatz` runs a chain of small checks in a fixed order and hands one `Befunde`
 * through all of them, which writes the findings and remembers that there was one. Most later
 * checks run only while nothing has been found, so they can build on the fields that the mandatory
 * check has confirmed. The checks of tax numbers and identification numbers are called regardless
 * and decide for themselves what an earlier finding rules out.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include <zelk/konstanten.h>
#include <zelk/steuernummern.h>
#include <zelk/util/Latin9.h>
#include <zelk/util/Text.h>
#include <zelk/zelkbasis/VorsatzPruefer.h>
#include <zelk/zelkbasis/checkSteuerID.h>

#include "core/herstellernummern.h"
#include "platform/util/Log.h"
#include "refdata/Meldung.h"

namespace zelk::zelkbasis {
namespace {

using Erklaerung = data::ZElKErklSteuerFall;
using zelkutil::int2String;
using zelkutil::isNumeric;
using zelkutil::string2Int;
using zelkutil::trimmed;

constexpr logger::Log kLog{"VorsatzPruefer"};

constexpr std::string_view kArtSteuernummer = "S";
constexpr std::string_view kArtOrdnungsbegriff = "O";
constexpr std::size_t kSteuernummerLaenge = 13;
constexpr std::size_t kFinanzamtLaenge = 4;
constexpr std::size_t kHerstellerIdLaenge = 5;
constexpr int kVersandOhneAuthentifizierung = 1;
constexpr std::int32_t kErstesJahrMitIdNr = 2007;
constexpr std::int32_t kErstesJahrMitIdNrBeschraenkt = 2011;

/// The rule that a finding is filed under; each message always has the same.
enum Regel : std::int32_t { kRegel0, kRegel1 };

struct Verstoss {
    bool liegtVor;
    Meldung meldung;
};

// Owns its text, because a getter may hand back a temporary that would be gone before the table is
// read.
struct Hoechstlaenge {
    std::string text;
    std::size_t laenge;
    Meldung meldung;
};

/// Reports findings, and remembers whether there was one.
class Befunde {
public:
    // Keeps a reference, so the result must outlive this object. Findings that the result already
    // holds from elsewhere do not count for `keine`.
    explicit Befunde(PruefErgebnis& ergebnis) : ergebnis_(ergebnis) {}

    [[nodiscard]] bool keine() const { return keine_; }

    void melde(Regel regel, Meldung meldung) {
        ergebnis_.addFehler(RegelId(regel), idVon(meldung), "");
        keine_ = false;
    }

    // Files at most one message, that of the first entry that applies, so the order of the entries
    // is a ranking. The list is complete before the call: every condition is evaluated even when
    // an earlier one already holds, and none may depend on the ones before it.
    void meldeErsten(Regel regel, std::initializer_list<Verstoss> verstoesse) {
        auto const* const erster = std::ranges::find(verstoesse, true, &Verstoss::liegtVor);
        if (erster != verstoesse.end()) melde(regel, erster->meldung);
    }

private:
    PruefErgebnis& ergebnis_;
    bool keine_ = true;
};

// Text made up of blanks counts as missing too.
bool fehlt(std::string_view angabe) {
    return trimmed(angabe).empty();
}

// The length test comes first because it makes the access at index 4 valid. "1234012345678" passes
// with 13 digits and a 0 behind the first four; "1234112345678" fails at index 4.
bool istFormalSteuernummer(std::string_view text) {
    return text.size() == kSteuernummerLaenge && isNumeric(text) && text[kFinanzamtLaenge] == '0';
}

// Works in two stages: the second, about the tax case itself, starts only if nothing has been
// found about sender, manufacturer and version.
void pruefePflichtfelder(Erklaerung const& fall, Befunde& befunde) {
    auto const absender = fall.getDatenLieferant();
    befunde.meldeErsten(kRegel1, {{fehlt(fall.getHerstellerAngaben()), Meldung::CopyrightFehlt},
                                  {fall.getHerstellerId().empty(), Meldung::HerstellerIdFehlt},
                                  {fehlt(absender.name), Meldung::AbsenderNameFehlt},
                                  {fehlt(absender.strasse), Meldung::AbsenderStrasseFehlt},
                                  {fehlt(absender.ort), Meldung::AbsenderOrtFehlt}});
    // Stands apart from the group above, so a case without a sender name and without a version
    // gets two findings at once.
    if (fehlt(fall.getDatensatzformatVersion())) befunde.melde(kRegel1, Meldung::VersionFehlt);
    if (!befunde.keine()) return;

    auto const& id = fall.getSteuerFallId();
    bool const ohneZeitraum = id.veranlagungszeitraum.art == Veranlagungszeitraum::Art::Ungueltig;
    befunde.meldeErsten(kRegel1,
                        {{fall.getFinanzamtsnummer() == 0, Meldung::FinanzamtFehlt},
                         {fehlt(fall.getArtOrdnungsnummer()), Meldung::OrdnungsnummerArtFehlt},
                         {fehlt(id.unterfallart.text), Meldung::UnterfallartFehlt},
                         {ohneZeitraum, Meldung::ZeitraumFehlt},
                         {fehlt(fall.getVorgangVeranlagung()), Meldung::VorgangFehlt}});
}

// Compares exactly and without trimming: "S " gets past the mandatory check but is refused here.
void pruefeOrdnungsnummerArt(Erklaerung const& fall, Befunde& befunde) {
    auto const art = fall.getArtOrdnungsnummer();
    if (art != kArtSteuernummer && art != kArtOrdnungsbegriff) {
        befunde.melde(kRegel0, Meldung::OrdnungsnummerArtUngueltig);
    }
}

// One manufacturer id needs only the formal pattern; for the others the number must also pass the
// library's full check.
bool istSteuernummerGueltig(std::string const& nummer, std::string_view herstellerId) {
    if (herstellerId == int2String(hersteller::kVrzDreistellig)) {
        return istFormalSteuernummer(nummer);
    }
    // The full check takes a C text and would not see what follows a NUL.
    return isNumeric(nummer) && Pruefe_Steuernummer_no_info(nummer.c_str()) == ZELK_OK;
}

// Runs even after earlier findings. If the kind of number is missing or is not "S", there is no
// tax number to judge and the function ends at once.
void pruefeSteuernummer(Erklaerung const& fall, Befunde& befunde) {
    if (fall.getArtOrdnungsnummer() != kArtSteuernummer) return;
    auto const& nummer = fall.getSteuerFallId().steuerId.steuernummer;
    // Office and tax number are compared by their first four characters: office 1234 fits
    // "1234012345678". The comparison is left out after an earlier finding, since the office
    // itself may be what is missing.
    auto const finanzamt = int2String(fall.getFinanzamtsnummer()).substr(0, kFinanzamtLaenge);
    if (nummer.empty()) {
        befunde.melde(kRegel1, Meldung::SteuernummerFehlt);
    } else if (befunde.keine() && nummer.substr(0, kFinanzamtLaenge) != finanzamt) {
        befunde.melde(kRegel1, Meldung::FinanzamtPasstNichtZurSteuernummer);
    }
    // Reached whatever the branches above have found, so a number of the wrong office that is also
    // invalid yields two findings.
    if (!istSteuernummerGueltig(nummer, fall.getHerstellerId())) {
        kLog.debug("Falsche Steuernummer: {}", nummer);
        befunde.melde(kRegel0, Meldung::VorsatzSteuernummerUngueltig);
    }
}

// The two tests are independent and can both file a finding. The block on new entries matters only
// for kind "O", and the test of the kind stands first so that the lookup is not made for others.
void pruefeFinanzamt(Erklaerung const& fall, Befunde& befunde) {
    auto const finanzamt = fall.getFinanzamtsnummer();
    if (fall.getArtOrdnungsnummer() == kArtOrdnungsbegriff &&
        NeuaufnahmenGesperrt(finanzamt, string2Int(fall.getHerstellerId()),
                             fall.getUnterfallart().text.c_str()) != 0) {
        befunde.melde(kRegel1, Meldung::NeuaufnahmeGesperrt);
    }
    if (Pruefe_BUFA_Nr(int2String(finanzamt).c_str()) != ZELK_BUFA_BEKANNT) {
        befunde.melde(kRegel0, Meldung::FinanzamtUngueltig);
    }
}

// Unrestricted cases may carry the numbers from 2007 on, restricted ones from 2011 on and only
// without a number for the wife. A restricted case of 2010 is refused, as is one of 2011 with both
// numbers. Other kinds may not carry them at all.
bool sindIdNrnErlaubt(SteuerId const& id, Unterfallart const& ufa, std::int32_t jahr) {
    if (ufa.code == unterfallart::kESt.code) return jahr >= kErstesJahrMitIdNr;
    return ufa.code == unterfallart::kEStBeschraenkt.code &&
           jahr >= kErstesJahrMitIdNrBeschraenkt && id.identifikationsnummerEhefrau.empty();
}

// Sub-type and year are those the caller checks against, which need not be the ones in the case
// itself.
void pruefeIdNrn(Erklaerung const& fall, Unterfallart const& ufa, std::int32_t jahr,
                 Befunde& befunde) {
    auto const& id = fall.getSteuerFallId().steuerId;
    if (id.identifikationsnummer.empty() && id.identifikationsnummerEhefrau.empty()) return;
    if (!sindIdNrnErlaubt(id, ufa, jahr)) befunde.melde(kRegel0, Meldung::IdNrNichtErlaubt);
    // A finding from any earlier check ends it here too, so the numbers themselves are judged only
    // in a case without findings so far.
    if (!befunde.keine()) return;

    // Either number may be absent on its own, so an empty one is passed over instead of being
    // reported as invalid.
    auto const pruefe = [&](std::string const& nummer, Meldung meldung) {
        if (nummer.empty()) return;
        if (checkSteuerID(nummer, fall.getTestmerker(), nullptr) != ZELK_STEUERID_GUELTIG) {
            befunde.melde(kRegel0, meldung);
        }
    };
    pruefe(id.identifikationsnummer, Meldung::IdNrEhemannUngueltig);
    pruefe(id.identifikationsnummerEhefrau, Meldung::IdNrEhefrauUngueltig);
}

// An empty kind of address is allowed. "PK" is accepted from a single manufacturer only.
void pruefeAdressart(Erklaerung const& fall, Befunde& befunde) {
    auto const art = zelkutil::trim(fall.getArtAdresseRueckuebermittlung());
    if (art.empty() || art == "INTERNET") return;
    if (art == "PK" && string2Int(fall.getHerstellerId()) == hersteller::kVrzDreistellig) return;
    befunde.melde(kRegel0, Meldung::AdressartUngueltig);
}

void pruefeXmlDatensatz(Erklaerung const& fall, Befunde& befunde) {
    if (fall.getDatensatzformat() != Erklaerung::kDatensatzformatXml) return;
    auto const& abholung = fall.getRueckuebermittlungBescheid();
    bool const hatSchluessel = !fall.getSchluesselBescheidabholung().empty();
    bool const brauchtSchluessel =
        abholung == "ja" && fall.getVersandVorgang() == kVersandOhneAuthentifizierung;
    // An empty answer is also neither "ja" nor "nein", so its own message has to stand before the
    // general one. With "ja" a key is required only for dispatch 1 and tolerated otherwise; with
    // "nein" any key is refused.
    befunde.meldeErsten(
        kRegel0, {{fall.getDatensatzformatVersion() != "2", Meldung::XmlVersionNichtUnterstuetzt},
                  {abholung.empty(), Meldung::BescheidAngabeFehlt},
                  {abholung != "ja" && abholung != "nein", Meldung::BescheidAngabeUngueltig},
                  {brauchtSchluessel && !hatSchluessel, Meldung::SchluesselFehlt},
                  {abholung == "nein" && hatSchluessel, Meldung::SchluesselNichtErlaubt}});
}

// The version is compared as text: "0004" is supported, "4" is not.
void pruefeDatensatzFesterBreite(Erklaerung const& fall, Befunde& befunde) {
    if (fall.getDatensatzformat() != Erklaerung::kDatensatzformatFesteBreite) return;
    auto const& version = fall.getDatensatzformatVersion();
    if (version != "0004" && version != "0005") {
        befunde.melde(kRegel0, Meldung::DatensatzVersionNichtUnterstuetzt);
    }
}

// The postal code is optional, but if given it must be numeric; its length is left to
// `pruefeLaengen`. The manufacturer id must have exactly five digits.
void pruefeZiffernfelder(Erklaerung const& fall, Befunde& befunde) {
    auto const plz = fall.getDatenLieferant().plz;
    auto const id = fall.getHerstellerId();
    befunde.meldeErsten(
        kRegel1,
        {{!fehlt(plz) && !isNumeric(plz), Meldung::AbsenderPlzNichtNumerisch},
         {!isNumeric(id) || id.size() != kHerstellerIdLaenge, Meldung::HerstellerIdUngueltig}});
}

void pruefeMaxLaenge(Hoechstlaenge const& grenze, Befunde& befunde) {
    if (grenze.text.size() > grenze.laenge) befunde.melde(kRegel1, grenze.meldung);
}

// Unlike the grouped checks, this one files a finding for every text that is too long. The limit
// itself is still allowed: a name of 45 passes, one of 46 does not. Sizes are those of the
// untrimmed strings, in bytes.
void pruefeLaengen(Erklaerung const& fall, Befunde& befunde) {
    auto const absender = fall.getDatenLieferant();
    Hoechstlaenge const hoechstlaengen[]{
        {absender.name, 45, Meldung::AbsenderNameZuLang},
        {absender.strasse, 30, Meldung::AbsenderStrasseZuLang},
        {absender.plz, 5, Meldung::AbsenderPlzZuLang},
        {absender.ort, 29, Meldung::AbsenderOrtZuLang},
        {fall.getHerstellerAngaben(), 50, Meldung::CopyrightZuLang},
        {fall.getArtAdresseRueckuebermittlung(), 10, Meldung::AdressartZuLang},
        {fall.getSchluesselBescheidabholung(), 2997, Meldung::SchluesselZuLang},
        {fall.getEmailBescheidbenachrichtigung(), 290, Meldung::EmailAdresseZuLang},
        {fall.getSteuerFallId().veranlagungszeitraum.text, 4, Meldung::JahrNichtVierstellig},
    };
    for (auto const& grenze : hoechstlaengen) pruefeMaxLaenge(grenze, befunde);
}

}  // namespace

// Returns true if there was a finding, the reverse of `pflichtfeldPruefungen`.
bool VorsatzPruefer::pruefeVorsatz(data::ZElKSteuerFallBase const& fall, Unterfallart const& ufa,
                                   Veranlagungszeitraum const& vz, PruefErgebnis& ergebnis) const {
    kLog.enter("VorsatzPruefer::pruefeVorsatz");
    // A case of another type makes this cast throw `std::bad_cast` before anything is checked.
    auto const& erklaerung = dynamic_cast<Erklaerung const&>(fall);
    kLog.report("ZElKMasterValidierungsService", "Formale Prüfung gestartet, {}"_latin9,
                fall.getID().getStringValue());

    Befunde befunde(ergebnis);
    pruefePflichtfelder(erklaerung, befunde);
    if (befunde.keine()) pruefeOrdnungsnummerArt(erklaerung, befunde);
    pruefeSteuernummer(erklaerung, befunde);
    if (befunde.keine()) pruefeFinanzamt(erklaerung, befunde);
    pruefeIdNrn(erklaerung, ufa, vz.jahr, befunde);
    if (befunde.keine()) pruefeAdressart(erklaerung, befunde);
    if (befunde.keine()) pruefeXmlDatensatz(erklaerung, befunde);
    if (befunde.keine()) pruefeDatensatzFesterBreite(erklaerung, befunde);
    if (befunde.keine()) pruefeZiffernfelder(erklaerung, befunde);
    if (befunde.keine()) pruefeLaengen(erklaerung, befunde);
    return !befunde.keine();
}

// Returns true if nothing is missing. Sub-type and period have no influence on the outcome.
bool VorsatzPruefer::pflichtfeldPruefungen(Erklaerung const& fall, Unterfallart const& /*ufa*/,
                                           Veranlagungszeitraum const& /*vz*/,
                                           PruefErgebnis& ergebnis) const {
    Befunde befunde(ergebnis);
    pruefePflichtfelder(fall, befunde);
    return befunde.keine();
}

bool VorsatzPruefer::checkSteuernummerFormal(std::string const& steuernummer) const {
    return istFormalSteuernummer(steuernummer);
}

}  // namespace zelk::zelkbasis
