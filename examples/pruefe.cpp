// zelk-pruefe: a host that reads tax cases from files, validates them and prints the findings.
// It knows no form and no file format; both are the plug-in's.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <typeinfo>
#include <utility>
#include <vector>

#include <zelk/util/Files.h>
#include <zelk/util/Text.h>
#include <zelk/zelk.h>

namespace {

using namespace zelk;
using zelkutil::latin9ToUtf8;

constexpr char const* kHilfe = R"(Aufruf: zelk-pruefe [OPTION]... DATEI...
        zelk-pruefe --systemcheck

Liest Steuerfälle aus den Dateien und prüft sie als eine Lieferung.

  --unterfallart UFA  wählt das Plug-in, das die Dateien liest (Vorgabe: 10)
  --jahr JJJJ         ebenso (Vorgabe: 2011)
  --systemcheck       zeigt System, Bibliotheken, Plug-ins und Druckvorlagen
  --help              zeigt diese Hilfe

Rückgabewert:
  0  gültig
  1  Fehler gefunden
  2  Datei nicht lesbar oder Aufruf falsch
  3  kein Plug-in oder kein Leser für Unterfallart und Jahr
  4  Plug-in fehlerhaft

Plug-ins liegen in $ZELK_HOME/plugins, sonst neben den Bibliotheken in zelk/plugins.
Mit ZELK_LOG_FILE=- erscheint das Protokoll der Bibliothek.
)";

enum Ausgang {
    kInOrdnung = 0,
    kBeanstandet = 1,
    kUnlesbar = 2,
    kKeinPlugin = 3,
    kPluginFehlerhaft = 4,
};

/// Ends the program with a message in UTF-8.
struct Abbruch {
    Ausgang ausgang;
    std::string meldung;
};

Abbruch falscherAufruf(std::string const& grund) {
    return {kUnlesbar, grund + " Hilfe: zelk-pruefe --help"};
}

std::string fuer(SteuerFallId const& id) {
    return latin9ToUtf8("für Unterfallart "_latin9 + id.unterfallart.text + " und Jahr " +
                        id.veranlagungszeitraum.text);
}

Abbruch keinPlugin(SteuerFallId const& id) {
    return {kKeinPlugin, "Kein Plug-in " + fuer(id) + " in " +
                             zelkutil::Einstellungen().basisHomeDir() + "/plugins"};
}

/// A plug-in may serve the fields and rules of a sub-case and year without a reader.
Abbruch keinLeser(SteuerFallId const& id) {
    if (!service::getMasterValidierungsService()->istCheckUnterstuetzt(id.unterfallart,
                                                                       id.veranlagungszeitraum)) {
        return keinPlugin(id);
    }
    return {kKeinPlugin, "Das Plug-in " + fuer(id) +
                             " bietet Felder und Regeln, aber keinen Leser für Steuerfälle."};
}

// The findings

/// One error of the report, in ISO-8859-15 like the report, but for its place.
struct Befund {
    std::string ticket, feld, usb, zeile, vordruck, regel, code, text;
    std::string ort;  ///< as the system spells its paths
};

/// The cases by the name that the report gives them: the ticket, or without one the tax number. Of
/// two cases with one name, the first is meant.
using Namen = std::map<std::string, data::ZElKSteuerFallBase const*>;

std::string nameImBericht(data::ZElKSteuerFallBase const& fall) {
    auto const& ticket = fall.getNutzdatenticket();
    return ticket.empty() ? fall.getSteuerFallId().steuerId.steuernummer : ticket;
}

std::size_t spaltenIn(std::string_view text) {
    return static_cast<std::size_t>(std::ranges::count(text, '|')) + 1;
}

/// Digits, or question marks for every one, at least `breite` of them.
bool istNummer(std::string_view text, std::size_t breite) {
    return text.size() >= breite &&
           (zelkutil::isNumeric(text) || text.find_first_not_of('?') == std::string_view::npos);
}

bool istCode(std::string_view text) {
    if (text.starts_with('-')) text.remove_prefix(1);
    return zelkutil::isNumeric(text);
}

