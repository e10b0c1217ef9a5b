// zelk-pruefe: a host that reads tax cases from files, validates them and prints the findings.
// It knows no form and no file format; both are the plug-in's.

#include <algorithm>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <zelk/util/Files.h>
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

Plug-ins liegen in $ZELK_HOME/plugins, sonst neben den Bibliotheken in zelk/plugins.
Mit ZELK_LOG_FILE=- erscheint das Protokoll der Bibliothek.
)";

enum Ausgang { kInOrdnung = 0, kBeanstandet = 1, kUnlesbar = 2, kKeinPlugin = 3 };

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

struct Befund {
    std::string ticket, feld, usb, zeile, vordruck, herkunft, regel, code, text;
};

std::vector<Befund> befundeAus(PruefErgebnis const& ergebnis) {
    constexpr std::size_t kSpalten = 9;
    auto const bericht = latin9ToUtf8(ergebnis.getText());
    auto const spalten = zelkutil::splitString(bericht, "|");

    std::vector<Befund> befunde;
    if (spalten.size() > kSpalten && spalten.size() % kSpalten != 0) {
        // Some text holds a "|" of its own, so the report can only be shown as it is.
        befunde.emplace_back().text = bericht;
        return befunde;
    }
    for (std::span s(spalten); s.size() >= kSpalten; s = s.subspan(kSpalten)) {
        befunde.push_back({s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8]});
    }
    return befunde;
}

/// Empty for a number that is 0 or stands for every one.
std::string stelle(char const* name, std::string const& nummer) {
    auto const wert = zelkutil::string2Int(nummer);
    return wert > 0 ? name + std::to_string(wert) : "";
}

std::ostream& operator<<(std::ostream& out, Befund const& befund) {
    if (befund.code.empty()) return out << befund.text << '\n';
    if (!befund.herkunft.empty()) out << befund.herkunft << ": ";
    out << "Fall \"" << befund.ticket << '"';
    if (befund.feld != PruefErgebnis::kKeinFeld) {
        out << ", Feld " << befund.feld << stelle(", Untersachbereich ", befund.usb)
            << stelle(", Vordruck ", befund.vordruck) << stelle(", Zeile ", befund.zeile);
    }
    return out << "\n    Fehler " << befund.code << ": " << befund.text << '\n';
}

// Reading and validating

struct Lieferung {
    SteuerFallId vorgabe{{}, Unterfallart(10), Veranlagungszeitraum(2011, "YYYY")};
    data::SteuerfallListe faelle;
    std::unique_ptr<PruefErgebnis> ergebnis{PruefErgebnisFactory::createPruefErgebnis()};
    /// Where each case begins, by the name that the report gives it. Of two cases with one name,
    /// the first is meant.
    std::map<std::string, std::string> orte;
};

/// The report names a case by its ticket, or without one by its tax number.
std::string nameImBericht(data::ZElKSteuerFallBase const& fall) {
    auto const& ticket = fall.getNutzdatenticket();
    return latin9ToUtf8(ticket.empty() ? fall.getSteuerFallId().steuerId.steuernummer : ticket);
}

Abbruch lesefehler(std::string stelle, service::DatensatzReaderService const& leser,
                   PruefErgebnis const& ergebnis) {
    if (std::string zeile; leser.getFeature("Zeile", zeile)) stelle += ':' + zeile;
    auto const befunde = befundeAus(ergebnis);
    return {kUnlesbar, stelle + ": " + (befunde.empty() ? "Lesefehler." : befunde.front().text)};
}

void lies(std::string const& datei, Lieferung& lieferung) {
    auto const inhalt = zelkutil::readBinaryFromFile(datei);
    if (!inhalt || inhalt->size() > std::numeric_limits<std::uint32_t>::max()) {
        throw Abbruch{kUnlesbar, datei + ": Die Datei ist nicht lesbar."};
    }
    auto const& id = lieferung.vorgabe;
    std::unique_ptr<service::DatensatzReaderService> const leser(
        service::getDatensatzReaderService(id.unterfallart, id.veranlagungszeitraum));
    if (!leser) throw keinLeser(id);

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
            throw lesefehler(datei, *leser, *lieferung.ergebnis);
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

Ausgang pruefe(Lieferung const& lieferung) {
    auto const& [vorgabe, faelle, ergebnis, orte] = lieferung;
    auto* const pruefung = service::getMasterValidierungsService();
    auto const* erster = *faelle.begin();

    ergebnis->setSteuerfall(erster);
    auto const inhalt = pruefung->validate(faelle, *ergebnis);
    if (inhalt == service::ZELK_CHECK_KEIN_SERVICE) throw keinPlugin(erster->getSteuerFallId());
    auto const tickets = pruefung->pruefeNutzdatenTickets(faelle, *ergebnis);

    auto befunde = befundeAus(*ergebnis);
    for (auto& befund : befunde) {
        // Findings about a case's header or the delivery point to no value of their own.
        if (auto const ort = orte.find(befund.ticket);
            befund.herkunft.empty() && ort != orte.end()) {
            befund.herkunft = ort->second;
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
