#include "casedata/FeldWerteInfo.h"

#include <algorithm>

#include <zelk/SteuerFallFeldWerteImpl.h>
#include <zelk/common/Formular.h>
#include <zelk/data/KennzahlMetaInformation.h>
#include <zelk/service/ZElKUfaVzDatenService.h>
#include <zelk/util/ZelkException.h>

#include "platform/util/Immortal.h"

namespace zelk::data {
namespace {

using Store = SteuerFallFeldWerteImpl;

constexpr std::int32_t kOhneStellen = -1;

/// What `suche` finds under one number or, for `kAlle`, under the first from 1 up where it finds
/// anything.
template <typename Inhalt>
FeldWertEintrag const* findeIn(Ebene<Inhalt> const& ebene, std::uint32_t nummer, auto suche) {
    if (nummer != kAlle) {
        auto const* inhalt = ebene.finde(nummer);
        return inhalt != nullptr ? suche(*inhalt) : nullptr;
    }
    for (auto element = ebene.ab(1); element != ebene.end(); ++element) {
        if (auto const* eintrag = suche(element->second)) return eintrag;
    }
    return nullptr;
}

/// The greatest `mass` under all numbers, or else that under the one.
template <typename Inhalt>
std::uint32_t maximumIn(Ebene<Inhalt> const& ebene, bool alle, std::uint32_t nummer, auto mass) {
    if (!alle) {
        auto const* inhalt = ebene.finde(nummer);
        return inhalt != nullptr ? mass(*inhalt) : 0;
    }
    std::uint32_t maximum = 0;
    for (auto const& element : ebene) maximum = std::max(maximum, mass(element.second));
    return maximum;
}

}  // namespace

ZelkNumber const* FeldWertEintrag::alsZahl() const {
    if (!zahl) {
        try {
            if (ZelkNumber const gelesen(text); gelesen.definiert) zahl = gelesen;
        } catch (exception::ZelkException const&) {
            return nullptr;  // too large
        }
    }
    return zahl ? &*zahl : nullptr;
}

FeldWerteInfo::FeldWerteInfo(DatenService* service, std::string feldkennung)
    : feldkennung_(std::move(feldkennung)) {
    binde(service);
}

void FeldWerteInfo::binde(DatenService* service) {
    if (service == nullptr) return;
    dezimalstellen_.reset();
    KennzahlMetaInformation meta;
    if (service->getKennzahlMetaInformationen({0, feldkennung_, 0, 0}, meta) && meta.format &&
        meta.format->isNumerisch()) {
        dezimalstellen_ = meta.format->getAnzahlDecimalStellen();
    }
    if (common::Formular formular; service->getFormularZuFeldkennung(feldkennung_, formular)) {
        hatUSB_ = formular.getMaxUsb() != 0;
    }
}

VordruckId const& FeldWerteInfo::getVordruckId(DatenService* service) const {
    if (!vordruckId_ && service != nullptr) {
        if (common::Formular formular; service->getFormularZuFeldkennung(feldkennung_, formular)) {
            vordruckId_.emplace(formular.getVordruckName());
        }
    }
    return vordruckId_ ? *vordruckId_ : zelkutil::immortal<VordruckId const>();
}

int FeldWerteInfo::speichere(FeldPosition const& position, std::string const& text, bool ersetzen) {
    auto* alt = finde(position);
    if (alt != nullptr && !ersetzen) return Store::kAbgewiesen;
    if (alt != nullptr && alt->text == text) return Store::kSchonGespeichert;
    return setze(position, alt, {text, std::nullopt});
}

int FeldWerteInfo::speichere(FeldPosition const& position, ZelkNumber const& zahl, bool ersetzen) {
    if (!dezimalstellen_ || !zahl.definiert) return Store::kAbgewiesen;
    auto* alt = finde(position);
    if (alt != nullptr && !ersetzen) return Store::kAbgewiesen;
    if (alt != nullptr && alt->zahl == zahl) return Store::kSchonGespeichert;
    auto text = *dezimalstellen_ == kOhneStellen
                    ? zahl.toString()
                    : zahl.toString(*dezimalstellen_, false, ZelkNumber::KAUFMAENNISCH);
    return setze(position, alt, {std::move(text), zahl});
}

int FeldWerteInfo::setze(FeldPosition const& position, FeldWertEintrag* alt, FeldWertEintrag neu) {
    if (alt == nullptr) {
        usbs_.fuegeEin(std::move(neu), position.usb, position.lfNrVordruck, position.zeilenIndex);
        return Store::kEingefuegt;
    }
    neu.ignoriert = alt->ignoriert;
    *alt = std::move(neu);
    return Store::kErsetzt;
}

FeldWertEintrag const* FeldWerteInfo::finde(FeldPosition const& position) const {
    auto const zeile = position.zeilenIndex == kAlle ? 1 : position.zeilenIndex;
    return findeIn(usbs_, position.usb, [&](USBFeldWerte const& vordrucke) {
        return findeIn(vordrucke, position.lfNrVordruck,
                       [&](VordruckFeldWerte const& zeilen) { return zeilen.finde(zeile); });
    });
}

FeldWertEintrag* FeldWerteInfo::finde(FeldPosition const& position) {
    return const_cast<FeldWertEintrag*>(std::as_const(*this).finde(position));
}

bool FeldWerteInfo::existiert(FeldPosition const& position) const {
    auto const oderAlle = [](std::uint32_t nummer) { return nummer == 0 ? kAlle : nummer; };
    return finde({meintAlleUsbs(position.usb) ? kAlle : position.usb,
                  oderAlle(position.lfNrVordruck), oderAlle(position.zeilenIndex)}) != nullptr;
}

std::optional<FeldWerteInfo::Fund> FeldWerteInfo::naechster(FeldPosition const& nach) const {
    // No level is empty, so each loop takes at most two turns.
    for (auto u = usbs_.ab(nach.usb); u != usbs_.end(); ++u) {
        auto const& [usb, vordrucke] = *u;
        auto const lfNrAb = usb == nach.usb ? nach.lfNrVordruck : 0;
        for (auto v = vordrucke.ab(lfNrAb); v != vordrucke.end(); ++v) {
            auto const& [lfNr, zeilen] = *v;
            auto const zeileAb = usb == nach.usb && lfNr == lfNrAb ? nach.zeilenIndex : 0;
            for (auto z = zeilen.ab(zeileAb); z != zeilen.end(); ++z) {
                if (z->first != zeileAb) return Fund{{usb, lfNr, z->first}, &z->second};
            }
        }
    }
    return std::nullopt;
}

std::uint32_t FeldWerteInfo::getMaxLfNrVordruck(std::uint32_t usb) const {
    return maximumIn(usbs_, meintAlleUsbs(usb), usb,
                     [](USBFeldWerte const& vordrucke) { return vordrucke.hoechste(); });
}

std::uint32_t FeldWerteInfo::getMaxZeilenIndex(std::uint32_t usb,
                                               std::uint32_t lfNrVordruck) const {
    return maximumIn(usbs_, meintAlleUsbs(usb), usb, [&](USBFeldWerte const& vordrucke) {
        return maximumIn(vordrucke, lfNrVordruck == 0, lfNrVordruck,
                         [](VordruckFeldWerte const& zeilen) { return zeilen.hoechste(); });
    });
}

}  // namespace zelk::data
