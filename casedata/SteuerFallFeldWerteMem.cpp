/*
 * Keeps the values of a case in memory, as a hash table from field name to a FeldWerteInfo that
 * holds the values of that field by position. A write brings the position into its stored form,
 * finds or creates the field, stores the value and then marks the form on which it stands. These
 * marks are derived data: they answer the questions about forms without a walk over the fields,
 * and must be rebuilt when the data service changes. Reads never create a field. Iterators handed
 * out earlier are invalidated when a write adds a field or a value.
 */
#include <algorithm>
#include <utility>

#include <zelk/SteuerFallFeldWerteMem.h>
#include <zelk/service/ZElKServiceFactory.h>
#include <zelk/service/ZElKUfaVzDatenService.h>

#include "casedata/BucketCursor.h"
#include "casedata/FeldWerteInfo.h"
#include "casedata/Index.h"
#include "casedata/MemIteratoren.h"
#include "platform/util/Immortal.h"
#include "platform/util/Log.h"

using zelk::data::BucketCursor;
using zelk::data::FeldWerteInfo;
using zelk::zelkutil::immortal;

namespace {

constexpr zelk::logger::Log kLog{"zelk.data.SteuerFallFeldWerteMem"};

/// Callers see it in the order in which the fields are listed.
constexpr std::size_t kBucketsAmAnfang = 10;

// Two overloads let logPut take text and numbers alike. It calls them after its level check, so no
// number is turned into text while debug logging is off.
std::string const& logText(std::string const& wert) {
    return wert;
}

std::string logText(ZelkNumber const& wert) {
    return wert.toString();
}

void logPut(FeldSchluessel const& key, auto const& wert) {
    if (!isEnabled(zelk::logger::Level::Debug)) return;
    kLog.debug("Feldkennung: {} wert={} eingefuegt.", key.toString(), logText(wert));
}

void logIgnoriere(FeldSchluessel const& key, bool ignorieren) {
    if (!isEnabled(zelk::logger::Level::Debug)) return;
    kLog.debug("IgnoriereKennzahl:: {} {}", key.toString(), ignorieren);
}

FeldPosition schreibPosition(FeldSchluessel const& key) {
    return {key.USB == zelk::kAlle ? 0 : key.USB, std::max(key.LfNrVordruck, 1U),
            std::max(key.ZeilenIndex, 1U)};
}

bool istSpeicherbar(FeldPosition const& position) {
    // One comparison of the largest part covers all three upper limits.
    return std::max({position.usb, position.lfNrVordruck, position.zeilenIndex}) <=
           FeldPosition::kHoechsteNummer;
}

zelk::service::ZElKUfaVzDatenService* neuerDatenService(SteuerFallId const& id) {
    return zelk::service::getUfaVzDatenService(id.unterfallart, id.veranlagungszeitraum);
}

bool passtZu(zelk::service::ZElKUfaVzDatenService const* service, SteuerFallId const& id) {
    // A null service matches no identity, so after a failed change the next call asks for a
    // service again.
    return service != nullptr && service->getUnterfallart() == id.unterfallart &&
           service->getVeranlagungszeitraum() == id.veranlagungszeitraum;
}

std::uint32_t anzahl(auto const& menge) {
    return static_cast<std::uint32_t>(menge.size());
}

/// What follows a value's key in the dump.
std::string zuweisung(std::string const& text) {
    if (text.empty()) return {};
    // Text that holds a separator, a quote or a line break is quoted, with double quotes if it has
    // a single one inside: 12 gives =12, a;b gives ='a;b' and it's gives ="it's".
    if (text.find_first_of(";\"'\n") == std::string::npos) return '=' + text;
    return fmt::format("={0}{1}{0}", text.find('\'') == std::string::npos ? '\'' : '"', text);
}

}  // namespace

// Asks for no data service, since there is no identity to ask with; changeSteuerFallId does so
// later.
SteuerFallFeldWerteMem::SteuerFallFeldWerteMem() : felder_(kBucketsAmAnfang) {}

