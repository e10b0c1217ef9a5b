#include <algorithm>
#include <memory>

#include <zelk/data/ZElKSteuerFallFactory.h>
#include <zelk/data/ZelkErklSteuerfallMem.h>
#include <zelk/kataloge.h>
#include <zelk/util/ZElKVersion.h>

#include "casedata/DatenartTraits.h"

namespace zelk::data::erkl::impl {
namespace {

AllocatorRegistrator const kRegistrator{
    STEUERFALL_ERKLAERUNG, std::make_unique<TypedSteuerfallAllocator<ZelkErklSteuerfallMem>>()};

}  // namespace

ZelkErklSteuerfallMem::ZelkErklSteuerfallMem() : vanonummer_(zelkbasis::generiereVanonummer()) {}

ZelkErklSteuerfallMem::ZelkErklSteuerfallMem(SteuerFallId const& id)
    : ZElKErklSteuerFall(id),
      datenartTraits_(getDatenartTraits(id.unterfallart)),
      vanonummer_(zelkbasis::generiereVanonummer()) {}

ZelkErklSteuerfallMem::~ZelkErklSteuerfallMem() {
    ZElKSteuerFallFactory::getFactory()->detachSteuerFall(this);
}

// The field values

bool ZelkErklSteuerfallMem::putMitZusatz(FeldSchluessel const& key, auto const& wert,
                                         std::string const& zusatzText, bool ersetzen) {
    if (!ZElKSteuerFallBase::put(key, wert, ersetzen)) return false;
    if (!zusatzText.empty()) zusatzTexte_.try_emplace(key, zusatzText);
    if (datenartTraits_ != nullptr) datenartTraits_->setzeFlagFuerFeldSchluessel(*this, key);
    return true;
}

bool ZelkErklSteuerfallMem::put(FeldSchluessel const& key, std::string const& wert, bool ersetzen) {
    return putMitZusatz(key, wert, {}, ersetzen);
}

bool ZelkErklSteuerfallMem::put(FeldSchluessel const& key, ZelkNumber const& wert, bool ersetzen) {
    return putMitZusatz(key, wert, {}, ersetzen);
}

bool ZelkErklSteuerfallMem::put(FeldSchluessel const& key, std::string const& wert,
                                std::string const& zusatzText, bool ersetzen) {
    return putMitZusatz(key, wert, zusatzText, ersetzen);
}

bool ZelkErklSteuerfallMem::put(FeldSchluessel const& key, ZelkNumber const& wert,
                                std::string const& zusatzText, bool ersetzen) {
    return putMitZusatz(key, wert, zusatzText, ersetzen);
}

std::string const& ZelkErklSteuerfallMem::getZusatzText(FeldSchluessel const& key) const {
    auto const found = zusatzTexte_.find(key);
    return found != zusatzTexte_.end() ? found->second : zelkutil::LEERER_STRING();
}

std::string const& ZelkErklSteuerfallMem::getWert(bool& gefunden, FeldSchluessel const& key) const {
    return getWert(gefunden, key.USB == kAlle ? 0 : key.USB, key.Feldkennung,
                   std::max(key.LfNrVordruck, 1U), std::max(key.ZeilenIndex, 1U));
}

bool ZelkErklSteuerfallMem::changeSteuerFallId(SteuerFallId const& id) {
    bool const angenommen = ZElKSteuerFallBase::changeSteuerFallId(id);
    datenartTraits_ = getDatenartTraits(id.unterfallart);
    datenartTraits_->setzeFlagAusFeldwerten(*this);
    return angenommen;
}

// The header

std::string ZelkErklSteuerfallMem::getProduktVersion() const {
    return ZElKVersion::getProduktVersion().toString();
}

bool ZelkErklSteuerfallMem::getEmpfangsdatum(ZelkDate*& datum) const {
    datum = nullptr;
    return ZElKSteuerFallBase::getEmpfangsdatum(datum);
}

bool ZelkErklSteuerfallMem::getVorsatzDatum(ZelkDate*& datum) const {
    datum = nullptr;
    return ZElKSteuerFallBase::getVorsatzDatum(datum);
}

DatenLieferant ZelkErklSteuerfallMem::getDatenLieferant() const {
    return datenLieferant_;
}

void ZelkErklSteuerfallMem::setDatenLieferant(DatenLieferant const& lieferant) {
    datenLieferant_ = lieferant;
}

std::string ZelkErklSteuerfallMem::getArtOrdnungsnummer() const {
    return artOrdnungsnummer_;
}

void ZelkErklSteuerfallMem::setArtOrdnungsnummer(std::string const& art) {
    artOrdnungsnummer_ = art;
}

std::string const& ZelkErklSteuerfallMem::getRueckuebermittlungBescheid() const {
    return rueckuebermittlungBescheid_;
}

void ZelkErklSteuerfallMem::setRueckuebermittlungBescheid(std::string const& antwort) {
    rueckuebermittlungBescheid_ = antwort;
}

std::string ZelkErklSteuerfallMem::getSchluesselBescheidabholung() const {
    return schluesselBescheidabholung_;
}

void ZelkErklSteuerfallMem::setSchluesselBescheidabholung(std::string const& schluessel) {
    schluesselBescheidabholung_ = schluessel;
}

std::string ZelkErklSteuerfallMem::getArtAdresseRueckuebermittlung() const {
    return artAdresseRueckuebermittlung_;
}

void ZelkErklSteuerfallMem::setArtAdresseRueckuebermittlung(std::string const& art) {
    artAdresseRueckuebermittlung_ = art;
}

std::string ZelkErklSteuerfallMem::getEmailBescheidbenachrichtigung() const {
    return emailBescheidbenachrichtigung_;
}

void ZelkErklSteuerfallMem::setEmailBescheidbenachrichtigung(std::string const& email) {
    emailBescheidbenachrichtigung_ = email;
}

std::string ZelkErklSteuerfallMem::getVanonummer() const {
    return vanonummer_;
}

void ZelkErklSteuerfallMem::setVanonummer(std::string const& vanonummer) {
    vanonummer_ = vanonummer;
}

}  // namespace zelk::data::erkl::impl
