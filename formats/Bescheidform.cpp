// Tax numbers from the form on a tax notice to the 13-digit form, and back.

#include <optional>
#include <string>

#include <zelk/steuernummern.h>
#include <zelk/util/Latin9.h>
#include <zelk/util/Text.h>

#include "formats/Puffer.h"
#include "formats/SteuernummerFormatDefinition.h"

namespace zelk::zelkbasis {
namespace {

using zelkutil::formatNumeric;
using zelkutil::isDigit;
using zelkutil::orEmpty;

// These stand for one another: where a form has one of them, a notice may have another.
constexpr std::string_view kTrennzeichen = " -/\\_";

/// Why no valid number can be formed. It never leaves this file.
struct Ablehnung {
    std::string meldung;
};

// Must run beneath Intern_MakeQuendaStnr, which catches the exception and hands its text to the
// caller.
[[noreturn]] void lehneAb(std::string meldung) {
    throw Ablehnung{std::move(meldung)};
}

[[noreturn]] void lehneAngabeAb(std::string const& grund) {
    lehneAb(grund + ", daher kann die QuendaSteuernummer nicht gebildet werden!");
}

[[noreturn]] void lehneFormatAb(std::string const& richtig) {
    lehneAb("Falsches Format. Das Steuernummerformat in " + richtig);
}

/// How a state's notices may read besides its own form, and how a refusal describes them.
struct Lesart {
    char const* beschreibung;
    std::optional<Bescheidform> kurzform = std::nullopt;
};

// The description goes into the refusal alone; what is matched is the form of the definition and
// the short form. The procedure is asked before the state number, so that North Rhine-Westphalia
// needs no case of its own. Berlin does not come here, as leseBerlin reads it.
Lesart lesartVon(SteuernummerFormatDefinition const& land) {
    if (land.verfahren == Pruefverfahren::ElferNrw) return {"NRW ist FFF/BBBB/UUUP."};
    switch (land.landesnummer) {
    case 21:
    case 24: return {"den Bundesländern Bremen und Schleswig-Holstein ist FFF BBB UUUUP."_latin9};
    case 22:
    case 23:
    case 27:
        return {
            "den Bundesländern Hamburg, Niedersachsen und Rheinland-Pfalz ist FF/BBB/UUUUP."_latin9};
    // The short form gives two office digits; bildeSteuernummer puts the state number before them.
    case 26: return {"Hessen ist 0FF BBB UUUUP.", Bescheidform{"FF BBB UUUUP"}};
    case 28: return {"Baden-Württemberg ist FFBBB/UUUUP."_latin9};
    case 91:
    case 92: return {"Bayern ist FFF/BBB/UUUUP bzw. BBB/UUUUP .", Bescheidform{"BBB/UUUUP"}};
    default:
        return {"den Bundesländern Brandenburg, Mecklenburg-Vorpommern, Saarland, Sachsen, "
                "Sachsen-Anhalt und Thüringen ist FFF/BBB/UUUUP."_latin9};
    }
}

/// The digits that a notice gives.
struct Gelesen {
    std::string finanzamt;  ///< the office's last digits; none in a short form
    std::string rest;       ///< from the district to the check digit
};

bool istTrennzeichen(char c) {
    return kTrennzeichen.find(c) != std::string_view::npos;
}

// Matches the text with the form character by character: a placeholder wants a digit, a separator
// some separator, and the rest itself. "13-123/45678" against "FF BBB UUUUP" gives the office "13"
// and the rest "12345678".
std::optional<Gelesen> lese(std::string_view text, Bescheidform form) {
    auto const passt = [](char c, char soll) {
        if (Bescheidform::istPlatzhalter(soll)) return isDigit(c);
        return istTrennzeichen(soll) ? istTrennzeichen(c) : c == soll;
    };
    // Texts of another length than the form fail here, so the loop below may index both with the
    // same i.
    if (!std::ranges::equal(text, form.maske, passt)) return std::nullopt;

    Gelesen gelesen;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!Bescheidform::istPlatzhalter(form.maske[i])) continue;
        (form.maske[i] == 'F' ? gelesen.finanzamt : gelesen.rest) += text[i];
    }
    return gelesen;
}

// Tries the state's own form before its short form. A form without office digits will do only if
// the caller named the office, for nothing else could supply it.
Gelesen leseNachStellen(std::string_view text, SteuernummerFormatDefinition const& land,
                        bool finanzamtBekannt) {
    auto const [beschreibung, kurzform] = lesartVon(land);
    auto gelesen = lese(text, land.form);
    if (!gelesen && kurzform) gelesen = lese(text, *kurzform);
    if (!gelesen) lehneFormatAb(beschreibung);
    if (gelesen->finanzamt.empty() && !finanzamtBekannt) {
        lehneAb(
            "Zur Bildung der QuendaSteuernummer wird die Angabe der Bundesfinanzamtsnummer "
            "benötigt, wenn das bayerische Steuernummerformat BBB/UUUUP verwendet wird."_latin9);
    }
    return *gelesen;
}

