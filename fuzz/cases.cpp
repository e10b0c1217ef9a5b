// Input: the log level, the plug-in, then pairs of a name and a value. The name is that of a header
// field, "Fall" to begin the next case of the delivery, or a list of field keys.

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <utility>

#include <fmt/core.h>

#include <zelk/util/Text.h>
#include <zelk/zelk.h>

#include "fuzz/Fuzz.h"
#include "fuzz/felder.h"
#include "fuzz/validate.h"
#include "tests/support/CaseBuilder.h"
#include "tests/support/Sandbox.h"

namespace zelk::fuzz {
namespace {

using namespace service;
using Fall = data::ZElKErklSteuerFall;
using Text = std::string const&;
using zelkutil::string2Int;

/// What the library was given, kept apart from its own store.
using Werte = std::map<std::pair<std::string, FeldPosition>, std::string>;

constexpr std::array<std::pair<int, int>, 3> kPlugins{{{10, 2011}, {12, 2007}, {58, 2012}}};
constexpr std::array kLogLevels{"warn", "debug"};

/// A negative sum is an error, with a hint at each amount.
zelk_check_result_t regeln(test::FakePlugin::Aufruf const& aufruf) {
    FeldSchluesselListe const betraege("geld001");
    auto const gesamt =
        attempt([&] { return summe(aufruf.fall, betraege, USB(kAlle), kAlle, kAlle); });
    if (!gesamt || !(*gesamt < 0)) return ZELK_CHECK_OK;
    aufruf.ergebnis.addFehler(RegelId(2), PruefErgebnisId(20000), "negative Summe");
    aufruf.ergebnis.addHinweis(RegelId(2), PruefErgebnisId(20001), betraege, 0, 0, 0, "Summand");
    return ZELK_CHECK_FEHLER;
}

bool installPlugins() {
    for (auto const& [ufa, jahr] : kPlugins) {
        test::FakePlugin plugin(Unterfallart(ufa), jahr);
        bieteFelder(plugin, felder());
        plugin.bieteRegeln(regeln)
            .vorbedingung(Bedingung::vorsatzPruefung())
            .vorbedingung(Bedingung::formalePruefung());
        plugin.installiere();
    }
    return true;
}

template <auto setter>
void setText(Fall& fall, Text wert) {
    (fall.*setter)(wert);
}

template <auto setter>
void setNumber(Fall& fall, Text wert) {
    (fall.*setter)(string2Int(wert));
}

void changeId(Fall& fall, auto const& change) {
    auto id = fall.getSteuerFallId();
    change(id);
    fall.changeSteuerFallId(id);
}

template <std::string SteuerId::*kennung>
void setKennung(Fall& fall, Text wert) {
    changeId(fall, [&](auto& id) { id.steuerId.*kennung = wert; });
}

void setUnterfallart(Fall& fall, Text wert) {
    changeId(fall, [&](auto& id) { id.unterfallart = Unterfallart(wert); });
}

void setZeitraum(Fall& fall, Text wert) {
    auto const vz = Veranlagungszeitraum::ausText(wert, wert.size() == 6 ? "YYYYMM" : "YYYY");
    changeId(fall, [&](auto& id) { id.veranlagungszeitraum = vz; });
}

void setAbsender(Fall& fall, Text wert) {
    fall.setDatenLieferant(DatenLieferant::createFromString(wert));
}

std::map<std::string_view, void (*)(Fall&, Text)> const kVorsatz{
    {"Absender", setAbsender},
    {"Adressart", setText<&Fall::setArtAdresseRueckuebermittlung>},
    {"Art", setText<&Fall::setArtOrdnungsnummer>},
    {"Bescheid", setText<&Fall::setRueckuebermittlungBescheid>},
    {"Copyright", setText<&Fall::setHerstellerAngaben>},
    {"Email", setText<&Fall::setEmailBescheidbenachrichtigung>},
    {"Finanzamt", setNumber<&Fall::setFinanzamtsnummer>},
    {"Format", setNumber<&Fall::setDatensatzformat>},
    {"Header", setText<&Fall::setNutzdatenHeaderVersion>},
    {"Hersteller", setText<&Fall::setHerstellerId>},
    {"IdNr1", setKennung<&SteuerId::identifikationsnummer>},
    {"IdNr2", setKennung<&SteuerId::identifikationsnummerEhefrau>},
    {"Land", setText<&Fall::setBundesland>},
    {"Schluessel", setText<&Fall::setSchluesselBescheidabholung>},
    {"Steuernummer", setKennung<&SteuerId::steuernummer>},
    {"Testmerker", setText<&Fall::setTestmerker>},
    {"Ticket", setText<&Fall::setNutzdatenticket>},
    {"Unterfallart", setUnterfallart},
    {"Versand", setNumber<&Fall::setVersandVorgang>},
    {"Version", setText<&Fall::setDatensatzformatVersion>},
    {"Vorgang", setText<&Fall::setVorgangVeranlagung>},
    {"Zeitraum", setZeitraum},
};

/// Reads pairs up to the next case.
Werte fill(Fall& fall, Input& input) {
    Werte werte;
    while (!input.empty()) {
        auto const name = input.text();
        if (name == "Fall") break;
        auto const wert = input.text();
        if (auto const feld = kVorsatz.find(name); feld != kVorsatz.end()) {
            feld->second(fall, wert);
            continue;
        }
        for (auto const& key : FeldSchluesselListe(name)) {
            if (fall.put(key, wert, name, true)) werte[{key.Feldkennung, positionOf(key)}] = wert;
        }
    }
    return werte;
}

bool isAccepted(test::FakeFeld const& feld, Text wert, int jahr) {
    namespace problem = zelkbasis::problem;
    auto const probleme =
        pruefe(*feld.format.klon, feld.name == "email01" ? zelkutil::tolower(wert) : wert,
               std::to_string(jahr));
    return std::ranges::all_of(probleme, [&](problem::Code code) {
        return (feld.name == "0700103" && code == problem::kJahrVor1890) ||
               (feld.name == "0900101" && code == problem::kEndeVorBeginn);
    });
}

bool mayPass(Werte::value_type const& eintrag, int jahr) {
    auto const& [name, ort] = eintrag.first;
    auto const& wert = eintrag.second;
    auto const* feld = findeFeld(name);
    return feld != nullptr && ort.usb <= feld->maxUsb && ort.lfNrVordruck <= feld->maxLfNr &&
           ort.zeilenIndex <= feld->maxZeilen &&
           std::ssize(wert) <= (feld->maxLaenge > 0 ? feld->maxLaenge : 999) &&
           !zelkutil::trimmed(wert).empty() && isAccepted(*feld, wert, jahr);
}

/// Reads the report, so that one bad value cannot hide that another has passed.
void checkFormalCheck(Fall& fall, Werte const& werte, Unterfallart const& ufa, int jahr) {
    std::unique_ptr<PruefErgebnis> const ergebnis(PruefErgebnisFactory::createPruefErgebnis(fall));
    ZElKUfaVzValidierungsService(ufa, Veranlagungszeitraum(jahr, "YYYY"))
        .doFormalenCheck(fall, *ergebnis);
    auto const report = ergebnis->getText();
    for (auto const& eintrag : werte) {
        auto const& [name, ort] = eintrag.first;
        auto const place =
            fmt::format("|{}|{:06}|{:02}|{:05}|", name, ort.usb, ort.zeilenIndex, ort.lfNrVordruck);
        require(mayPass(eintrag, jahr) || report.find(place) != std::string::npos,
                "the formal check reports each bad value at its place");
    }
}

void checkValidHeader(Fall const& fall) {
    auto const& id = fall.getSteuerFallId().steuerId;
    auto const finanzamt = std::to_string(fall.getFinanzamtsnummer());
    require(Pruefe_BUFA_Nr(finanzamt.c_str()) == ZELK_BUFA_BEKANNT, "the office exists");
    require(fall.getArtOrdnungsnummer() == "O" ||
                (id.steuernummer.size() == 13 && id.steuernummer.starts_with(finanzamt) &&
                 Pruefe_Steuernummer_no_info(id.steuernummer.c_str()) == ZELK_OK),
            "the tax number is a valid one of that office");
    for (auto const& nummer : {id.identifikationsnummer, id.identifikationsnummerEhefrau}) {
        require(nummer.empty() || zelkbasis::checkSteuerID(nummer, fall.getTestmerker(), nullptr) ==
                                      ZELK_STEUERID_GUELTIG,
                "a tax identification number is valid");
    }
}

}  // namespace

void run(Input input) {
    static test::TempHome const withoutTheExample;
    [[maybe_unused]] static bool const installed = installPlugins();
    watchLog(input.oneOf(kLogLevels));
    auto const [ufa, jahr] = input.oneOf(kPlugins);

    data::SteuerfallListe faelle;
    std::map<Fall const*, Werte> werte;
    do {
        test::CaseBuilder fall(Unterfallart(ufa), jahr);
        werte[&*fall] = fill(*fall, input);
        checkFormalCheck(*fall, werte[&*fall], Unterfallart(ufa), jahr);
        faelle.push_back(fall.release());
    } while (!input.empty());

    if (!validate(faelle)) return;
    for (auto const& [fall, seineWerte] : werte) {
        checkValidHeader(*fall);
        for (auto const& eintrag : seineWerte) {
            require(mayPass(eintrag, fall->getSteuerFallId().veranlagungszeitraum.jahr),
                    "a valid case holds no bad value");
        }
    }
}

}  // namespace zelk::fuzz
