/*
 * Checks a value against a format that is chosen by name, such as an e-mail address, a bank
 * identifier or a date. The validator compares the name with the known ones and hands the value to
 * the matching check. Results of the identifier checks are translated through a table into problem
 * codes, the plain yes-or-no checks add one fixed code, and the date names run the date validator
 * and take over its problems. Name comparison is exact, so case counts.
 */
#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include <zelk/steuernummern.h>
#include <zelk/util/Latin9.h>
#include <zelk/zelkbasis/BICPruefer.h>
#include <zelk/zelkbasis/FeldFormatDatum.h>
#include <zelk/zelkbasis/FeldFormatVordefiniert.h>
#include <zelk/zelkbasis/IBANPruefer.h>
#include <zelk/zelkbasis/checkSteuerID.h>

#include "core/Pattern.h"
#include "formats/Pruefung.h"
#include "platform/util/Immortal.h"

namespace zelk::zelkbasis {
namespace {

constexpr std::string_view kLogQuelle = "FeldFormatValidatorVordefiniert";

/// A failure of an identifier check, and the problem that it is for a field.
struct Befund {
    int resultat;
    problem::Code code;
};

// Pairs each result with its problem. A result without an entry here is still reported, but as the
// general problem, so a new failure code needs a line of its own to be told apart.
constexpr std::array kBefunde{
    Befund{ZELK_STEUERID_LAENGE_FALSCH, problem::kIdNrLaengeFalsch},
    Befund{ZELK_STEUERID_NICHT_NUMERISCH, problem::kIdNrNichtNumerisch},
    Befund{ZELK_STEUERID_ERSTE_ZIFFER_FALSCH, problem::kIdNrErsteZifferFalsch},
    Befund{ZELK_STEUERID_ZIFFER_DREIFACH, problem::kIdNrZifferZuOft},
    Befund{ZELK_STEUERID_MEHRERE_ZIFFERN_DOPPELT, problem::kIdNrMehrereZiffernDoppelt},
    Befund{ZELK_STEUERID_KEINE_ZIFFER_DOPPELT, problem::kIdNrKeineZifferDoppelt},
    Befund{ZELK_STEUERID_PRUEFZIFFER_FALSCH, problem::kIdNrPruefzifferFalsch},
    Befund{ZELK_IBAN_AUFBAU_FALSCH, problem::kIbanAufbauFalsch},
    Befund{ZELK_IBAN_LAND_UNBEKANNT, problem::kIbanLandUnbekannt},
    Befund{ZELK_IBAN_LANDESAUFBAU_FALSCH, problem::kIbanLandesaufbauFalsch},
    Befund{ZELK_IBAN_PRUEFZIFFERN_FALSCH, problem::kIbanPruefziffernFalsch},
    Befund{ZELK_BIC_AUFBAU_FALSCH, problem::kBicAufbauFalsch},
    Befund{ZELK_BIC_LAND_UNBEKANNT, problem::kBicLandUnbekannt},
};

// Not for ZELK_OK: it has no entry and would come back as kAllgemein. The lambda uebernimm filters
// it out first.
problem::Code problemZu(int resultat) {
    auto const* const befund = std::ranges::find(kBefunde, resultat, &Befund::resultat);
    return befund != kBefunde.end() ? befund->code : problem::kAllgemein;
}

struct Email {
    Pattern muster{R"([a-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*)"
                   R"(@(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\.)+[a-z0-9](?:[a-z0-9-]*[a-z0-9])?)"};
};

/// A plain check would not see what follows a NUL, so a value with one fails.
bool besteht(int (*pruefung)(char const*), std::string const& wert) {
    return wert.find('\0') == std::string::npos && pruefung(wert.c_str()) == ZELK_OK;
}

}  // namespace

FeldFormatVordefiniert::FeldFormatVordefiniert(std::int32_t maxLaenge, std::string name,
                                               char formatkennzeichen)
    : FeldFormat(FeldFormatID_Vordefiniert, formatkennzeichen),
      maxLaenge_(maxLaenge),
      name_(std::move(name)) {}

FeldFormatValidator* FeldFormatVordefiniert::getValidator() const {
    return new FeldFormatValidatorVordefiniert(this);
}

FeldFormat* FeldFormatVordefiniert::clone() const {
    return new FeldFormatVordefiniert(*this);
}

ValidierungsErgebnis FeldFormatValidatorVordefiniert::pruefeFormat(std::string const& wert,
                                                                   std::string const& jahr) {
    std::string_view const name =
        beginnePruefung<FeldFormatVordefiniert>(feldFormat(), "Vordefiniert").getVordefiniert();
    auto const uebernimm = [this](int resultat) {
        if (resultat != ZELK_OK) melde(problemZu(resultat));
    };
    // The format passed in is a temporary that lives until this call ends, so the validator's
    // pointer to it stays valid. The result comes back by value and can be walked after its
    // validator is gone. Its codes are reported again here, so that they join this validator's own
    // result.
    auto const pruefeDatum = [&](FeldFormatDatum const& format) {
        for (auto const code : FeldFormatValidatorDatum(&format).pruefeFormat(wert, jahr))
            melde(code);
    };

    if (name == "Email") {
        if (!zelkutil::immortal<Email>().muster.matches(wert)) melde(problem::kEmailFalsch);
    } else if (name == "IDNr") {
        auto const resultat = checkSteuerID(wert, nullptr);
        if (resultat == ZELK_STEUERID_GUELTIG) kBasisLog.report(kLogQuelle, "SteuerID ok");
        uebernimm(resultat);
    } else if (name == "Steuernummer") {
        if (!besteht(Pruefe_Steuernummer_no_info, wert)) melde(problem::kSteuernummerFalsch);
    } else if (name == "IBAN") {
        uebernimm(IBANPruefer().istGueltig(wert));
    } else if (name == "BIC") {
        uebernimm(BICPruefer().istGueltig(wert));
    } else if (name == "Bundesfinanzamtsnummer") {
        // Every failure gives the general problem, as this number has no code of its own here.
        if (!besteht(Pruefe_BUFA_Nr, wert)) melde(problem::kAllgemein);
    } else if (name == "DATUM_MMJJ") {
        // The two date names are the only ones that use jahr, which goes on to the date validator.
        pruefeDatum({"MM.JJ", 'L'});
    } else if (name == "DATUM_TTMMJJ") {
        pruefeDatum({"TT.MM.JJ", 'E'});
    } else {
        // An unknown name is logged without adding a problem, so the value itself draws no
        // complaint.
        kBasisLog.report(kLogQuelle, "Das übergebene vordefinierte Muster ist falsch: {}"_latin9,
                         name);
    }
    return ergebnis();
}

}  // namespace zelk::zelkbasis
