/*
 * Finds the print templates in the folder printxml below the base directory. The constructor reads
 * the header of each XML file into a list, from which getDruckVorlagen selects by sub-case and
 * period. getPrintXML does not use that list: it works out the file name, looks it up in a fresh
 * listing of the folder and loads the file. A file added later can therefore be loaded although
 * the list lacks it. Names are turned into purposes by zweckVon and purposes into names by
 * getPrintXMLName, so a change to the naming rules has to be made in both.
 */
#include "services/ZElKPrintXMLServiceImpl.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include <zelk/konstanten.h>
#include <zelk/util/Einstellungen.h>
#include <zelk/util/Files.h>
#include <zelk/util/Latin9.h>
#include <zelk/util/Text.h>

#include "core/BasisLogger.h"
#include "core/Pattern.h"
#include "platform/util/Immortal.h"

namespace {

using namespace zelk;
using print::DruckVorlagenInformation;
using Art = Veranlagungszeitraum::Art;

constexpr logger::Log kLog{"zelk.service.impl.ZElKPrintXMLServiceImpl"};
constexpr std::string_view kQuelle = "ZElKPrintXMLService";

/// No text is parsed into this kind of period, but a caller may set it.
constexpr Art kFreieArt{4};

// File names

/// The advance VAT return of this year has a template of its own for the first six months.
constexpr std::int32_t kGeteiltesJahr = 2011;
// getPrintXMLName writes HJ1 in capitals, so names have to be compared without regard to case.
constexpr std::string_view kErstesHalbjahr = "2011hj1_58.xml";

// 2011 still gets kKapEStV2, 2012 is the first year with kKapEStV3.
constexpr std::int32_t kErstesJahrKapEStV3 = 2012;
constexpr std::string_view kKapEStV2 = "kapestin_v2.xml";
constexpr std::string_view kKapEStV3 = "kapestin_v3.xml";

/// A template whose name carries no year.
struct FesterName {
    std::string_view datei;
    // Only the address is stored, so the table can be a compile-time constant; the sub-case itself
    // is read when a function uses the table.
    Unterfallart const* ufa;
};

// kKapEStInvStG stands here twice. From file name to sub-case that is unambiguous; in the other
// direction the year has to decide, which kapEStDatei does.
constexpr std::array kFesteNamen{
    FesterName{"bilanz_5_0.xml", &unterfallart::kBilanz50},
    FesterName{"bilanz_5_1.xml", &unterfallart::kBilanz51},
    FesterName{kKapEStV2, &unterfallart::kKapEStInvStG},
    FesterName{kKapEStV3, &unterfallart::kKapEStInvStG},
    FesterName{"zmdo.xml", &unterfallart::kZMDO},
    FesterName{"dueanmelden.xml", &unterfallart::kDUeAnmelden},
    FesterName{"dueabmelden.xml", &unterfallart::kDUeAbmelden},
    FesterName{"dueummelden.xml", &unterfallart::kDUeUmmelden},
};

bool gleicherName(std::string_view a, std::string_view b) {
    return zelkutil::compareIgnoreCase(a, b) == 0;
}

std::string_view kapEStDatei(Veranlagungszeitraum const& vz) {
    return vz.jahr < kErstesJahrKapEStV3 ? kKapEStV2 : kKapEStV3;
}

bool istGeteilt(Unterfallart const& ufa, Veranlagungszeitraum const& vz) {
    return ufa == unterfallart::kUStVA && vz.jahr == kGeteiltesJahr;
}

bool istErstesHalbjahr(Veranlagungszeitraum const& vz) {
    // Day, month and free periods go by their month: 6 belongs to the first half, 7 and 0 do not.
    if (vz.art == Art::Tag || vz.art == Art::Monat || vz.art == kFreieArt) {
        return vz.monat >= 1 && vz.monat <= 6;
    }
    if (vz.art == Art::Quartal) return vz.quartal == 41 || vz.quartal == 42;
    // Other kinds, such as a whole year, are reported and count as not in the first half, so they
    // get the ordinary template of the year. Callers ask only for the split year, which keeps this
    // message out of other requests.
    kBasisLog.report(kQuelle, "Unerwarteter Typ {} von Veranlagungszeitraum",
                     static_cast<std::int32_t>(vz.art));
    return false;
}

// Reading the folder

constexpr std::size_t kKopfLaenge = 1024;

// The groups are lazy so that they end at the first possible character: an attribute value at its
// closing quote, the file name parts at the first underscore and the next dot. 2015_10.xml gives
// 2015 and 10.
struct Muster {
    Pattern dateiname{R"((.*?)_(.*?)\.(.*))"};
    Pattern produktVersion{R"re(.*produktversion="(.*?)".*)re"};
    Pattern dateiVersion{R"re(.*dateiversion="(.*?)".*)re"};
    Pattern label{R"re(.*zk-label="(.*?)".*)re"};
    Pattern branch{R"re(.*zk-branch="(.*?)".*)re"};
};

Muster const& muster() {
    return zelkutil::immortal<Muster>();
}

// Text that does not match gives an empty string, so a template whose header lacks a label or
// branch is still listed, with that entry empty.
std::string holeRegexGruppe(std::string_view text, Pattern const& pattern, std::size_t gruppe) {
    auto const gruppen = pattern.match(text);
    return std::string(gruppen ? gruppen->at(gruppe) : "");
}

struct DruckvorlagenVerzeichnis {
    [[nodiscard]] std::string pfadVon(std::string_view datei) const {
        return zelkutil::getFullFilename(pfad, datei);
    }