/// Reads the errors out of a report. Its fields are joined by "|", and a ticket, an extra text or a
/// message may hold a "|" of its own. So an error is found by what the library writes itself: the
/// name of one of the cases, a field name, a sub-area of six digits, and a line and a form number
/// of digits or question marks. The case tells what its extra text holds, and the message runs up
/// to the next error.
class Berichtsleser {
public:
    Berichtsleser(std::string const& bericht, Namen const& namen)
        : spalten_(zelkutil::splitString(bericht, "|")), namen_(namen) {
        for (auto const& [name, fall] : namen) ticketSpalten_.insert(spaltenIn(name));
    }

    /// @return nothing when the report does not read so.
    [[nodiscard]] std::optional<std::vector<Befund>> befunde() const {
        std::vector<Befund> befunde;
        // Without an error, the report is the Vanonummer of the case.
        if (spalten_.size() < kSpaltenEinesFehlers) return befunde;
        auto anfang = fehlerAb(0);
        if (!anfang) return std::nullopt;
        while (anfang) {
            auto& befund = befunde.emplace_back();
            auto stelle = anfang->stelle;
            befund.ticket = verbinde(stelle, anfang->ticketSpalten);
            stelle += anfang->ticketSpalten;
            befund.feld = spalten_[stelle++];
            befund.usb = spalten_[stelle++];
            befund.zeile = spalten_[stelle++];
            befund.vordruck = spalten_[stelle++];
            auto const zusatz = zusatzText(befund);
            auto const zusatzSpalten =
                verbinde(stelle, spaltenIn(zusatz)) == zusatz ? spaltenIn(zusatz) : 1;
            befund.ort = verbinde(stelle, zusatzSpalten);
            stelle += zusatzSpalten;
            if (stelle + 2 >= spalten_.size() || !istCode(spalten_[stelle + 1])) {
                return std::nullopt;
            }
            befund.regel = spalten_[stelle++];
            befund.code = spalten_[stelle++];

            auto ende = stelle + 1;
            while (ende < spalten_.size() && !fehlerAb(ende)) ++ende;
            befund.text = verbinde(stelle, ende - stelle);
            anfang = fehlerAb(ende);
        }
        return befunde;
    }

private:
    static constexpr std::size_t kSpaltenEinesFehlers = 9;

    struct Anfang {
        std::size_t stelle;
        std::size_t ticketSpalten;
    };

    /// Whether an error begins at the field, and how many fields its ticket takes.
    [[nodiscard]] std::optional<Anfang> fehlerAb(std::size_t stelle) const {
        for (auto const spalten : ticketSpalten_) {
            auto const feld = stelle + spalten;
            if (feld + kSpaltenEinesFehlers - 1 > spalten_.size()) continue;
            bool const passt = istNummer(spalten_[feld + 1], 6) &&
                               istNummer(spalten_[feld + 2], 2) && istNummer(spalten_[feld + 3], 5);
            if (passt && (spalten == 1 || namen_.contains(verbinde(stelle, spalten)))) {
                return Anfang{stelle, spalten};
            }
        }
        return std::nullopt;
    }

    [[nodiscard]] std::string verbinde(std::size_t stelle, std::size_t anzahl) const {
        std::string text;
        for (auto i = stelle; i < std::min(stelle + anzahl, spalten_.size()); ++i) {
            text += (i == stelle ? "" : "|") + spalten_[i];
        }
        return text;
    }

    [[nodiscard]] std::string zusatzText(Befund const& befund) const {
        auto const fall = namen_.find(befund.ticket);
        if (fall == namen_.end()) return {};
        auto const* erklaerung = dynamic_cast<data::ZElKErklSteuerFall const*>(fall->second);
        if (erklaerung == nullptr) return {};
        auto const nummer = [](std::string const& text) {
            return zelkutil::isNumeric(text)
                       ? static_cast<std::uint32_t>(zelkutil::string2Int(text))
                       : kAlle;
        };
        return erklaerung->getZusatzText(
            {nummer(befund.usb), befund.feld, nummer(befund.vordruck), nummer(befund.zeile)});
    }

    std::vector<std::string> spalten_;
    Namen const& namen_;
    std::set<std::size_t, std::greater<>> ticketSpalten_{1};
};

/// Empty for a number that is 0 or stands for every one.
std::string stelle(char const* name, std::string const& nummer) {
    auto const wert = zelkutil::string2Int(nummer);
    return wert > 0 ? name + std::to_string(wert) : "";
}

