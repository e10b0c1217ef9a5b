/*
 * Makes cases through allocators registered by type, and owns them until they are released or
 * detached. A list holds the cases in the order of their insertion, and an index leads from a
 * case's ID to its place in that list; both change together under the mutex, which also covers the
 * allocator table. Allocators, releases and most log messages run outside the lock, since
 * releasing a case comes back to the factory and locks again. One process-wide instance is made at
 * the first request and deleted when the library is finalised.
 */
#include <algorithm>
#include <string_view>

#include <zelk/data/ZElKSteuerFallFactory.h>
#include <zelk/util/Latin9.h>

#include "platform/util/Log.h"

namespace zelk::data {
namespace {

constexpr logger::Log kLog{"zelk.data.ZElKSteuerFallFactory"};
constexpr std::string_view kQuelle = "ZElKSteuerFallFactory";

/// U+FFFD as UTF-8 bytes, which one warning has in place of its umlauts.
constexpr std::string_view kErsatzzeichen = "\uFFFD";

std::string const& idText(ZElKSteuerFallBase const* steuerfall) {
    // Reads the case, so it must be neither null nor already deleted.
    return steuerfall->getID().getStringValue();
}

void meldeAustragung(ZElKSteuerFallBase const& steuerfall, bool andererFall) {
    // The callers have given up the mutex by now, so logging holds up no other thread.
    kLog.debug("Steuerfall mit ID={} aus der Verwaltung entfernt!", idText(&steuerfall));
    if (!andererFall) return;
    kLog.warn("detachSteuerFall: zul{0}schende Steuerfall stimmt nicht mit Steuerfall an "
              "Position {0}berein. Steuerfall wird nicht entfernt.",
              kErsatzzeichen);
}

}  // namespace

/// Deletes the factory when the library is finalised. That is later than a static guard could do
/// it: every static object of the host is gone by then, even one from before the library was
/// loaded, so none of them can hold a case that the factory has deleted.
class ZElKSteuerFallFactory::FactoryWaechter {
    [[gnu::destructor, gnu::used]] static void beiProzessende() {
        delete instance;  // the cases that it releases still find it there
        // A later getFactory() would then make a new factory instead of returning the deleted one.
        instance = nullptr;
    }
};

// Constant initialisation puts the null in place before any constructor of a static object runs,
// so registrations at load time can rely on it.
ZElKSteuerFallFactory* ZElKSteuerFallFactory::instance = nullptr;

ZElKSteuerFallFactory* ZElKSteuerFallFactory::getFactory() {
    // The two kinds of case register at load time, so no threads race for the first call.
    if (instance == nullptr) instance = new ZElKSteuerFallFactory;
    return instance;
}

ZElKSteuerFallFactory::~ZElKSteuerFallFactory() {
    // Runs while the members still exist, because each release looks up its allocator and takes
    // the mutex.
    clear(true);
}

// Making and owning cases

ZElKSteuerFallBase* ZElKSteuerFallFactory::createSteuerFall(ZElKSteuerfallType typ) {
    auto* const steuerfall = erzeuge(typ);
    // The index goes by the case's own ID, not by its SteuerFallId, so a case can be entered
    // before it has an identity.
    if (steuerfall != nullptr) insertInSteuerfallMap(steuerfall, true);
    return steuerfall;
}

ZElKSteuerFallBase* ZElKSteuerFallFactory::createSteuerFall(ZElKSteuerfallType typ,
                                                            SteuerFallId const& id) {
    auto* const steuerfall = erzeuge(typ);
    if (steuerfall == nullptr) return nullptr;

    // Before the case joins the others, whose identities the lookups of any thread read. Should a
    // plug-in throw, the factory keeps the case all the same, as it keeps every case that it makes.
    bool gesetzt = false;
    try {
        gesetzt = steuerfall->changeSteuerFallId(id);
    } catch (...) {
        insertInSteuerfallMap(steuerfall, true);
        throw;
    }
    if (gesetzt) insertInSteuerfallMap(steuerfall, true);
    kLog.report(kQuelle, "Steuerfall ID für Ufa={}, VZ={} {}"_latin9, id.unterfallart.text,
                id.veranlagungszeitraum.text,
                gesetzt ? "gesetzt." : "konnte nicht gesetzt werden!");
    if (gesetzt) return steuerfall;
    // The case was never entered, so this mainly returns it to its allocator.
    releaseSteuerFall(steuerfall);
    return nullptr;
}

ZElKSteuerFallBase* ZElKSteuerFallFactory::createSteuerFall(ZElKSteuerfallType typ,
                                                            SteuerId const& steuerId,
                                                            Unterfallart const& ufa,
                                                            Veranlagungszeitraum const& vz) {
    return createSteuerFall(typ, SteuerFallId(steuerId, ufa, vz));
}

ZElKSteuerFallBase* ZElKSteuerFallFactory::erzeuge(int typ) {
    kLog.report(kQuelle, "Erzeuge Steuerfall vom Steuerfalltyp {}", typ);
    // Null has two causes, no allocator or an allocator that made nothing, and both are reported.
    // The new case is not yet entered anywhere; that is left to the callers.
    auto* const allocator = getAllocatorOderMelde(typ);
    if (allocator == nullptr) return nullptr;

    // Called without the mutex, so an allocator may itself use the factory.
    auto* const steuerfall = allocator->create();
    if (steuerfall == nullptr) {
        kLog.report(kQuelle,
                    "Steuerfall mit Typ={} konnte nicht angelegt werden. "
                    "Allocator für Typ nicht gefunden."_latin9,
                    typ);
        return nullptr;
    }
    kLog.report(kQuelle, "Steuerfall mit ID={} erzeugt!", idText(steuerfall));
    return steuerfall;
}

bool ZElKSteuerFallFactory::insertInSteuerfallMap(ZElKSteuerFallBase* steuerfall, bool /*flag*/) {
    if (steuerfall == nullptr) return false;

    // Allocated before the index learns of it, so that a failure leaves both as they were.
    Steuerfaelle neu{steuerfall};
    auto vorher = Austragung::NichtGehalten;
    bool eingetragen = false;
    {
        std::scoped_lock const lock(mutex_);
        // A case that is already held is taken out first, so inserting it again moves it to the
        // end instead of listing it twice.
        vorher = austragen(*steuerfall);
        // Fails if another case has this ID. Then the list is left alone, and the prepared node
        // goes away without deleting the case.
        eingetragen = index_.try_emplace(steuerfall->getID(), neu.begin()).second;
        // Splicing moves the node itself, so the iterator just stored in the index stays valid and
        // now points into the main list.
        if (eingetragen) steuerfaelle_.splice(steuerfaelle_.end(), neu);
    }
    if (vorher != Austragung::NichtGehalten) {
        meldeAustragung(*steuerfall, vorher == Austragung::AndererFall);
    }
    return eingetragen;
}

void ZElKSteuerFallFactory::releaseSteuerFall(ZElKSteuerFallBase* steuerfall) {
    if (steuerfall == nullptr) return;
    kLog.report(kQuelle, "Steuerfall mit ID={} freigegeben!", idText(steuerfall));
    // Must precede the deletion: it reads the case's ID, and it keeps the list and index from
    // holding a dead pointer.
    detachSteuerFall(steuerfall);
    if (auto* const allocator = getAllocatorOderMelde(steuerfall->steuerfallTyp)) {
        allocator->release(steuerfall);
    } else {
        // Without an allocator for its type the case is still freed, by a plain delete.
        delete steuerfall;
    }
}

void ZElKSteuerFallFactory::detachSteuerFall(ZElKSteuerFallBase* steuerfall) {
    if (steuerfall == nullptr) return;
    auto ergebnis = Austragung::NichtGehalten;
    {
        std::scoped_lock const lock(mutex_);
        ergebnis = austragen(*steuerfall);
    }
    meldeAustragung(*steuerfall, ergebnis == Austragung::AndererFall);
}

ZElKSteuerFallFactory::Austragung ZElKSteuerFallFactory::austragen(
    ZElKSteuerFallBase const& steuerfall) {
    // The caller must hold mutex_, as the list and the index are changed in two steps.
    auto const eintrag = index_.find(steuerfall.getID());
    if (eintrag == index_.end()) return Austragung::NichtGehalten;
    // An equal ID is not enough: if the entry belongs to a different object, that object stays
    // registered.
    if (*eintrag->second != &steuerfall) return Austragung::AndererFall;
    // The list node goes first, because its position is known only from the index entry.
    steuerfaelle_.erase(eintrag->second);
    index_.erase(eintrag);
    return Austragung::Ausgetragen;
}

void ZElKSteuerFallFactory::clear(bool freigeben) {
    Steuerfaelle alle;
    {
        std::scoped_lock const lock(mutex_);
        // Emptying by swap keeps the lock short and lets the releases below run without it. They
        // call detachSteuerFall, which takes the same mutex and finds nothing left to remove.
        alle.swap(steuerfaelle_);
        index_.clear();
    }
    // With false the factory merely forgets the cases, and the caller has to see to their
    // deletion.
    if (!freigeben) return;
    for (auto* const steuerfall : alle) releaseSteuerFall(steuerfall);
}

void ZElKSteuerFallFactory::updateIndex() {
    std::scoped_lock const lock(mutex_);
    index_.clear();
    for (auto position = steuerfaelle_.begin(); position != steuerfaelle_.end(); ++position) {
        // Enters each case under the ID it has now. If two share an ID, the earlier one in the
        // list gets the entry.
        index_.try_emplace((*position)->getID(), position);
    }
}

// Finding cases

ZElKSteuerFallBase* ZElKSteuerFallFactory::getSteuerFall(ZElKSteuerfallType typ,
                                                         SteuerFallId const& id) const {
    std::scoped_lock const lock(mutex_);
    // The index knows only the cases' own IDs, so this walks the list and returns the oldest
    // match. The lock covers the search, not the later use of the pointer.
    auto const found = std::ranges::find_if(steuerfaelle_, [&](auto const* steuerfall) {
        return steuerfall->steuerfallTyp == typ && steuerfall->getSteuerFallId() == id;
    });
    return found != steuerfaelle_.end() ? *found : nullptr;
}

ZElKSteuerFallBase* ZElKSteuerFallFactory::getSteuerFall(ZElKSteuerfallType typ,
                                                         SteuerId const& steuerId,
                                                         Unterfallart const& ufa,
                                                         Veranlagungszeitraum const& vz) const {
    return getSteuerFall(typ, SteuerFallId(steuerId, ufa, vz));
}

ZElKErklSteuerFall* ZElKSteuerFallFactory::getFirstSteuerFallFromZelkData() const {
    std::scoped_lock const lock(mutex_);
    // Searches from the end, so the result is the declaration inserted last: of declarations A and
    // B, inserted in that order, B is returned.
    auto const found = std::ranges::find(steuerfaelle_.rbegin(), steuerfaelle_.rend(),
                                         STEUERFALL_ERKLAERUNG, &ZElKSteuerFallBase::steuerfallTyp);
    return found != steuerfaelle_.rend() ? dynamic_cast<ZElKErklSteuerFall*>(*found) : nullptr;
}

ZElKSteuerFallBase* ZElKSteuerFallFactory::getLastSteuerFall() const {
    std::scoped_lock const lock(mutex_);
    // Last means last inserted; a case inserted again counts as new.
    return steuerfaelle_.empty() ? nullptr : steuerfaelle_.back();
}

std::uint32_t ZElKSteuerFallFactory::getSteuerfallAnzahl() const {
    std::scoped_lock const lock(mutex_);
    return static_cast<std::uint32_t>(steuerfaelle_.size());
}

// Allocators

void ZElKSteuerFallFactory::registerSteuerfallAllocator(int typ, SteuerfallAllocator* allocator) {
    {
        std::scoped_lock const lock(mutex_);
        // An existing entry wins. In that case try_emplace builds no owning pointer from
        // allocator, so it still belongs to the caller, on which AllocatorRegistrator relies.
        if (allocators_.try_emplace(typ, allocator).second) return;
    }
    kLog.warn("registerSteuerfallAllocator: Konnte Allocator fuer typ: {} nicht registrieren. "
              "Eventuell ist schon ein Allocator registiert.",
              typ);
}

SteuerfallAllocator* ZElKSteuerFallFactory::getAllocator(int typ) {
    std::scoped_lock const lock(mutex_);
    // The table keeps ownership; callers get a plain pointer, which may be null.
    return allocators_[typ].get();
}

SteuerfallAllocator* ZElKSteuerFallFactory::getAllocatorOderMelde(int typ) {
    auto* const allocator = getAllocator(typ);
    if (allocator == nullptr) {
        // Only reports; what a missing allocator means is up to the caller: erzeuge gives up,
        // releaseSteuerFall deletes the case itself.
        kLog.report(kQuelle, "Kein Allocator für Steuerfalltyp={} vorhanden"_latin9, typ);
    }
    return allocator;
}

}  // namespace zelk::data
