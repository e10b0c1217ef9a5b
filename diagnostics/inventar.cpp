/*
 * Builds the inventory of installed parts with their file and product versions from three sources
 * in turn: core files in the home folder, registered plug-ins and print templates. Each source
 * makes an entry, logs it and puts it into the one set that is handed through all steps. Sub-case
 * and period narrow the plug-ins and templates but not the core files. A failure that makes a
 * source unusable ends the whole call with an exception, so the caller gets no partial inventory.
 */
#include "diagnostics/inventar.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <zelk/plugin/ZElKErweiterungsManager.h>
#include <zelk/service/ZElKServiceFactory.h>
#include <zelk/util/Einstellungen.h>
#include <zelk/util/Files.h>
#include <zelk/util/Latin9.h>
#include <zelk/util/SharedLib.h>
#include <zelk/util/ZelkException.h>
#include <zelk/versionen.h>

#include "core/BasisLogger.h"

namespace {

namespace fs = std::filesystem;
using namespace zelk::zelkutil;
using zelk::kVersionsLog;
using zelk::data::ZelkBinaryListId;
using zelk::exception::ZelkException;
using Eintrag = SharedLibVersioninfoType;
using Inventar = SharedLibVersioninfoSet;

constexpr int kMaxLinks = 40;

[[noreturn]] void brichAb(char const* grund) {
    kVersionsLog.debug("{}", grund);
    throw ZelkException(grund);
}

Eintrag ohneVersionen() {
    Eintrag eintrag;
    eintrag.productVersion = eintrag.fileVersion = zelk::kNichtVorhanden;
    return eintrag;
}

// Starts from the "not present" texts and hands them to the reader to fill in; `found` keeps
// whether it succeeded.
Eintrag versionenAus(std::string const& datei) {
    auto eintrag = ohneVersionen();
    eintrag.found = getSharedLibVersionInfo(datei, eintrag.productVersion, eintrag.fileVersion);
    return eintrag;
}

void meldeFund(std::string_view art, std::string_view name, Eintrag const& eintrag) {
    kVersionsLog.debug("Gefundene {}: {}, Dateiversion: {}, Produktversion: {}", art, name,
                       eintrag.fileVersion, eintrag.productVersion);
}

void nimmAuf(Inventar& inventar, std::string const& name, Eintrag eintrag) {
    // Must come before the insert, since it sets the kind and name by which entries are ordered.
    eintrag.setName(name);
    inventar.insert(std::move(eintrag));
}

// Components

std::vector<std::string> namenIn(ZelkBinaryListId id) {
    // Takes ownership of the list; a null list counts as one without names.
    std::unique_ptr<PipeSeparatedList const> const liste(getBinaryListOfZelk(id));
    return liste ? liste->getVector() : std::vector<std::string>();
}

/// The bare name of the file at the end of a chain of links. Every relative target starts at the
/// home folder, so the chain may run in a circle even where the system's own does not.
std::optional<std::string> nameHinterLinks(fs::path const& home, std::string const& datei) {
    auto pfad = home / datei;
    if (!fileExists(pfad.native())) return std::nullopt;

    std::error_code fehler;
    // Follows up to 40 links and gives up at the 41st, which ends a circle. A target that is not
    // itself a link ends the loop, even where no such file exists, and its name is the result.
    for (int links = 1; fs::is_symlink(pfad, fehler); ++links) {
        // An absolute target replaces the home folder here, as `/` does for paths; a relative one
        // is appended to it.
        pfad = home / fs::read_symlink(pfad, fehler);
        if (fehler || links > kMaxLinks) return std::nullopt;
    }
    return pfad.filename();
}

void sammleKomponenten(Inventar& inventar, ZelkBinaryListId liste) {
    auto const gesucht = namenIn(liste);
    auto const home = Einstellungen().basisHomeDir();
    kVersionsLog.debug("Evaluierung der ZElK-Kernkomponenten:");
    for (auto const& datei : DirReader(home, "*.*").getFiles()) {
        // The wanted names are compared in Latin-9 and without regard to case, while the native
        // name is kept for access to the file.
        auto const name = nativeToLatin9(datei);
        auto const passt = [&name](auto const& andere) {
            return compareIgnoreCase(name, andere) == 0;
        };
        if (std::ranges::none_of(gesucht, passt)) continue;

        // The versions are read under the name found in the folder, but the entry is stored under
        // the name at the end of its links. A file whose links cannot be resolved is logged and
        // left out.
        auto const eintrag = versionenAus(datei);
        meldeFund("ZElK-Kernkomponente", name, eintrag);
        if (auto const ziel = nameHinterLinks(home, datei)) {
            nimmAuf(inventar, nativeToLatin9(*ziel), eintrag);
        } else {
            kVersionsLog.error("Symbolischer Link {}kann nicht aufgeloest werden", name);
        }
    }
    // Works only while the core files are the first source: entries of plug-ins or templates
    // already in the set would hide that no core file was found.
    if (inventar.empty()) {
        brichAb(
            "Die Versionsinformationen der ZElK-Kernkomponenten konnten nicht ausgelesen werden.");
    }
}

// Plug-ins

bool nimmtTeil(ZElKPlugin const& plugin, Unterfallart const* ufa, Veranlagungszeitraum const* vz) {
    auto const* v1 = dynamic_cast<ZElKPluginV1 const*>(&plugin);
    // A plug-in without the V1 interface cannot be asked, so it takes part whatever the filter;
    // without any filter every plug-in does.
    if (v1 == nullptr || (ufa == nullptr && vz == nullptr)) return true;
    // With only one criterion given, a default-constructed object stands in for the other. An
    // empty answer leaves the plug-in out.
    auto const angebote = v1->providesUnterfallartUndVeranlagungszeitraum(
        ufa != nullptr ? *ufa : Unterfallart(), vz != nullptr ? *vz : Veranlagungszeitraum());
    return !angebote.empty();
}

void sammlePlugins(Inventar& inventar, Unterfallart const* ufa, Veranlagungszeitraum const* vz) {
    kVersionsLog.debug("Evaluierung der ZElK-Pluginkomponenten:");
    auto const* manager = ZElKPluginManager::getInstanz(ZElKErweiterungsManager::getInstanz());
    if (manager == nullptr) {
        constexpr char const* kGrund = "Der Pluginmanager konnte nicht geholt werden.";
        zelk::kBasisLog.report(fmt::format("getSharedLibVersionInfos: {}", kGrund));
        throw ZelkException(kGrund);
    }
    for (auto const* plugin : manager->getRegistriertePlugins()) {
        if (!nimmtTeil(*plugin, ufa, vz)) continue;
        auto const* datei = plugin->getSharedLib();
        // A plug-in without a shared library is still listed, with both versions marked as not
        // present.
        auto const eintrag = datei != nullptr ? versionenAus(datei->getName()) : ohneVersionen();
        meldeFund("ZElK-Pluginkomponente", plugin->getName(), eintrag);
        nimmAuf(inventar, plugin->getName(), eintrag);
    }
}

// Print templates

void sammleVorlagen(Inventar& inventar, Unterfallart const* ufa, Veranlagungszeitraum const* vz) {
    auto const* service = zelk::service::getPrintXMLService();
    if (service == nullptr) brichAb("Der ZElKPrintXMLService konnte nicht geholt werden.");
    for (auto const& vorlage : service->getDruckVorlagen(ufa, vz)) {
        auto const name = nativeToLatin9(vorlage.getDateiname());
        Eintrag eintrag;
        // The template brings its versions along, so no file is read and the entry counts as
        // found.
        eintrag.found = true;
        eintrag.productVersion = vorlage.getProduktVersion().toString();
        eintrag.fileVersion = vorlage.getDateiVersion().toString();
        meldeFund("PrintXML-Druckkomponente", name, eintrag);
        nimmAuf(inventar, name, eintrag);
    }
}

}  // namespace

SharedLibVersioninfoSet getSharedLibVersionInfo(ZelkBinaryListId liste, Unterfallart const* ufa,
                                                Veranlagungszeitraum const* vz) {
    auto const trace = kVersionsLog.method("getSharedLibVersionInfo(..)");
    Inventar inventar;
    sammleKomponenten(inventar, liste);
    sammlePlugins(inventar, ufa, vz);
    sammleVorlagen(inventar, ufa, vz);
    return inventar;
}