std::ostream& operator<<(std::ostream& out, Befund const& befund) {
    if (befund.code.empty()) return out << latin9ToUtf8(befund.text) << '\n';
    if (!befund.ort.empty()) out << befund.ort << ": ";
    out << "Fall \"" << latin9ToUtf8(befund.ticket) << '"';
    if (befund.feld != PruefErgebnis::kKeinFeld) {
        out << ", Feld " << latin9ToUtf8(befund.feld) << stelle(", Untersachbereich ", befund.usb)
            << stelle(", Vordruck ", befund.vordruck) << stelle(", Zeile ", befund.zeile);
    }
    return out << "\n    Fehler " << befund.code << ": " << latin9ToUtf8(befund.text) << '\n';
}

// Reading and validating

struct Lieferung {
    SteuerFallId vorgabe{{}, Unterfallart(10), Veranlagungszeitraum(2011, "YYYY")};
    std::vector<std::string> dateien;
    data::SteuerfallListe faelle;
    std::unique_ptr<PruefErgebnis> ergebnis{PruefErgebnisFactory::createPruefErgebnis()};
    /// Where each case begins, by the name that the report gives it. Of two cases with one name,
    /// the first is meant.
    std::map<std::string, std::string> orte;
};

/// A reader quotes the name of a file as it was told it, and a name that ISO-8859-15 cannot hold
/// was told as the system's bytes. So an extra text that begins with a file's name shows the name
/// as the system spells it.
std::string alsOrt(std::string const& zusatz, std::vector<std::string> const& dateien) {
    std::string_view datei;
    std::size_t laenge = 0;
    for (std::string_view const kandidat : dateien) {
        auto const name = zelkutil::nativeToLatin9(kandidat);
        bool const davor = zusatz.starts_with(name) &&
                           (zusatz.size() == name.size() || zusatz[name.size()] == ':');
        if (davor && name.size() >= laenge) {
            datei = kandidat;
            laenge = name.size();
        }
    }
    return std::string(datei) + latin9ToUtf8(std::string_view(zusatz).substr(laenge));
}

std::vector<Befund> befundeAus(Lieferung const& lieferung) {
    Namen namen;
    for (auto const* fall : lieferung.faelle) namen.emplace(nameImBericht(*fall), fall);
    auto const bericht = lieferung.ergebnis->getText();
    auto befunde = Berichtsleser(bericht, namen).befunde();
    if (!befunde) {
        // The report can only be shown as it is.
        befunde.emplace(1);
        befunde->front().text = bericht;
    }
    for (auto& befund : *befunde) befund.ort = alsOrt(befund.ort, lieferung.dateien);
    return *std::move(befunde);
}

Abbruch lesefehler(std::string stelle, service::DatensatzReaderService const& leser,
                   Lieferung const& lieferung) {
    if (std::string zeile; leser.getFeature("Zeile", zeile)) stelle += ':' + zeile;
    auto const befunde = befundeAus(lieferung);
    return {kUnlesbar,
            stelle + ": " + (befunde.empty() ? "Lesefehler." : latin9ToUtf8(befunde.front().text))};
}

/// The bytes of a file, also of one that the system only streams, such as /dev/null or a pipe; a
/// reader takes no more than 4 GiB.
std::optional<std::string> inhaltVon(std::string const& datei) {
    constexpr std::size_t kHoechstens = std::numeric_limits<std::uint32_t>::max();
    if (auto inhalt = zelkutil::readBinaryFromFile(datei)) return inhalt;

    std::error_code fehler;
    auto const art = std::filesystem::status(datei, fehler).type();
    using enum std::filesystem::file_type;
    if (fehler || (art != character && art != fifo && art != block)) return std::nullopt;
    std::ifstream strom(datei, std::ios::binary);
    std::string inhalt;
    std::array<char, 1 << 16> stueck{};
    while (strom && inhalt.size() <= kHoechstens) {
        strom.read(stueck.data(), stueck.size());
        inhalt.append(stueck.data(), static_cast<std::size_t>(strom.gcount()));
    }
    if (strom.bad() || !strom.eof()) return std::nullopt;
    return inhalt;
}