    // The folder path has to be declared before the file list, because members are initialised in
    // the order of declaration and the list is read from this path.
    std::string pfad = zelkutil::concatPath(zelkutil::Einstellungen().basisHomeDir(), "printxml");
    std::vector<std::string> dateien = zelkutil::DirReader(pfad, "*.*").getFiles();
};

/// The start of a file up to its first NUL; nothing when the file is too short to have a header.
std::optional<std::string> leseDateiAnfang(std::string const& pfad) {
    auto const anfang = zelkutil::readBinaryFromFile(pfad, kKopfLaenge);
    // Such a short file is missing from getDruckVorlagen, while getPrintXML, which does not look
    // at the header, can still load it.
    if (!anfang || anfang->size() < kKopfLaenge) return std::nullopt;
    return anfang->substr(0, anfang->find('\0'));
}

/// What a template serves, by its file name.
std::pair<Unterfallart, Veranlagungszeitraum> zweckVon(std::string_view datei) {
    // The special names have to be tested before the general pattern, which would match them as
    // well: bilanz_5_0.xml would become the year text bilanz and the sub-case 5_0.
    if (gleicherName(datei, kErstesHalbjahr)) {
        return {unterfallart::kUStVA, Veranlagungszeitraum(kGeteiltesJahr, "YYYY")};
    }
    for (auto const& fest : kFesteNamen) {
        if (gleicherName(datei, fest.datei)) return {*fest.ufa, Veranlagungszeitraum()};
    }
    return {Unterfallart(holeRegexGruppe(datei, muster().dateiname, 2)),
            Veranlagungszeitraum::ausText(holeRegexGruppe(datei, muster().dateiname, 1), "YYYY")};
}

DruckVorlagenInformation beschreibe(std::string const& pfad, std::string_view kopf) {
    auto const [ufa, vz] = zweckVon(zelkutil::getOnlyFilenameOfFullFilename(pfad));
    ZElKVersion const produktVersion(holeRegexGruppe(kopf, muster().produktVersion, 1));
    ZElKVersion const dateiVersion(holeRegexGruppe(kopf, muster().dateiVersion, 1));
    auto const label = holeRegexGruppe(kopf, muster().label, 1);
    auto const branch = holeRegexGruppe(kopf, muster().branch, 1);

    kBasisLog.info("ZElKPrintXMLServiceImpl: Vorlageninfomation gelesen: ufa={} vz={} pv={} fv={} "
                   "labelInfo={} branchInfo={}",
                   ufa.text, vz.text, produktVersion.toString(), dateiVersion.toString(), label,
                   branch);
    return {ufa, vz, produktVersion, dateiVersion, pfad, label, branch};
}

// Choosing from the list

/// Whether two periods agree in the fields that count for a period of this kind.
bool gleichAls(Art art, Veranlagungszeitraum const& a, Veranlagungszeitraum const& b) {
    // Each kind compares its own field and then goes on to the next larger one: a day needs equal
    // day, month, quarter and year, a quarter only quarter and year. A period that is invalid or
    // not set has no field that counts, so it agrees with every other.
    switch (art) {
    case Art::Tag: return a.tag == b.tag && gleichAls(Art::Monat, a, b);
    case Art::Monat: return a.monat == b.monat && gleichAls(Art::Quartal, a, b);
    case Art::Quartal:
    case Art::Quartal51Bis54: return a.quartal == b.quartal && gleichAls(Art::Jahr, a, b);
    case Art::Jahr: return a.jahr == b.jahr;
    case Art::Ungueltig:
    case Art::NichtGesetzt: return true;
    }
    // The free kind is no named value of the enumeration and so cannot be left to the cases above.
    // It agrees with everything; any other unknown kind agrees with nothing.
    return art == kFreieArt;
}

bool giltFuer(DruckVorlagenInformation const& vorlage, Veranlagungszeitraum const& vz) {
    if (vz.art == Art::Ungueltig || vz.art == Art::NichtGesetzt) return true;

    auto const& eigener = vorlage.getVeranlagungszeitraum();
    // Both templates of the split year carry the same period, so the year cannot tell them apart.
    // For month 3 only the first-half file fits, since both sides are true; for month 7 only the
    // other one, since both are false.
    if (istGeteilt(vorlage.getUnterfallart(), eigener) && vz.jahr == kGeteiltesJahr) {
        return gleicherName(vorlage.getDateiname(), kErstesHalbjahr) == istErstesHalbjahr(vz);
    }
    // These files have no year in their names, so the requested year picks one of the two: 2011
    // fits only kKapEStV2.
    if (vorlage.getUnterfallart() == unterfallart::kKapEStInvStG) {
        return gleicherName(vorlage.getDateiname(), kapEStDatei(vz));
    }
    // It is enough when the periods agree by the kind of either side. A request for month 5 of
    // 2015 fits a template for the whole year 2015: the months may differ, but by the template's
    // kind only the year counts.
    return gleichAls(vz.art, vz, eigener) || gleichAls(eigener.art, vz, eigener);
}

}  // namespace