SteuerFallFeldWerteMem::SteuerFallFeldWerteMem(SteuerFallId const& id)
    : SteuerFallFeldWerteImpl(id),
      datenService_(neuerDatenService(id)),
      felder_(kBucketsAmAnfang) {}

// Defined here, where FeldWerteInfo is a complete type, as its deletion through unique_ptr
// requires.
SteuerFallFeldWerteMem::~SteuerFallFeldWerteMem() = default;

bool SteuerFallFeldWerteMem::changeSteuerFallId(SteuerFallId const& id) {
    // Service and own identity disagree only when a plug-in threw midway through the last change.
    if (!passtZu(datenService_.get(), id) || !passtZu(datenService_.get(), getSteuerFallId())) {
        datenService_.reset();  // a plug-in gets its service back before it is asked for another
        datenService_.reset(neuerDatenService(id));
        // The marks are keyed by form ids that came from the previous service, so they are dropped
        // and built anew from the stored values.
        resetMarkierteVordrucke();
        for (BucketCursor cursor(felder_); cursor; ++cursor) {
            auto const& info = cursor->second;
            // Has to come before the marking, which asks this field for its form under the new
            // service.
            info->binde(datenService_.get());
            updateMarkierteVordrucke(*info);
        }
    }
    // The identity changes last. If binde throws above, the new service already matches id but the
    // old identity does not match the service, so a repeated call runs the whole loop again. A
    // change of the tax ID alone skips the loop and keeps service and marks.
    return SteuerFallFeldWerte::changeSteuerFallId(id);
}

// Writing

int SteuerFallFeldWerteMem::doPut(FeldSchluessel const& key, std::string const& wert,
                                  bool ersetzen) {
    // Both overloads end in the same template, so text and numbers follow the same rules for
    // position, iterators and marks.
    return speichere(key, wert, ersetzen);
}

int SteuerFallFeldWerteMem::doPut(FeldSchluessel const& key, ZelkNumber const& wert,
                                  bool ersetzen) {
    return speichere(key, wert, ersetzen);
}

template <typename Wert>
int SteuerFallFeldWerteMem::speichere(FeldSchluessel const& key, Wert const& wert, bool ersetzen) {
    logPut(key, wert);
    auto const position = schreibPosition(key);
    // Checked before the field is looked up, so that a position out of range leaves no empty field
    // behind.
    if (!istSpeicherbar(position)) return kAbgewiesen;

    auto& info = findeOderErzeugeFeld(key.Feldkennung);
    int const ergebnis = info.speichere(position, wert, ersetzen);
    // A replaced value adds no position, so running iterators may go on; an inserted one ends
    // their validity.
    if (ergebnis == kEingefuegt) werteIteratoren_.invalidiere();
    // Repeating this for a position already known does no harm, because the numbers are kept in a
    // set.
    if (ergebnis != kAbgewiesen) markiereVordruck(&info, position.usb, position.lfNrVordruck);
    return ergebnis;
}

FeldWerteInfo& SteuerFallFeldWerteMem::findeOderErzeugeFeld(std::string const& feldkennung) {
    // The table holds pointers to the fields, so a reference returned here survives later growth
    // of the table.
    if (auto const bekannt = felder_.find(feldkennung); bekannt != felder_.end()) {
        return *bekannt->second;
    }
    // A new entry can make the table rehash, which would leave iterators over names as well as
    // over values pointing nowhere. Both kinds are therefore invalidated before the table is
    // touched.
    namenIteratoren_.invalidiere();
    werteIteratoren_.invalidiere();
    auto neu = std::make_unique<FeldWerteInfo>(datenService_.get(), feldkennung);
    return *felder_.emplace(feldkennung, std::move(neu)).first->second;
}

