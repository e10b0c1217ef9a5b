/*
 * Represents one case: header data kept in plain members, and field values kept in the store
 * werte_, to which the calls on values are forwarded. The case and its store each hold the
 * identity, so both have to be changed together; the case's own copy answers getUnterfallart.
 * Header setters overwrite without checking, and they neither touch werte_ nor pass through its
 * rules for writing. Dates are optional and are handed out as copies that the caller owns.
 */
#include <zelk/data/ZElKSteuerFallBase.h>

#include "casedata/Index.h"

namespace zelk::data {
namespace {

bool gibKopie(std::optional<ZelkDate> const& datum, ZelkDate*& kopie) {
    // Allocates a copy that the caller must delete. Without a date the caller's pointer is left as
    // it was, so it may be read only after a result of true.
    if (datum) kopie = new ZelkDate(*datum);
    return datum.has_value();
}

}  // namespace

// Leaves the case without a given identity; changeSteuerFallId supplies one to both the case and
// its store.
ZElKSteuerFallBase::ZElKSteuerFallBase(ZElKSteuerfallType typ) : steuerfallTyp(typ) {}

ZElKSteuerFallBase::ZElKSteuerFallBase(ZElKSteuerfallType typ, SteuerFallId const& id)
    : SteuerFallFeldWerte(id), steuerfallTyp(typ), werte_(id) {}

ZElKSteuerFallBase::~ZElKSteuerFallBase() = default;

Unterfallart ZElKSteuerFallBase::getUnterfallart() const {
    // Reads the case's own identity, not that of werte_, so it follows only once
    // changeSteuerFallId has reached its second step.
    return getSteuerFallId().unterfallart;
}

// The header

void ZElKSteuerFallBase::setFlag(int bits) {
    // Adds bits and clears none: 1 followed by 4 leaves 5. The header setters below replace their
    // value instead.
    flags_ |= bits;
}

int ZElKSteuerFallBase::getFlags() const {
    return flags_;
}

bool ZElKSteuerFallBase::istSigniert() const {
    // Tests its own bit alone, so the flags can be set in any combination and order.
    return (flags_ & kFlagSigniert) != 0;
}

bool ZElKSteuerFallBase::hatBelege() const {
    return (flags_ & kFlagBelege) != 0;
}

bool ZElKSteuerFallBase::istFlag4Gesetzt() const {
    return (flags_ & kFlag4) != 0;
}

std::string ZElKSteuerFallBase::getTransferTicket() const {
    // Returned by value, like most texts of the header, so the result doesn't change with a later
    // call of the setter.
    return transferTicket_;
}

void ZElKSteuerFallBase::setTransferTicket(std::string const& ticket) {
    // SteuerfallListe calls this for each of its cases, which then share one ticket.
    transferTicket_ = ticket;
}

std::string ZElKSteuerFallBase::getNutzdatenticket() const {
    // Kept apart from the transfer ticket; setting one leaves the other alone.
    return nutzdatenticket_;
}

void ZElKSteuerFallBase::setNutzdatenticket(std::string const& ticket) {
    nutzdatenticket_ = ticket;
}

std::string ZElKSteuerFallBase::getNutzdatenHeaderVersion() const {
    return nutzdatenHeaderVersion_;
}

void ZElKSteuerFallBase::setNutzdatenHeaderVersion(std::string const& version) {
    nutzdatenHeaderVersion_ = version;
}

std::string ZElKSteuerFallBase::getBundesland() const {
    return bundesland_;
}

void ZElKSteuerFallBase::setBundesland(std::string const& bundesland) {
    bundesland_ = bundesland;
}

int ZElKSteuerFallBase::getFinanzamtsnummer() const {
    return finanzamtsnummer_;
}

void ZElKSteuerFallBase::setFinanzamtsnummer(int const& nummer) {
    // The number is copied, so the reference passed in need not outlive the call.
    finanzamtsnummer_ = nummer;
}

std::string ZElKSteuerFallBase::getVorgangVeranlagung() const {
    return vorgangVeranlagung_;
}

void ZElKSteuerFallBase::setVorgangVeranlagung(std::string const& vorgang) {
    vorgangVeranlagung_ = vorgang;
}

int ZElKSteuerFallBase::getVersandVorgang() const {
    return versandVorgang_;
}

void ZElKSteuerFallBase::setVersandVorgang(int const& vorgang) {
    versandVorgang_ = vorgang;
}

std::string ZElKSteuerFallBase::getHerstellerId() const {
    return herstellerId_;
}

void ZElKSteuerFallBase::setHerstellerId(std::string const& id) {
    herstellerId_ = id;
}

std::string ZElKSteuerFallBase::getHerstellerAngaben() const {
    return herstellerAngaben_;
}

void ZElKSteuerFallBase::setHerstellerAngaben(std::string const& angaben) {
    herstellerAngaben_ = angaben;
}

std::string ZElKSteuerFallBase::getTestmerker() const {
    return testmerker_;
}

void ZElKSteuerFallBase::setTestmerker(std::string const& testmerker) {
    testmerker_ = testmerker;
}

int ZElKSteuerFallBase::getDatensatzformat() const {
    return datensatzformat_;
}

void ZElKSteuerFallBase::setDatensatzformat(int const& format) {
    datensatzformat_ = format;
}

std::string const& ZElKSteuerFallBase::getDatensatzformatVersion() const {
    // Unlike the texts around it this is a reference to the member: it shows later changes and is
    // valid only as long as the case lives.
    return datensatzformatVersion_;
}

void ZElKSteuerFallBase::setDatensatzformatVersion(std::string const& version) {
    datensatzformatVersion_ = version;
}

int ZElKSteuerFallBase::getVorsatzZahl() const {
    return vorsatzZahl_;
}

void ZElKSteuerFallBase::setVorsatzZahl(int const& zahl) {
    vorsatzZahl_ = zahl;
}

std::string ZElKSteuerFallBase::getVorsatzText() const {
    return vorsatzText_;
}

void ZElKSteuerFallBase::setVorsatzText(std::string const& text) {
    vorsatzText_ = text;
}

void ZElKSteuerFallBase::setProduktVersion(std::string const& /*version*/) {}

bool ZElKSteuerFallBase::getEmpfangsdatum(ZelkDate*& datum) const {
    // False means that no date was set. On true the caller owns a new ZelkDate, and a second call
    // makes another one.
    return gibKopie(empfangsdatum_, datum);
}

void ZElKSteuerFallBase::setEmpfangsdatum(ZelkDate const& datum) {
    // Fills the optional, after which getEmpfangsdatum answers true; a further call replaces the
    // date.
    empfangsdatum_ = datum;
}

bool ZElKSteuerFallBase::getVorsatzDatum(ZelkDate*& datum) const {
    // Follows the same contract as getEmpfangsdatum: delete the copy, and don't touch the pointer
    // on false.
    return gibKopie(vorsatzDatum_, datum);
}

void ZElKSteuerFallBase::setVorsatzDatum(ZelkDate const& datum) {
    vorsatzDatum_ = datum;
}

// The field values

bool ZElKSteuerFallBase::put(FeldSchluessel const& key, std::string const& wert, bool ersetzen) {
    // False comes from the store and means that it did not accept the value. The case adds no
    // check of its own.
    return werte_.put(key, wert, ersetzen);
}

bool ZElKSteuerFallBase::put(FeldSchluessel const& key, ZelkNumber const& wert, bool ersetzen) {
    // The number is passed on as a number, not as text, so the store can treat the two kinds
    // differently.
    return werte_.put(key, wert, ersetzen);
}

std::string const& ZElKSteuerFallBase::getWert(bool& gefunden, std::uint32_t usb,
                                               std::string const& feldkennung,
                                               std::uint32_t lfNrVordruck,
                                               std::uint32_t zeilenIndex) const {
    // The reference is the one that werte_ returns, so its lifetime depends on the store and not
    // on this call.
    return werte_.getWert(gefunden, usb, feldkennung, lfNrVordruck, zeilenIndex);
}

ZelkNumber const& ZElKSteuerFallBase::getNumber(bool& gefunden, std::uint32_t usb,
                                                std::string const& feldkennung,
                                                std::uint32_t lfNrVordruck,
                                                std::uint32_t zeilenIndex) const {
    return werte_.getNumber(gefunden, usb, feldkennung, lfNrVordruck, zeilenIndex);
}

bool ZElKSteuerFallBase::isNumberType(std::string const& feldkennung) const {
    return werte_.isNumberType(feldkennung);
}

bool ZElKSteuerFallBase::existiertFeld(std::uint32_t usb, std::string const& feldkennung,
                                       std::uint32_t lfNrVordruck,
                                       std::uint32_t zeilenIndex) const {
    return werte_.existiertFeld(usb, feldkennung, lfNrVordruck, zeilenIndex);
}

bool ZElKSteuerFallBase::existiertVordruck(std::uint32_t usb, VordruckId const& vordruck,
                                           std::uint32_t lfNrVordruck) const {
    return werte_.existiertVordruck(usb, vordruck, lfNrVordruck);
}

std::uint32_t ZElKSteuerFallBase::getAnzahlVordrucke(VordruckId const& vordruck) const {
    return werte_.getAnzahlVordrucke(vordruck);
}

std::uint32_t ZElKSteuerFallBase::getAnzahlVordrucke(std::uint32_t usb,
                                                     VordruckId const& vordruck) const {
    return werte_.getAnzahlVordrucke(usb, vordruck);
}

std::uint32_t ZElKSteuerFallBase::getMinUSB(std::string const& feldkennung) const {
    return werte_.getMinUSB(feldkennung);
}

std::uint32_t ZElKSteuerFallBase::getMaxUSB(std::string const& feldkennung) const {
    return werte_.getMaxUSB(feldkennung);
}

std::uint32_t ZElKSteuerFallBase::getAnzahlUSB(std::string const& feldkennung) const {
    return werte_.getAnzahlUSB(feldkennung);
}

std::uint32_t ZElKSteuerFallBase::getAnzahlUSB() const {
    // Asks about the whole case, whereas the overload above is limited to one field.
    return werte_.getAnzahlUSB();
}

std::uint32_t ZElKSteuerFallBase::getMaxLfNrVordruck(std::uint32_t usb,
                                                     std::string const& feldkennung) const {
    return werte_.getMaxLfNrVordruck(usb, feldkennung);
}

std::uint32_t ZElKSteuerFallBase::getMaxLfNrVordruck(VordruckId const& vordruck) const {
    // This overload goes by form, the one above by field within one USB, so the two can give
    // different maxima.
    return werte_.getMaxLfNrVordruck(vordruck);
}

std::uint32_t ZElKSteuerFallBase::getMaxZeilenIndex(std::uint32_t usb,
                                                    std::string const& feldkennung,
                                                    std::uint32_t lfNrVordruck) const {
    return werte_.getMaxZeilenIndex(usb, feldkennung, lfNrVordruck);
}

std::optional<FeldPosition> ZElKSteuerFallBase::getNaechstePosition(
    std::string const& feldkennung, FeldPosition const& nach) const {
    // The call goes straight to werte_ only if istEigenerFall accepts this object; otherwise the
    // inherited method answers for the case itself.
    if (!istEigenerFall(*this)) return SteuerFallFeldWerte::getNaechstePosition(feldkennung, nach);
    return werte_.getNaechstePosition(feldkennung, nach);
}

SteuerFallFeldNamenIterator* ZElKSteuerFallBase::getFeldNamenIterator() const {
    // The iterator runs over werte_ and comes from it; the case keeps no record of it and doesn't
    // delete it.
    return werte_.getFeldNamenIterator();
}

SteuerFallFeldWerteIterator* ZElKSteuerFallBase::getFeldWerteIterator() const {
    return werte_.getFeldWerteIterator();
}

bool ZElKSteuerFallBase::addFeldWertListener(FeldWertListener* listener, bool uebernehmen) {
    // The listener is entered with werte_, and so is the duty to delete it if uebernehmen is
    // accepted. The case itself holds no pointer to it.
    return werte_.addFeldWertListener(listener, uebernehmen);
}

bool ZElKSteuerFallBase::removeFeldWertListener(FeldWertListener* listener) {
    // Has to go to the same store as the registration, or the entry would not be found.
    return werte_.removeFeldWertListener(listener);
}

void ZElKSteuerFallBase::setIgnoriereKennzahl(FeldSchluessel const& key, bool ignorieren) {
    werte_.setIgnoriereKennzahl(key, ignorieren);
}

bool ZElKSteuerFallBase::ignoriereKennzahl(FeldSchluessel const& key) const {
    return werte_.ignoriereKennzahl(key);
}

bool ZElKSteuerFallBase::changeSteuerFallId(SteuerFallId const& id) {
    // The store comes first. If it throws, the case's own identity is still the old one, and the
    // call can be repeated.
    bool const angenommen = werte_.changeSteuerFallId(id);
    // Runs whatever the store answered, and its own result is dropped: the caller learns the
    // store's verdict.
    SteuerFallFeldWerte::changeSteuerFallId(id);
    return angenommen;
}

}  // namespace zelk::data
