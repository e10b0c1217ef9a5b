#include "casedata/MemIteratoren.h"

#include <zelk/common/Formular.h>
#include <zelk/service/ZElKUfaVzDatenService.h>

#include "platform/util/Log.h"

namespace {

constexpr zelk::logger::Log kLog{"zelk.data.SteuerFallFeldWerteIteratorMemImpl"};

}  // namespace

using Mem = SteuerFallFeldWerteMem;

Mem::IteratorFeldNamenMemImpl::IteratorFeldNamenMemImpl(Felder const& felder) : feld_(felder) {
    setZustand(feld_ ? kGueltig : kAmEnde);
}

void Mem::IteratorFeldNamenMemImpl::next() {
    if (stehtAufElement() && !++feld_) setZustand(kAmEnde);
}

std::string Mem::IteratorFeldNamenMemImpl::getFeldName() const {
    return stehtAufElement() ? feld_->first : std::string();
}

Mem::IteratorFeldWerteMemImpl::IteratorFeldWerteMemImpl(SteuerFallFeldWerteMem const& store)
    : store_(store), feld_(store.felder_) {
    betreteFeld();
}

void Mem::IteratorFeldWerteMemImpl::next() {
    neuerFeldName_ = false;
    if (!stehtAufElement()) return setZustand(kAmEnde);
    vorher_ = aktuell_;
    if (rueckeImFeldVor(vorher_.position)) return;
    verlasseFeld();
    betreteFeld();
}

/// Goes to the first value of the current field or, past fields without values, of a later one.
void Mem::IteratorFeldWerteMemImpl::betreteFeld() {
    // The iterator stands on nothing in between, and stays so if the plug-in throws.
    setZustand(kAmEnde);
    for (; feld_; verlasseFeld()) {
        neuerFeldName_ = true;
        aktuell_.vordruckName = vordruckName();
        if (rueckeImFeldVor({})) return;
    }
}

void Mem::IteratorFeldWerteMemImpl::verlasseFeld() {
    vorher_ = aktuell_;
    aktuell_.position = kOhneWert;
    neuerFeldName_ = true;
    ++feld_;
}

bool Mem::IteratorFeldWerteMemImpl::rueckeImFeldVor(FeldPosition const& nach) {
    auto const fund = feld_->second->naechster(nach);
    if (!fund) return false;
    aktuell_.position = fund->position;
    eintrag_ = fund->eintrag;
    setZustand(kGueltig);
    logStatus();
    return true;
}

std::string Mem::IteratorFeldWerteMemImpl::vordruckName() const {
    auto const& service = store_.datenService_;
    zelk::common::Formular formular;
    bool const gefunden = service && service->getFormularZuFeldkennung(feld_->first, formular);
    return gefunden ? formular.getVordruckName() : std::string();
}

FeldPosition Mem::IteratorFeldWerteMemImpl::position() const {
    return stehtAufElement() ? aktuell_.position : FeldPosition();
}

std::string Mem::IteratorFeldWerteMemImpl::getFeldName() const {
    return stehtAufElement() ? feld_->first : std::string();
}

std::uint32_t Mem::IteratorFeldWerteMemImpl::getUSB() const {
    return position().usb;
}

std::uint32_t Mem::IteratorFeldWerteMemImpl::getLfNrVordruck() const {
    return position().lfNrVordruck;
}

std::uint32_t Mem::IteratorFeldWerteMemImpl::getZeilenIndex() const {
    return position().zeilenIndex;
}

FeldSchluessel Mem::IteratorFeldWerteMemImpl::getFeldSchluessel() const {
    if (!stehtAufElement()) return {0, "???", 0, 0};
    return {getUSB(), getFeldName(), getLfNrVordruck(), getZeilenIndex()};
}

std::string Mem::IteratorFeldWerteMemImpl::getWert() const {
    return stehtAufElement() ? eintrag_->text : std::string();
}

bool Mem::IteratorFeldWerteMemImpl::ignoriereKennzahl() const {
    return stehtAufElement() && eintrag_->ignoriert;
}

bool Mem::IteratorFeldWerteMemImpl::isNeuerFeldName() const {
    return neuerFeldName_;
}

bool Mem::IteratorFeldWerteMemImpl::isNeuerVordruck() const {
    return vorher_.position.lfNrVordruck != aktuell_.position.lfNrVordruck ||
           vorher_.vordruckName != aktuell_.vordruckName;
}

bool Mem::IteratorFeldWerteMemImpl::isNeuerUSB() const {
    return vorher_.position.usb != aktuell_.position.usb;
}

void Mem::IteratorFeldWerteMemImpl::logStatus() const {
    if (!isEnabled(zelk::logger::Level::Debug)) return;
    kLog.debug("Position Iterator: feld={} wert={} ignoriereKennzahl={}\n",
               getFeldSchluessel().toString(), getWert(), ignoriereKennzahl());
}
