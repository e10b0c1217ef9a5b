// Reads cases from UTF-8 text:
//
//     # a comment
//     [Steuerfall]            begins a case
//     Ticket = 1              a value of the header, by its name
//     9900106.2 = 80,00       a field value, by its key: Feldkennung@USB/LfNrVordruck.ZeilenIndex
//
// What cannot be stored ends the reading, since a case that lacks a line might pass as valid.

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include <zelk/zelk.h>

#include "imkerei.h"

namespace imkerei {
namespace {

using namespace zelk;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndian = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndian = "\xFE\xFF";
constexpr std::string_view kAnfang = "[Steuerfall]";
constexpr std::int32_t kUnlesbar = 99000;
constexpr auto const& kSteuerzeichen = "Die Zeile enthält ein Steuerzeichen."_latin9;

struct Abgelehnt : std::runtime_error {
    using runtime_error::runtime_error;
};

/// A name as a refusal quotes it: a line may be of any length, a message is not.
std::string zitat(std::string const& name) {
    constexpr std::size_t kLaenge = 80;
    return name.size() <= kLaenge ? name : name.substr(0, kLaenge) + "...";
}

/// The header as it was written; what is not given is empty.
struct Vorsatz {
    std::string unterfallart, jahr, ticket, finanzamt, steuernummer, idNr, vorgang;
    std::string absender, strasse, plz, ort, hersteller, herstellerId;
};

struct Angabe {
    std::string_view name;
    std::string Vorsatz::*wert;
    bool vierZiffern = false;
};

constexpr Angabe kAngaben[]{
    {"Unterfallart", &Vorsatz::unterfallart},
    {"Jahr", &Vorsatz::jahr, true},
    {"Ticket", &Vorsatz::ticket},
    {"Finanzamt", &Vorsatz::finanzamt, true},
    {"Steuernummer", &Vorsatz::steuernummer},
    {"IdNr", &Vorsatz::idNr},
    {"Vorgang", &Vorsatz::vorgang},
    {"Absender", &Vorsatz::absender},
    {"Strasse", &Vorsatz::strasse},
    {"PLZ", &Vorsatz::plz},
    {"Ort", &Vorsatz::ort},
    {"Hersteller", &Vorsatz::hersteller},
    {"HerstellerId", &Vorsatz::herstellerId},
};

void merke(Vorsatz& vorsatz, std::string const& name, std::string const& wert) {
    auto const* angabe = std::ranges::find(kAngaben, name, &Angabe::name);
    if (angabe == std::end(kAngaben)) throw Abgelehnt(zitat(name) + " ist keine bekannte Angabe.");
    if (angabe->vierZiffern && (wert.size() != 4 || !zelkutil::isNumeric(wert))) {
        throw Abgelehnt(name + " muss aus vier Ziffern bestehen.");
    }
    if (!(vorsatz.*angabe->wert).empty()) throw Abgelehnt(name + " ist schon angegeben.");
    vorsatz.*angabe->wert = wert;
}

/// A case that names no sub-case or year keeps the one that the host gave it.
void uebernimm(Vorsatz const& vorsatz, data::ZElKErklSteuerFall& fall) {
    auto id = fall.getSteuerFallId();
    id.steuerId.steuernummer = vorsatz.steuernummer;
    id.steuerId.identifikationsnummer = vorsatz.idNr;
    if (!vorsatz.unterfallart.empty()) id.unterfallart = Unterfallart(vorsatz.unterfallart);
    if (!vorsatz.jahr.empty()) {
        id.veranlagungszeitraum = Veranlagungszeitraum::ausText(vorsatz.jahr, "YYYY");
    }
    if (!fall.changeSteuerFallId(id)) throw Abgelehnt("Der Fall nimmt seinen Vorsatz nicht an.");

    auto const finanzamt = zelkutil::string2Int(vorsatz.finanzamt);
    fall.setFinanzamtsnummer(finanzamt);
    fall.setBundesland(common::Bundesland::getBundeslandKurznameByLandesnummer(finanzamt / 100));
    fall.setNutzdatenticket(vorsatz.ticket);
    fall.setVorgangVeranlagung(vorsatz.vorgang);
    fall.setDatenLieferant({vorsatz.absender, vorsatz.strasse, vorsatz.plz, vorsatz.ort});
    fall.setHerstellerAngaben(vorsatz.hersteller);
    fall.setHerstellerId(vorsatz.herstellerId);
    fall.setArtOrdnungsnummer("S");
    fall.setDatensatzformatVersion("1");
}

/// A key list makes something of any text, so only a key that prints as it was written is taken.
FeldSchluessel alsSchluessel(std::string const& name) {
    FeldSchluesselListe const keys(name);
    if (keys.size() != 1 || keys.begin()->toString() != name ||
        !zelkutil::isNumeric(keys.begin()->Feldkennung)) {
        throw Abgelehnt(zitat(name) + " ist kein Feldschlüssel."_latin9);
    }
    auto const& key = *keys.begin();
    return {key.USB, key.Feldkennung, std::max(key.LfNrVordruck, 1U),
            std::max(key.ZeilenIndex, 1U)};
}

bool zuHoch(FeldSchluessel const& key) {
    return std::max({key.USB, key.LfNrVordruck, key.ZeilenIndex}) > FeldPosition::kHoechsteNummer;
}

/// @return name and value in ISO-8859-15, neither of them empty.
std::pair<std::string, std::string> zerlege(std::string_view utf8) {
    auto const zeile = zelkutil::utf8ToLatin9(utf8);
    if (!zeile) throw Abgelehnt("Die Zeile ist kein UTF-8 oder passt nicht in ISO-8859-15.");

    auto const gleich = zeile->find('=');
    auto name = zelkutil::trim(zeile->substr(0, gleich));
    if (name.empty() || gleich == std::string::npos) throw Abgelehnt("Erwartet wird: Name = Wert");
    auto wert = zelkutil::trim(zeile->substr(gleich + 1));
    if (wert.empty()) throw Abgelehnt("Zu " + zitat(name) + " fehlt der Wert.");
    if (std::ranges::any_of(name + wert, zelkutil::isControl)) {
        throw Abgelehnt(kSteuerzeichen);
    }
    return {std::move(name), std::move(wert)};
}

/// A text whose lines end in CR alone is one line to a reader of lines that end in LF.
bool endetMitCr(std::string_view text) {
    return text.find('\n') == std::string_view::npos &&
           zelkutil::trimmed(text).find('\r') != std::string_view::npos;
}

/// Whether the first line begins with a byte order mark of UTF-16, or holds a NUL at every second
/// byte and at no other, as Latin-1 letters in UTF-16 do.
bool istUtf16(std::string_view ersteZeile) {
    if (ersteZeile.starts_with(kUtf16LittleEndian) || ersteZeile.starts_with(kUtf16BigEndian)) {
        return true;
    }
    auto const nulGenauAn = [ersteZeile](std::size_t rest) {
        for (std::size_t stelle = 0; stelle < ersteZeile.size(); ++stelle) {
            if ((ersteZeile[stelle] == '\0') != (stelle % 2 == rest)) return false;
        }
        return true;
    };
    return ersteZeile.find('\0') != std::string_view::npos && (nulGenauAn(0) || nulGenauAn(1));
}

/// Why the whole text cannot be read, or null.
char const* unlesbar(std::string_view text) {
    auto const ersteZeile = text.substr(0, text.find('\n'));
    if (istUtf16(ersteZeile)) {
        return "Die Datei scheint in UTF-16 kodiert zu sein. Gelesen wird nur UTF-8.";
    }
    // Any other NUL there, which no UTF-8 text holds, is named like a later line's.
    if (ersteZeile.find('\0') != std::string_view::npos) return kSteuerzeichen;
    if (endetMitCr(text)) {
        return "Die Zeilen der Datei enden mit CR allein. Gelesen werden Zeilen, die mit LF oder "
               "mit CR und LF enden.";
    }
    return nullptr;
}

/// The host may set the feature "Datei". Each value then carries "Datei:Zeile" as its extra text,
/// which the report quotes. The feature "Zeile" tells where the reading stands, or has failed.
class Leser final : public service::DatensatzReaderService {
public:
    bool setFeature(FeatureID const& feature, std::string const& wert) override {
        if (feature != "Datei") return false;
        datei_ = wert;
        return true;
    }