bool SteuerFallFeldWerteMem::doSetIgnoriereKennzahl(FeldSchluessel const& key, bool ignorieren) {
    logIgnoriere(key, ignorieren);
    // Looks up without creating: a flag can be set only on a value that was put before.
    auto const bekannt = felder_.find(key.Feldkennung);
    if (bekannt == felder_.end()) return false;
    auto* eintrag = bekannt->second->finde(schreibPosition(key));
    if (eintrag == nullptr) return false;
    eintrag->ignoriert = ignorieren;
    // Returns the flag as it now stands, so false means either cleared or no such value.
    return ignorieren;
}

// Reading

/// A field that was never put answers as one without values does.
FeldWerteInfo const& SteuerFallFeldWerteMem::feld(std::string const& feldkennung) const {
    auto const bekannt = felder_.find(feldkennung);
    return bekannt != felder_.end() ? *bekannt->second : immortal<FeldWerteInfo const>();
}

bool SteuerFallFeldWerteMem::doIgnoriereKennzahl(FeldSchluessel const& key) const {
    // Uses the same conversion as the write, so the key with which a value was put finds its flag
    // again.
    auto const* eintrag = feld(key.Feldkennung).finde(schreibPosition(key));
    return eintrag != nullptr && eintrag->ignoriert;
}

std::string const* SteuerFallFeldWerteMem::getWert(std::uint32_t usb,
                                                   std::string const& feldkennung,
                                                   std::uint32_t lfNrVordruck,
                                                   std::uint32_t zeilenIndex) const {
    auto const* eintrag = feld(feldkennung).finde({usb, lfNrVordruck, zeilenIndex});
    // The pointer leads into the stored entry and is no copy.
    return eintrag != nullptr ? &eintrag->text : nullptr;
}

std::string const& SteuerFallFeldWerteMem::getWert(bool& gefunden, std::uint32_t usb,
                                                   std::string const& feldkennung,
                                                   std::uint32_t lfNrVordruck,
                                                   std::uint32_t zeilenIndex) const {
    auto const* text = getWert(usb, feldkennung, lfNrVordruck, zeilenIndex);
    gefunden = text != nullptr;
    // The caller has to look at gefunden; the returned text alone does not tell a stored value
    // from a missing one.
    return gefunden ? *text : getUndefiniertenWert();
}

ZelkNumber const* SteuerFallFeldWerteMem::getNumber(std::uint32_t usb,
                                                    std::string const& feldkennung,
                                                    std::uint32_t lfNrVordruck,
                                                    std::uint32_t zeilenIndex) const {
    auto const* eintrag = feld(feldkennung).finde({usb, lfNrVordruck, zeilenIndex});
    // Null has two causes here: no value at this position, or a value for which alsZahl gives no
    // number.
    return eintrag != nullptr ? eintrag->alsZahl() : nullptr;
}

ZelkNumber const& SteuerFallFeldWerteMem::getNumber(bool& gefunden, std::uint32_t usb,
                                                    std::string const& feldkennung,
                                                    std::uint32_t lfNrVordruck,
                                                    std::uint32_t zeilenIndex) const {
    auto const* zahl = getNumber(usb, feldkennung, lfNrVordruck, zeilenIndex);
    gefunden = zahl != nullptr;
    // The substitute is the number made of 0 and 1, which a caller could take for a real zero
    // unless it checks gefunden.
    return gefunden ? *zahl : getUndefinierteNumber();
}

bool SteuerFallFeldWerteMem::isNumberType(std::string const& feldkennung) const {
    return feld(feldkennung).istNumerisch();
}

bool SteuerFallFeldWerteMem::existiertFeld(std::uint32_t usb, std::string const& feldkennung,
                                           std::uint32_t lfNrVordruck,
                                           std::uint32_t zeilenIndex) const {
    bool const existiert = feld(feldkennung).existiert({usb, lfNrVordruck, zeilenIndex});
    // The casts show the numbers as signed, so the largest unsigned value appears in the log as
    // -1.
    kLog.debug("existiertFeld: {}/{}.{}.{}  existiert={}", feldkennung,
               static_cast<std::int32_t>(usb), static_cast<std::int32_t>(lfNrVordruck),
               static_cast<std::int32_t>(zeilenIndex), existiert);
    return existiert;
}

