/*
 * Gathers the labels of plug-ins and print templates into two multimaps and writes them to the log
 * as one aligned table. The constructor fills both maps and, along the way, finds the widest name;
 * the output relies on that width, so it is complete before the first line is written.
 */
#include "diagnostics/LabelInfo.h"

#include <algorithm>
#include <utility>

#include <zelk/util/Latin9.h>
#include <zelk/util/Text.h>

#include "core/BasisLogger.h"

namespace zelk::common {
namespace {

std::string beschreibe(ZElKPlugin::LabelEintrag const& eintrag) {
    using Art = Veranlagungszeitraum::Art;
    auto const& vz = eintrag.veranlagungszeitraum;
    // A period that is invalid or was not set is shown as "0" in place of its text.
    bool const ohneZeitraum = vz.art == Art::Ungueltig || vz.art == Art::NichtGesetzt;
    return fmt::format("ufa={};vz={};label={};branch={};", eintrag.unterfallart.text,
                       ohneZeitraum ? "0" : vz.text, eintrag.label, eintrag.branch);
}

}  // namespace

LabelInfo::LabelInfo(std::list<ZElKPlugin*> const& plugins,
                     std::list<print::DruckVorlagenInformation> const& vorlagen) {
    for (auto const* plugin : plugins) {
        if (plugin == nullptr) continue;
        // A plug-in without labels still gets a line of its own, which says that there are none.
        if (plugin->getLabels().empty()) nimmAuf(pluginLabels_, plugin->getName(), std::nullopt);
        for (auto const& label : plugin->getLabels()) {
            nimmAuf(pluginLabels_, plugin->getName(), label);
        }
    }
    for (auto const& vorlage : vorlagen) {
        ZElKPlugin::LabelEintrag const label{vorlage.getUnterfallart(),
                                             vorlage.getVeranlagungszeitraum(),
                                             vorlage.getLabelInfo(), vorlage.getBranchInfo()};
        nimmAuf(vorlagenLabels_, zelkutil::nativeToLatin9(vorlage.getDateiname()), label);
    }
}

void LabelInfo::ausgeben() const {
    for (auto const* labels : {&pluginLabels_, &vorlagenLabels_}) {
        // Starts empty for each table. It refers to a key of the map, which stays in place while
        // the loop only reads.
        std::string_view voriger;
        for (auto const& [name, eintrag] : *labels) {
            // Labels of one name stand together, so the name appears on the first line alone:
            // names A, A, B are written as A, blank, B.
            schreibeZeile(name == voriger ? "" : name, eintrag);
            voriger = name;
        }
    }
}

void LabelInfo::nimmAuf(Labels& labels, std::string const& name, Eintrag eintrag) {
    namensBreite_ = std::max(namensBreite_, name.size());
    labels.emplace(name, std::move(eintrag));
}

void LabelInfo::schreibeZeile(std::string_view name, Eintrag const& eintrag) const {
    kBasisLog.report(
        fmt::format("    {}: {}", zelkutil::formatRight(name, namensBreite_, ' '),
                    eintrag ? beschreibe(*eintrag) : "Keine Labelinformationen vorhanden;"));
}

}  // namespace zelk::common