/// Takes the next run of characters between separators off the text.
std::string_view nimmTeil(std::string_view& text) {
    // A separator left in front would make the next part empty. With no separator left,
    // find_first_of gives npos and the part is all that remains; a text already used up gives an
    // empty part, which the minimum length in leseBerlin refuses.
    text = zelkutil::trimmed(text, kTrennzeichen);
    auto const teil = text.substr(0, text.find_first_of(kTrennzeichen));
    text.remove_prefix(teil.size());
    return teil;
}

/// Berlin's parts may lack their leading zeros, and its old form lacks the office.
Gelesen leseBerlin(std::string_view text, bool finanzamtBekannt) {
    std::string const beschreibung = "Berlin ist FF/BBB/UUUUP .";
    // Each call takes the next part off the text, so the calls must come in the order of office,
    // district and rest. "7/12/3456" becomes "07", "012" and "03456".
    auto const naechsterTeil = [&text](std::size_t mindestens, std::size_t stellen,
                                       std::string const& richtig) {
        auto const teil = nimmTeil(text);
        if (teil.size() < mindestens || teil.size() > stellen) lehneFormatAb(richtig);
        return formatNumeric(teil, stellen);
    };

    // A letter counts as a separator too, but nimmTeil does not split at it. A text with a letter
    // therefore runs out of parts or has one that is too long, and is refused.
    auto const trenner = std::ranges::count_if(text, [](char c) { return !isDigit(c); });
    if (text.size() <= 3 || text.size() > kStellenSteuernummer || trenner < 1 || trenner > 2) {
        lehneFormatAb(beschreibung);
    }
    // Two separators part office, district and rest; a single one means that the office is
    // missing.
    bool const alteForm = trenner == 1;
    if (alteForm && !finanzamtBekannt) {
        lehneAb(
            "Zur Bildung der Quendasteuernummer wird die Angabe der Bundesfinanzamtsnummer "
            "benötigt, wenn das alte berliner Steuernummerformat BBB/UUUUP verwendet wird."_latin9);
    }

    Gelesen gelesen;
    if (!alteForm) gelesen.finanzamt = naechsterTeil(1, 2, beschreibung);
    gelesen.rest = naechsterTeil(1, 3, beschreibung + ' ');
    gelesen.rest += naechsterTeil(2, 5, beschreibung);
    return gelesen;
}

/// What the caller says about where a number comes from; an empty text says nothing.
class Herkunft {
public:
    // Refuses with an Ablehnung unless a state or an office is given, each one given is known, and
    // the two agree.
    Herkunft(char const* landesnummer, char const* bufaNummer)
        : land_(orEmpty(landesnummer).substr(0, kStellenLandesnummer)),
          finanzamt_(orEmpty(bufaNummer).substr(0, kStellenFinanzamt)) {
        if (land_.empty() && finanzamt_.empty()) {
            lehneAngabeAb("Weder Landesnummer noch Bundesfinanzamtsnummer angegeben");
        }
        // Called for its refusal alone; the definition is looked up again when the number is
        // formed.
        if (!land_.empty()) bekanntesLand(findeDefinition(zelkutil::string2Int(landesnummer)));
        if (finanzamt_.empty()) return;
        // Gets the whole text, not the shortened finanzamt_, so that a wrong length is refused as
        // well.
        if (Pruefe_BUFA_Nr(bufaNummer) != ZELK_BUFA_BEKANNT) {
            lehneAngabeAb("Bundesfinanzamtsnummer falsch bzw. nicht in QUENDA");
        }
        // An empty land_ is a prefix of every office and passes.
        if (!finanzamt_.starts_with(land_)) {
            lehneAngabeAb("Landesnummer passt nicht zur angegebenen Bundesfinanzamtsnummer");
        }
    }

    // Puts the number together from office, a 0 and the rest. What the notice lacks of the office
    // comes from the caller: state "26" and "13 123 45678" give "26" + "13" + "0" + "12345678",
    // that is "2613012345678". A short form without an office takes all four digits from the
    // caller.
    [[nodiscard]] std::string bildeSteuernummer(std::string_view text) const {
        bool const finanzamtBekannt = !finanzamt_.empty();
        std::string const& anfang = finanzamtBekannt ? finanzamt_ : land_;
        auto const& land = bekanntesLand(findeDefinition(anfang));
        auto const [finanzamt, rest] = land.landesnummer == kBerlin
                                           ? leseBerlin(text, finanzamtBekannt)
                                           : leseNachStellen(text, land, finanzamtBekannt);
        return anfang.substr(0, kStellenFinanzamt - finanzamt.size()) + finanzamt + '0' + rest;
    }

