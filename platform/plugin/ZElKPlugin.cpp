/*
 * Collects what one plug-in offers before it is registered. The biete overloads differ in their
 * factory type and all end in nimmAuf, which wraps the factory in an extension and appends it to
 * angebote_, the list that the extension manager later indexes.
 */
#include <utility>

#include <zelk/plugin/ZElKPlugin.h>
#include <zelk/util/ZelkException.h>

ZElKPlugin::ZElKPlugin(std::string name, std::optional<SharedLib> bibliothek)
    : name_(std::move(name)), bibliothek_(std::move(bibliothek)) {}

// The library handle sits in the base class and so is destroyed after the offers of a
// ZElKPluginV1, whose factories may be code from that library.
ZElKPlugin::~ZElKPlugin() = default;

void ZElKPlugin::addLabel(LabelEintrag eintrag) {
    labels_.push_back(std::move(eintrag));
}

template <typename Erweiterung>
Erweiterung& ZElKPluginV1::nimmAuf(Unterfallart const& ufa, std::int32_t jahr,
                                   typename Erweiterung::Fabrik fabrik) {
    // Refused here, before anything is appended, since an empty std::function would otherwise
    // throw only when holeService calls it.
    if (!fabrik) {
        throw zelk::exception::ZelkException(ZELK_ARGUMENT_NULL, "Erweiterung ohne Fabrik.");
    }
    angebote_.push_back(
        {Erweiterung::kTyp, ufa, jahr, std::make_unique<Erweiterung>(std::move(fabrik))});
    // Refers to the heap object, not to the vector element, so the reference survives later offers
    // that make the vector grow.
    return static_cast<Erweiterung&>(*angebote_.back().erweiterung);
}

ZElKValidierungsServiceErweiterung& ZElKPluginV1::biete(
    Unterfallart const& ufa, std::int32_t jahr, ZElKValidierungsServiceErweiterung::Fabrik fabrik) {
    return nimmAuf<ZElKValidierungsServiceErweiterung>(ufa, jahr, std::move(fabrik));
}

void ZElKPluginV1::biete(Unterfallart const& ufa, std::int32_t jahr,
                         ZElKFeldInfoDatenServiceErweiterung::Fabrik fabrik) {
    nimmAuf<ZElKFeldInfoDatenServiceErweiterung>(ufa, jahr, std::move(fabrik));
}

void ZElKPluginV1::biete(Unterfallart const& ufa, std::int32_t jahr,
                         ZElKDatensatzReaderErweiterung::Fabrik fabrik) {
    nimmAuf<ZElKDatensatzReaderErweiterung>(ufa, jahr, std::move(fabrik));
}

void ZElKPluginV1::biete(Unterfallart const& ufa, std::int32_t jahr,
                         ZElKXPathMappingServiceErweiterung::Fabrik fabrik) {
    nimmAuf<ZElKXPathMappingServiceErweiterung>(ufa, jahr, std::move(fabrik));
}

void ZElKPluginV1::biete(ZElKFADatenServiceErweiterung::Fabrik fabrik) {
    nimmAuf<ZElKFADatenServiceErweiterung>(Unterfallart(), 0, std::move(fabrik));
}

std::list<tag_erweiterung_typ> ZElKPluginV1::providesUnterfallartUndVeranlagungszeitraum(
    Unterfallart const& ufa, Veranlagungszeitraum const& vz) const {
    bool const jedeUfa = ufa == Unterfallart();
    bool const jedesJahr = vz.art == Veranlagungszeitraum::Art::NichtGesetzt;

    std::list<tag_erweiterung_typ> typen;
    for (auto const& angebot : angebote_) {
        if ((jedeUfa || angebot.unterfallart == ufa) &&
            (jedesJahr || (!vz.parseFehler && angebot.jahr == vz.jahr))) {
            // A kind appears once per matching offer: FeldInfo for 2011 and 2012 is listed twice
            // when the period is left open.
            typen.push_back(angebot.typ);
        }
    }
    return typen;
}