void lies(std::string const& datei, Lieferung& lieferung) {
    auto const inhalt = inhaltVon(datei);
    if (!inhalt || inhalt->size() > std::numeric_limits<std::uint32_t>::max()) {
        throw Abbruch{kUnlesbar, datei + ": Die Datei ist nicht lesbar."};
    }
    auto const& id = lieferung.vorgabe;
    std::unique_ptr<service::DatensatzReaderService> const leser(
        service::getDatensatzReaderService(id.unterfallart, id.veranlagungszeitraum));
    if (!leser) throw keinLeser(id);

    lieferung.dateien.push_back(datei);
    leser->setFeature("Datei", zelkutil::nativeToLatin9(datei));
    if (leser->setInput(inhalt->data(), static_cast<std::uint32_t>(inhalt->size())) != ZELK_OK ||
        !leser->hasNextDatensatz()) {
        throw Abbruch{kUnlesbar, datei + ": Die Datei enthält keinen Steuerfall."};
    }
    while (leser->hasNextDatensatz()) {
        auto* const fall = data::ZElKSteuerFallFactory::getFactory()->createSteuerFall(
            data::STEUERFALL_ERKLAERUNG, id);
        lieferung.faelle.push_back(fall);
        lieferung.ergebnis->setSteuerfall(fall);
        auto ort = datei;
        if (std::string zeile; leser->getFeature("Zeile", zeile)) ort += ':' + zeile;
        if (leser->readDatensatz(*fall, *lieferung.ergebnis) != ZELK_OK) {
            throw lesefehler(datei, *leser, lieferung);
        }
        lieferung.orte.emplace(nameImBericht(*fall), ort);
    }
}

/// A full check result drops findings without a word.
void zeigeGrenze(std::size_t befunde) {
    auto const grenze = zelkutil::Einstellungen().validierenFehlerMax();
    if (befunde < grenze) return;
    std::cout << "Die Liste ist womöglich gekürzt: Das Prüfergebnis fasst höchstens " << grenze
              << " Fehler. Die Grenze setzt ZELK_FEHLER_MAX.\n";
}

/// The library hands on the exception of a pattern that does not compile, which names no field. So
/// the patterns of the fields that the cases fill are tried, and the first that fails alike is
/// named.
void benenneMuster(Lieferung const& lieferung, std::runtime_error const& fehler) {
    auto const& id = (*lieferung.faelle.begin())->getSteuerFallId();
    std::unique_ptr<service::ZElKUfaVzDatenService const> const daten(
        service::getUfaVzDatenService(id.unterfallart, id.veranlagungszeitraum));
    if (!daten) return;
    auto const jahr = std::to_string(id.veranlagungszeitraum.jahr);
    for (auto const* fall : lieferung.faelle) {
        for (auto& stelle = *fall->getFeldWerteIterator(); stelle.istGueltig(); stelle.next()) {
            data::KennzahlMetaInformation feld;
            if (!daten->getKennzahlMetaInformationen(stelle.getFeldSchluessel(), feld)) continue;
            auto const* format =
                dynamic_cast<zelkbasis::FeldFormatString const*>(feld.format.get());
            if (format == nullptr) continue;
            try {
                std::unique_ptr<zelkbasis::FeldFormatValidator> const validator(
                    format->getValidator());
                (void)validator->pruefeFormat(stelle.getWert(), jahr);
            } catch (std::runtime_error const& eigener) {
                if (typeid(eigener) != typeid(fehler) ||
                    std::string_view(eigener.what()) != fehler.what()) {
                    continue;
                }
                throw Abbruch{
                    kPluginFehlerhaft,
                    "Ein Muster des Plug-ins " + fuer(id) + " lässt sich nicht übersetzen: Feld " +
                        latin9ToUtf8(stelle.getFeldName()) + ", Muster \"" +
                        latin9ToUtf8(format->getMuster()) + "\": " + latin9ToUtf8(fehler.what())};
            }
        }
    }
}

service::zelk_check_result_t validiere(Lieferung const& lieferung) {
    try {
        return service::getMasterValidierungsService()->validate(lieferung.faelle,
                                                                 *lieferung.ergebnis);
    } catch (std::runtime_error const& fehler) {
        benenneMuster(lieferung, fehler);
        throw;
    }
}