    bool getFeature(FeatureID const& feature, std::string& wert) const override {
        if (feature != "Datei" && feature != "Zeile") return false;
        wert = feature == "Datei" ? datei_ : std::to_string(nummer_);
        return true;
    }

    std::int32_t setInput(char const* daten, std::uint32_t laenge) override {
        rest_ = {daten, laenge};
        unlesbar_ = unlesbar(rest_);
        if (rest_.starts_with(kByteOrderMark)) rest_.remove_prefix(kByteOrderMark.size());
        nummer_ = 0;
        weiter();
        return ZELK_OK;
    }

    bool hasNextDatensatz() const override { return !zeile_.empty() || unlesbar_ != nullptr; }

    /// @throws std::bad_cast for a case that is no declaration.
    std::int32_t readDatensatz(data::ZElKSteuerFallBase& fall, PruefErgebnis& ergebnis) override {
        try {
            lies(dynamic_cast<data::ZElKErklSteuerFall&>(fall));
            return ZELK_OK;
        } catch (Abgelehnt const& grund) {
            zeile_ = rest_ = {};
            unlesbar_ = nullptr;
            ergebnis.addFehler(RegelId("Leser"), PruefErgebnisId(kUnlesbar), grund.what());
            return ZELK_FORMAT_UNGUELTIG;
        }
    }

private:
    void lies(data::ZElKErklSteuerFall& fall) {
        if (unlesbar_ != nullptr) {
            nummer_ = 1;
            throw Abgelehnt(unlesbar_);
        }
        if (zeile_ != kAnfang) throw Abgelehnt("Erwartet wird: " + std::string(kAnfang));
        Vorsatz vorsatz;
        for (weiter(); !zeile_.empty() && zeile_ != kAnfang; weiter()) {
            auto const [name, wert] = zerlege(zeile_);
            if (!zelkutil::isDigit(name.front())) {
                merke(vorsatz, name, wert);
            } else if (auto const key = alsSchluessel(name);
                       !fall.put(key, wert, herkunft(), /*ersetzen=*/false)) {
                throw Abgelehnt(zuHoch(key)
                                    ? zitat(name) + " hat eine Nummer über "_latin9 +
                                          std::to_string(FeldPosition::kHoechsteNummer) + '.'
                                    : zitat(name) + " ist schon angegeben.");
            }
        }
        uebernimm(vorsatz, fall);
    }

    /// Goes to the next line that is neither blank nor a comment.
    void weiter() {
        for (zeile_ = {}; zeile_.empty() && !rest_.empty(); ++nummer_) {
            auto const ende = std::min(rest_.find('\n'), rest_.size() - 1) + 1;
            zeile_ = zelkutil::trimmed(rest_.substr(0, ende));
            rest_.remove_prefix(ende);
            if (zeile_.starts_with('#')) zeile_ = {};
        }
    }

    [[nodiscard]] std::string herkunft() const {
        return datei_.empty() ? "" : datei_ + ':' + std::to_string(nummer_);
    }

    std::string datei_;
    std::string_view zeile_;  // empty at the end
    std::string_view rest_;
    std::uint32_t nummer_ = 0;
    char const* unlesbar_ = nullptr;  // null for a text that is read line by line
};

}  // namespace

std::unique_ptr<service::DatensatzReaderService> neuerLeser() {
    return std::make_unique<Leser>();
}

}  // namespace imkerei