std::uint32_t SteuerFallFeldWerteMem::getMinUSB(std::string const& feldkennung) const {
    // An unknown field is answered by the index of the shared empty field, here and in the two
    // methods below.
    return feld(feldkennung).usbs().niedrigste();
}

std::uint32_t SteuerFallFeldWerteMem::getMaxUSB(std::string const& feldkennung) const {
    return feld(feldkennung).usbs().hoechste();
}

std::uint32_t SteuerFallFeldWerteMem::getAnzahlUSB(std::string const& feldkennung) const {
    return feld(feldkennung).usbs().anzahl();
}

std::uint32_t SteuerFallFeldWerteMem::getAnzahlUSB() const {
    // The set merges the numbers of all fields, so one used by several fields counts once.
    std::set<std::uint32_t> belegt;
    for (auto const& [feldkennung, info] : felder_) {
        for (auto const& [usb, vordrucke] : info->usbs()) belegt.insert(usb);
    }
    // USB 0, where schreibPosition files keys with kAlle, is no number of its own. Fields with {0,
    // 1} and {1, 2} give {0, 1, 2} and thus a count of 2.
    belegt.erase(0);
    return anzahl(belegt);
}

std::uint32_t SteuerFallFeldWerteMem::getMaxLfNrVordruck(std::uint32_t usb,
                                                         std::string const& feldkennung) const {
    return feld(feldkennung).getMaxLfNrVordruck(usb);
}

std::uint32_t SteuerFallFeldWerteMem::getMaxZeilenIndex(std::uint32_t usb,
                                                        std::string const& feldkennung,
                                                        std::uint32_t lfNrVordruck) const {
    return feld(feldkennung).getMaxZeilenIndex(usb, lfNrVordruck);
}

std::optional<FeldPosition> SteuerFallFeldWerteMem::getNaechstePosition(
    std::string const& feldkennung, FeldPosition const& nach) const {
    // The direct way through the field's index is taken only for a store that istEigenerStore
    // accepts; for any other the inherited method answers.
    if (!zelk::data::istEigenerStore(*this)) {
        return SteuerFallFeldWerte::getNaechstePosition(feldkennung, nach);
    }
    auto const fund = feld(feldkennung).naechster(nach);
    // Passes on the position alone, without the entry found with it.
    return fund ? std::optional(fund->position) : std::nullopt;
}

std::string SteuerFallFeldWerteMem::toString() const {
    std::string text = "SteuerFallFeldWerteMem:";
    char const* trenner = "";
    // Fields appear in the order of the cursor, and the values of one field in the order in which
    // naechster finds them. Two values of a field F may read F/1.1=5;F/1.2='a;b' after the
    // heading.
    for (BucketCursor cursor(felder_); cursor; ++cursor) {
        auto const& [feldkennung, info] = *cursor;
        for (auto fund = info->naechster({}); fund; fund = info->naechster(fund->position)) {
            // The exchange yields an empty text the first time and a semicolon from then on, so
            // none stands at the start or the end.
            text += fmt::format("{}{}/{}.{}{}", std::exchange(trenner, ";"), feldkennung,
                                fund->position.lfNrVordruck, fund->position.zeilenIndex,
                                zuweisung(fund->eintrag->text));
        }
    }
    return text;
}

// Forms

bool SteuerFallFeldWerteMem::markiereVordruck(FeldWerteInfo const* info, std::uint32_t usb,
                                              std::uint32_t lfNrVordruck) {
    // The store passes its own fields; a host, which sees no field's class, can pass only null.
    if (info == nullptr) return false;
    auto const& vordruck = info->getVordruckId(datenService_.get());
    // A field without a valid form is still stored; it just takes no part in the questions about
    // forms.
    if (!vordruck.gueltig) return false;
    // The outer levels are created on demand and get a number at once, so no form is entered here
    // without one.
    markierteVordrucke_[vordruck][usb].insert(lfNrVordruck);
    return true;
}

