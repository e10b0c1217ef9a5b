/*
 * Guards the writes to a case's field values and keeps the listeners, while a derived class does
 * the storing. Both put methods ask first whether the store is locked, then call doPut and hand
 * its result code on for the bookkeeping of the changed flag. Listeners stay in the order in which
 * they were added, and a veto from one of them is undone along that same order.
 */
#include <algorithm>
#include <utility>

#include <zelk/SteuerFallFeldWerteImpl.h>
#include <zelk/util/Text.h>

SteuerFallFeldWerteImpl::SteuerFallFeldWerteImpl(SteuerFallId id)
    : SteuerFallFeldWerte(std::move(id)) {}

SteuerFallFeldWerteImpl::~SteuerFallFeldWerteImpl() {
    // Listeners added with uebernehmen set belong to this object; the others stay with whoever
    // added them.
    for (auto const& [listener, uebernommen] : listener_) {
        if (uebernommen) delete listener;
    }
}

bool SteuerFallFeldWerteImpl::put(FeldSchluessel const& key, std::string const& wert,
                                  bool ersetzen) {
    return darfSchreiben() && verbuche(doPut(key, wert, ersetzen));
}

bool SteuerFallFeldWerteImpl::put(FeldSchluessel const& key, ZelkNumber const& wert,
                                  bool ersetzen) {
    return darfSchreiben() && verbuche(doPut(key, wert, ersetzen));
}

void SteuerFallFeldWerteImpl::setIgnoriereKennzahl(FeldSchluessel const& key, bool ignorieren) {
    if (darfSchreiben()) doSetIgnoriereKennzahl(key, ignorieren);
}

bool SteuerFallFeldWerteImpl::ignoriereKennzahl(FeldSchluessel const& key) const {
    return doIgnoriereKennzahl(key);
}

bool SteuerFallFeldWerteImpl::darfSchreiben() {
    // Counts refused attempts, so one call must stand for one write.
    if (gesperrt_) ++anzahlAbgewiesen_;
    return !gesperrt_;
}

bool SteuerFallFeldWerteImpl::verbuche(int ergebnis) {
    // A result that is neither inserted, replaced nor rejected still counts as success but leaves
    // the data marked as unchanged.
    if (ergebnis == kEingefuegt || ergebnis == kErsetzt) unveraendert_ = false;
    return ergebnis != kAbgewiesen;
}

bool SteuerFallFeldWerteImpl::addFeldWertListener(FeldWertListener* listener, bool uebernehmen) {
    // On false nothing is stored, so ownership stays with the caller even if uebernehmen was set.
    // A second entry would also be deleted twice.
    if (std::ranges::count(listener_, listener, &Angemeldet::listener) != 0) return false;
    listener_.push_back({listener, uebernehmen});
    return true;
}

bool SteuerFallFeldWerteImpl::removeFeldWertListener(FeldWertListener* listener) {
    return std::erase_if(listener_, [listener](Angemeldet const& eintrag) {
               return eintrag.listener == listener;
           }) != 0;
}

bool SteuerFallFeldWerteImpl::informiereListener(FeldSchluessel const& key,
                                                 std::string const& alterWert,
                                                 std::string const& neuerWert) {
    auto const melde = [&key](std::string const& von, std::string const& nach) {
        return [&](Angemeldet const& eintrag) {
            return eintrag.listener == nullptr ||
                   eintrag.listener->feldWertGeaendert(key, von, nach);
        };
    };
    auto const veto = std::ranges::find_if_not(listener_, melde(alterWert, neuerWert));
    if (veto == listener_.end()) return true;
    // Those who had already agreed are told of the way back. With listeners A, B, C and B refusing
    // 5 to 7, A hears 7 to 5, and C hears nothing.
    std::for_each(listener_.begin(), veto, melde(neuerWert, alterWert));
    return false;
}

std::string const& SteuerFallFeldWerteImpl::getUndefiniertenWert() {
    return zelk::zelkutil::LEERER_STRING();
}

ZelkNumber const& SteuerFallFeldWerteImpl::getUndefinierteNumber() {
    // Never deleted, so the reference stays valid even while static objects are being destroyed.
    static auto const* const null = new ZelkNumber(0, 1);
    return *null;
}
