// zelk-pruefe: a host that reads tax cases from files, validates them and prints the findings.
// It knows no form and no file format; both are the plug-in's.

#include <algorithm>
#include <exception>
#include <iostream>
#include <iterator>
#include <locale>
#include <memory>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <zelk/util/Latin9.h>
#include <zelk/zelk.h>

#include "pruefe/Bericht.h"
#include "pruefe/Eingabe.h"
#include "pruefe/Ladeprobe.h"
#include "pruefe/Meldungen.h"
#include "pruefe/Pluginfehler.h"

namespace pruefe {
namespace {

using namespace zelk;

std::string zeilen(std::vector<std::string> const& meldungen) {
    std::string text;
    for (auto const& meldung : meldungen) text += (text.empty() ? "" : "\n") + meldung;
    return text;
}

service::zelk_check_result_t validiere(Lieferung const& lieferung, Pluginfehler const& fehler) {
    try {
        return service::getMasterValidierungsService()->validate(lieferung.faelle,
                                                                 *lieferung.ergebnis);
    } catch (std::bad_alloc const&) {
        throw;
    } catch (...) {
        throw Abbruch{kPluginFehlerhaft,
                      zeilen(fehler.meldungen(lieferung.faelle, std::current_exception()))};
    }
}

Ausgang pruefeLieferung(Lieferung const& lieferung) {
    auto const& [vorgabe, dateien, faelle, ergebnis, orte] = lieferung;
    auto const* erster = *faelle.begin();
    Pluginfehler const fehler;

    ergebnis->setSteuerfall(erster);
    auto const& id = erster->getSteuerFallId();
    auto const inhalt = validiere(lieferung, fehler);
    if (inhalt == service::ZELK_CHECK_KEIN_SERVICE) throw fehlendesPlugin(id, angebotFuer(id));
    auto const tickets =
        service::getMasterValidierungsService()->pruefeNutzdatenTickets(faelle, *ergebnis);

    auto befunde = befundeAus(ergebnis->getText(), faelle, dateien);
    for (auto& befund : befunde) {
        // Findings about a case's header or the delivery point to no value of their own.
        if (auto const ort = orte.find(befund.ticket); befund.ort.empty() && ort != orte.end()) {
            befund.ort = ort->second;
        }
        std::cout << befund;
    }
    auto const pluginfehler = fehler.meldungen(faelle);

    // None suffices alone: a full check result drops findings, a plug-in may report one and still
    // answer 0, and a faulty one may let a value pass unchecked.
    bool const gueltig = inhalt == service::ZELK_CHECK_OK && tickets == service::ZELK_CHECK_OK &&
                         befunde.empty() && pluginfehler.empty();
    // A full check result drops findings without a word.
    auto const hoechstens = zelkutil::Einstellungen().validierenFehlerMax();
    if (!gueltig && befunde.size() >= hoechstens) std::cout << grenze(hoechstens) << '\n';
    std::cout << zusammenfassung(faelle.size(), gueltig) << std::endl;
    auto hinweise = zumUrteil(id, inhalt, !befunde.empty() && tickets == service::ZELK_CHECK_OK);
    std::ranges::move(ausgelasseneDateien(), std::back_inserter(hinweise));
    std::ranges::move(uebergangeneFuer(id), std::back_inserter(hinweise));
    for (auto const& hinweis : hinweise) std::cerr << "zelk-pruefe: " << hinweis << '\n';
    if (!pluginfehler.empty()) throw Abbruch{kPluginFehlerhaft, zeilen(pluginfehler)};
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
        return namen;
    }
}

/// Ends the program before the library loads a plug-in file whose loading would end it, and has it
/// load them otherwise at once: a damaged file may reach memory whose contents differ later.
void ladePlugins() {
    if (auto const abbrueche = ladeabbrueche(); !abbrueche.empty()) {
        throw Abbruch{kPluginFehlerhaft, zeilen(abbrueche)};
    }
    (void)ZElKErweiterungsManager::getInstanz();
}

Ausgang zeigeSystemcheck() {
    ladePlugins();
    logger::setCallback([](logger::Entry const& zeile) { std::cout << zeile.text << '\n'; });
    auto const code = basis::makeSystemCheck(false);
    logger::setCallback({});
    // The report names no file that the library left out, and one may be a plug-in that is missed.
    auto meldungen = ausgelasseneUndUebergangene();
    if (code != ZELK_OK) {
        auto const fehler = systemcheckFehler(code, zelkutil::Einstellungen().basisHomeDir(),
                                              fehlendeKernbibliotheken());
        meldungen.push_back(fehler.meldung);
        throw Abbruch{fehler.ausgang, zeilen(meldungen)};
    }
    if (!meldungen.empty()) throw Abbruch{kPluginFehlerhaft, zeilen(meldungen)};
    return kInOrdnung;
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
        bool const option = *argument == "--unterfallart" || *argument == "--jahr";
        if (option && argument + 1 == argumente.end()) throw fehlenderWert(*argument);
        if (*argument == "--unterfallart") {
            lieferung.vorgabe.unterfallart = Unterfallart(zelkutil::nativeToLatin9(*++argument));
        } else if (*argument == "--jahr") {
            auto const jahr = Veranlagungszeitraum::ausText(*++argument, "YYYY");
            if (jahr.parseFehler) throw keinJahr(*argument);
            lieferung.vorgabe.veranlagungszeitraum = jahr;
        } else if (argument->starts_with('-')) {
            throw unbekannteOption(*argument);
        } else {
            dateien.push_back(*argument);
        }
    }
    if (dateien.empty()) throw keineDatei();
    ladePlugins();

    for (auto const& datei : dateien) lies(datei, lieferung);
    return pruefeLieferung(lieferung);
}

}  // namespace
}  // namespace pruefe

int main(int argc, char** argv) {
    using namespace pruefe;
    // Field patterns class letters by the global locale, which a host takes from its environment.
    try {
        std::locale::global(std::locale(""));
    } catch (std::runtime_error const&) {
        // An environment that names no locale of this system leaves the classic one, as for C.
    }
    auto const melde = [](std::string const& meldung) {
        std::istringstream zeilen(meldung);
        for (std::string zeile; std::getline(zeilen, zeile);) {
            std::cerr << "zelk-pruefe: " << zeile << '\n';
        }
    };
    try {
        return fuehreAus({argv + 1, argv + argc});
    } catch (Abbruch const& abbruch) {
        melde(abbruch.meldung);
        return abbruch.ausgang;
    } catch (std::exception const& fehler) {
        melde(zelk::zelkutil::latin9ToUtf8(fehler.what()));
        return kUnlesbar;
    }
}