bool SteuerFallFeldWerteMem::updateMarkierteVordrucke(FeldWerteInfo const& info) {
    for (auto const& [usb, vordrucke] : info.usbs()) {
        for (auto const& [lfNrVordruck, zeilen] : vordrucke) {
            // The form depends on the field and the service, not on the position, so the first
            // refusal settles it for the whole field.
            if (!markiereVordruck(&info, usb, lfNrVordruck)) return false;
        }
    }
    return true;
}

void SteuerFallFeldWerteMem::resetMarkierteVordrucke() {
    markierteVordrucke_.clear();
}

SteuerFallFeldWerteMem::Markierungen const& SteuerFallFeldWerteMem::markierungen(
    VordruckId const& vordruck) const {
    auto const bekannt = markierteVordrucke_.find(vordruck);
    // An unknown form gets a shared empty map, which lets the counting methods below come out at 0
    // without a special case.
    return bekannt != markierteVordrucke_.end() ? bekannt->second : immortal<Markierungen const>();
}

bool SteuerFallFeldWerteMem::existiertVordruck(std::uint32_t usb, VordruckId const& vordruck,
                                               std::uint32_t lfNrVordruck) const {
    auto const& alle = markierungen(vordruck);
    auto const lfNrn = alle.find(usb);
    // Form number 0 asks whether the form exists under this USB at all; any other number must
    // itself be marked.
    return lfNrn != alle.end() && (lfNrVordruck == 0 || lfNrn->second.contains(lfNrVordruck));
}

std::uint32_t SteuerFallFeldWerteMem::getAnzahlVordrucke(VordruckId const& vordruck) const {
    std::uint32_t summe = 0;
    // The same form number under two USBs counts twice: {1, 2} under USB 1 and {1} under USB 2
    // make 3.
    for (auto const& [usb, lfNrn] : markierungen(vordruck)) summe += anzahl(lfNrn);
    return summe;
}

std::uint32_t SteuerFallFeldWerteMem::getAnzahlVordrucke(std::uint32_t usb,
                                                         VordruckId const& vordruck) const {
    auto const& alle = markierungen(vordruck);
    auto const lfNrn = alle.find(usb);
    return lfNrn != alle.end() ? anzahl(lfNrn->second) : 0;
}

std::uint32_t SteuerFallFeldWerteMem::getMaxLfNrVordruck(VordruckId const& vordruck) const {
    std::uint32_t maximum = 0;
    for (auto const& [usb, lfNrn] : markierungen(vordruck)) {
        // The numbers are sorted, so the last one is the largest in its set. With {1, 2} and {1}
        // the result is 2, and without any mark it stays 0.
        if (!lfNrn.empty()) maximum = std::max(maximum, *lfNrn.rbegin());
    }
    return maximum;
}

// Iterating

SteuerFallFeldNamenIterator* SteuerFallFeldWerteMem::getFeldNamenIterator() const {
    // The iterator works on the field table itself, which is why findeOderErzeugeFeld has to
    // invalidate it.
    return namenIteratoren_.uebernimm(std::make_unique<IteratorFeldNamenMemImpl>(felder_));
}

SteuerFallFeldWerteIterator* SteuerFallFeldWerteMem::getFeldWerteIterator() const {
    return werteIteratoren_.uebernimm(std::make_unique<IteratorFeldWerteMemImpl>(*this));
}

template <typename Iterator>
Iterator* SteuerFallFeldWerteMem::Iteratoren<Iterator>::uebernimm(std::unique_ptr<Iterator> neu) {
    // Ownership is let go only after add has accepted the iterator; should add throw, the
    // unique_ptr still deletes it.
    if (verwalter.add(neu.get())) return neu.release();
    // When add refuses, the first such iterator is kept and given to later refused callers too,
    // whose own new one is deleted. The caller thus gets a usable pointer in either case and must
    // not delete it.
    if (!leer) leer = std::move(neu);
    return leer.get();
}