    // The prefixes are compared again because the notice's digits may have replaced some of the
    // caller's. With state "91" and a form of three office digits, "201/123/45678" gives "9" +
    // "201", which no longer starts with "91". What the caller left empty passes.
    void bestaetige(std::string const& nummer) const {
        constexpr char const* kPasstNicht =
            " passt nicht zur angegebenen Steuernummer laut Bescheid.";
        if (!nummer.starts_with(land_))
            lehneAb(std::string("Die angegebene Landesnummer") + kPasstNicht);
        if (!nummer.starts_with(finanzamt_)) {
            lehneAb(std::string("Die angegebene Bundesfinanzamtsnummer") + kPasstNicht);
        }
        if (Pruefe_Steuernummer_no_info(nummer.c_str()) != ZELK_OK) {
            lehneAb("Im QuendaSteuernummerformat ergibt sich die Steuernr: " + nummer +
                    ". Diese Steuernummer ist jedoch ungültig!"_latin9);
        }
    }

private:
    // Turns an unknown state into a refusal, so that callers can use the result without a test for
    // null.
    static SteuernummerFormatDefinition const& bekanntesLand(
        SteuernummerFormatDefinition const* land) {
        if (land == nullptr) lehneAngabeAb("Unbekannte Landesnummer");
        return *land;
    }

    std::string land_;
    std::string finanzamt_;
};

/// @return the empty text when the number has too few characters for the form.
std::string drucke(std::string_view nummer, Bescheidform form) {
    auto const stellenRest = form.stellen('B') + form.stellen('U') + form.stellen('P');
    // Keeps the index in the loop below within the number.
    if (nummer.size() < kBeginnBezirk + stellenRest) return {};

    std::string anzeige(form.maske);
    // Starts at the last office digits that the form shows, and at the end of the office if it
    // shows none.
    std::size_t stelle = kStellenFinanzamt - form.stellen('F');
    for (char& c : anzeige) {
        // Once the office is done, this skips the 0 after it. "2613012345678" in "FF BBB UUUUP"
        // starts at index 2, jumps from 4 to 5 and prints "13 123 45678".
        if (stelle == kStellenFinanzamt) stelle = kBeginnBezirk;
        if (Bescheidform::istPlatzhalter(c)) c = nummer[stelle++];
    }
    return anzeige;
}

std::string anzeigeVon(std::string_view nummer) {
    auto const* land = findeDefinition(nummer);
    if (land == nullptr) return {};
    bool const mitPruefziffer =
        nummer.size() >= kStellenSteuernummer && isDigit(nummer[kStellenSteuernummer - 1]);
    // Saarland's numbers may come without a check digit, so a missing or blank last place is left
    // out of the form instead of giving an empty text.
    if (land->landesnummer == kSaarland && !mitPruefziffer) return drucke(nummer, {"FF BBB UUUU"});
    return drucke(nummer, land->form);
}

}  // namespace
}  // namespace zelk::zelkbasis

using namespace zelk::zelkbasis;

int Intern_MakeQuendaStnr(char const* bescheidform, char const* landesnummer,
                          char const* bufaNummer, char* ergebnis, char* meldung) try {
    // The room is measured by the text that meldung holds on entry, so the caller must fill it
    // beforehand. This comes before all that can refuse, because the handler below writes to
    // meldung.
    if (orEmpty(meldung).size() < zelk::kSteuernummerMeldungPlatz) return ZELK_PUFFER_ZU_KLEIN;
    if (bescheidform == nullptr) lehneAngabeAb("Die Steuernummer wurde nicht angegeben");

    Herkunft const herkunft(landesnummer, bufaNummer);
    auto const nummer = herkunft.bildeSteuernummer(bescheidform);
    // Emptied before the confirmation, so that a number which bestaetige refuses leaves no earlier
    // result behind. A refusal before this point does not touch ergebnis.
    schreibe(ergebnis, {});
    herkunft.bestaetige(nummer);
    schreibe(ergebnis, {nummer});
    schreibe(meldung, {});
    return ZELK_OK;
} catch (Ablehnung const& ablehnung) {
    schreibe(meldung, {ablehnung.meldung});
    return ZELK_ALLGEMEINER_FEHLER;
}

// An unknown state or a number too short for its form gives an empty display, not an error.
void Format_StNr(char const* steuernummer, char* ergebnis) {
    auto anzeige = anzeigeVon(orEmpty(steuernummer));
    // The text gets a fixed length, filled up with NULs, so ergebnis needs that much room even for
    // a short number.
    anzeige.resize(zelk::kSteuernummerGroesse - 1, '\0');
    schreibe(ergebnis, {anzeige});
}