ZElKPrintXMLServiceImpl::ZElKPrintXMLServiceImpl() {
    auto const trace = kLog.constructor("ZElKPrintXMLServiceImpl::ZElKPrintXMLServiceImpl");
    DruckvorlagenVerzeichnis const verzeichnis;
    for (auto const& datei : verzeichnis.dateien) {
        // The ending is compared in lower case, so files ending in XML are listed too.
        if (!zelkutil::tolower(datei).ends_with("xml")) continue;
        auto const pfad = verzeichnis.pfadVon(datei);
        if (auto const kopf = leseDateiAnfang(pfad)) vorlagen_.push_back(beschreibe(pfad, *kopf));
    }
}

ZElKPrintXMLServiceImpl::~ZElKPrintXMLServiceImpl() {
    auto const trace = kLog.destructor("ZElKPrintXMLServiceImpl::~ZElKPrintXMLServiceImpl");
}

// A null pointer switches off that filter; with both null the whole list comes back. The result
// holds copies, in the order of vorlagen_.
std::list<DruckVorlagenInformation> ZElKPrintXMLServiceImpl::getDruckVorlagen(
    Unterfallart const* ufa, Veranlagungszeitraum const* vz) const {
    std::list<DruckVorlagenInformation> auswahl;
    std::ranges::copy_if(vorlagen_, std::back_inserter(auswahl), [&](auto const& vorlage) {
        return (ufa == nullptr || *ufa == vorlage.getUnterfallart()) &&
               (vz == nullptr || giltFuer(vorlage, *vz));
    });
    return auswahl;
}

bool ZElKPrintXMLServiceImpl::getPrintXML(Unterfallart const& ufa, Veranlagungszeitraum const& vz,
                                          std::string& xml) const {
    auto const trace = kLog.method("ZElKPrintXMLServiceImpl::getPrintXML");
    auto const gesucht = fmt::format(
        "Druckvorlage für Unterfallart: {} Veranlagungszeitraum: {}"_latin9, ufa.text, vz.text);
    kBasisLog.report(kQuelle, "Suche {}", gesucht);

    // The folder is listed again on each call, so files added or removed since construction are
    // taken into account.
    DruckvorlagenVerzeichnis const verzeichnis;
    auto const name = getPrintXMLName(ufa, vz);
    // The computed name may differ in case from the one on disk, as with HJ1 and hj1. Searching
    // the listing finds the file even where the file system distinguishes case.
    auto const datei = std::ranges::find_if(
        verzeichnis.dateien, [&name](auto const& andere) { return gleicherName(andere, name); });
    if (datei == verzeichnis.dateien.end()) {
        kBasisLog.report(kQuelle, "{} Datei: {} konnte nicht gefunden werden.", gesucht,
                         zelkutil::nativeToLatin9(verzeichnis.pfadVon(name)));
        return false;
    }

    // The file is opened by its name from the listing, not by the computed one, for the same
    // reason.
    auto inhalt = zelkutil::readBinaryFromFile(verzeichnis.pfadVon(*datei));
    if (!inhalt) {
        kBasisLog.report(kQuelle, "Printxml konnte nicht aus Datei  gelesen werden. Datei:={}",
                         zelkutil::nativeToLatin9(verzeichnis.pfadVon(*datei)));
        return false;
    }
    // xml is written only here, so it keeps its old content whenever the result is false.
    xml = std::move(*inhalt);
    kBasisLog.report(kQuelle, "{} gefunden. ({})", gesucht, zelkutil::nativeToLatin9(*datei));
    return true;
}

std::string ZElKPrintXMLServiceImpl::getPrintXMLName(Unterfallart const& ufa,
                                                     Veranlagungszeitraum const& vz) const {
    // This has to come before the loop, which would stop at the first entry for this sub-case and
    // return kKapEStV2 for every year.
    if (ufa == unterfallart::kKapEStInvStG) return std::string(kapEStDatei(vz));
    for (auto const& fest : kFesteNamen) {
        if (ufa == *fest.ufa) return std::string(fest.datei);
    }
    // For the split sub-case, month 3 of 2011 gives a name starting with 2011HJ1_ and month 7 one
    // starting with 2011_. Nothing checks here whether the file exists.
    bool const erstesHalbjahr = istGeteilt(ufa, vz) && istErstesHalbjahr(vz);
    return fmt::format("{}{}_{}.xml", vz.jahr, erstesHalbjahr ? "HJ1" : "", ufa.text);
}