Ausgang pruefe(Lieferung const& lieferung) {
    auto const& [vorgabe, dateien, faelle, ergebnis, orte] = lieferung;
    auto* const pruefung = service::getMasterValidierungsService();
    auto const* erster = *faelle.begin();

    ergebnis->setSteuerfall(erster);
    auto const inhalt = validiere(lieferung);
    if (inhalt == service::ZELK_CHECK_KEIN_SERVICE) throw keinPlugin(erster->getSteuerFallId());
    auto const tickets = pruefung->pruefeNutzdatenTickets(faelle, *ergebnis);

    auto befunde = befundeAus(lieferung);
    for (auto& befund : befunde) {
        // Findings about a case's header or the delivery point to no value of their own.
        if (auto const ort = orte.find(befund.ticket); befund.ort.empty() && ort != orte.end()) {
            befund.ort = ort->second;
        }
        std::cout << befund;
    }

    // Neither suffices alone: a full check result drops findings, and a plug-in may report one and
    // still answer 0.
    bool const gueltig =
        inhalt == service::ZELK_CHECK_OK && tickets == service::ZELK_CHECK_OK && befunde.empty();
    if (!gueltig) zeigeGrenze(befunde.size());
    std::cout << faelle.size() << (faelle.size() == 1 ? " Fall" : " Fälle")
              << " geprüft: " << (gueltig ? "gültig" : "nicht gültig") << '\n';
    return gueltig ? kInOrdnung : kBeanstandet;
}

/// The system check needs at least one of the core libraries in the home folder.
std::string fehlendeKernbibliotheken() {
    try {
        (void)getSharedLibVersionInfo(data::ZELK_BINARY_LIST_KERN, nullptr, nullptr);
        return "";
    } catch (exception::ZelkException const&) {
        std::unique_ptr<PipeSeparatedList> const kern(
            getBinaryListOfZelk(data::ZELK_BINARY_LIST_KERN));
        std::string namen;
        for (auto const& name : kern->getVector()) namen += (namen.empty() ? "" : ", ") + name;
        return " Der Ordner " + zelkutil::Einstellungen().basisHomeDir() +
               " enthält keine der Kernbibliotheken " + namen + '.';
    }
}

Ausgang zeigeSystemcheck() {
    logger::setCallback([](logger::Entry const& zeile) { std::cout << zeile.text << '\n'; });
    auto const code = basis::makeSystemCheck(false);
    logger::setCallback({});
    if (code == ZELK_OK) return kInOrdnung;
    throw Abbruch{kBeanstandet, "Der Systemcheck endet mit Fehler " + std::to_string(code) + '.' +
                                    fehlendeKernbibliotheken()};
}

Ausgang fuehreAus(std::vector<std::string> const& argumente) {
    if (std::ranges::count(argumente, "--help") != 0) {
        std::cout << kHilfe;
        return kInOrdnung;
    }
    if (argumente.size() == 1 && argumente[0] == "--systemcheck") return zeigeSystemcheck();

    Lieferung lieferung;
    std::vector<std::string> dateien;
    for (auto argument = argumente.begin(); argument != argumente.end(); ++argument) {
        bool const wertFolgt = argument + 1 != argumente.end();
        if (*argument == "--unterfallart" && wertFolgt) {
            lieferung.vorgabe.unterfallart = Unterfallart(zelkutil::nativeToLatin9(*++argument));
        } else if (*argument == "--jahr" && wertFolgt) {
            auto const jahr = Veranlagungszeitraum::ausText(*++argument, "YYYY");
            if (jahr.parseFehler) throw falscherAufruf(*argument + " ist kein Jahr.");
            lieferung.vorgabe.veranlagungszeitraum = jahr;
        } else if (argument->starts_with('-')) {
            throw falscherAufruf(*argument + " passt hier nicht.");
        } else {
            dateien.push_back(*argument);
        }
    }
    if (dateien.empty()) throw falscherAufruf("Es ist keine Datei angegeben.");

    for (auto const& datei : dateien) lies(datei, lieferung);
    return pruefe(lieferung);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return fuehreAus({argv + 1, argv + argc});
    } catch (Abbruch const& abbruch) {
        std::cerr << "zelk-pruefe: " << abbruch.meldung << '\n';
        return abbruch.ausgang;
    } catch (std::exception const& fehler) {
        std::cerr << "zelk-pruefe: " << latin9ToUtf8(fehler.what()) << '\n';
        return kUnlesbar;
    }
}
