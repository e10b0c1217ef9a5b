/*
 * Holds the cases of one transfer in order and owns them. A case that is added leaves the
 * factory's keeping, so that just one side deletes it, and pop_first passes it on to the caller.
 * Setters of the transfer data reach all cases, while several questions about the list are
 * answered by its first case alone.
 */
#include <algorithm>
#include <utility>

#include <zelk/data/SteuerfallListe.h>
#include <zelk/data/ZElKSteuerFallFactory.h>
#include <zelk/kataloge.h>

namespace zelk::data {

SteuerfallListe::~SteuerfallListe() {
    // Named with its class because a derived part is already gone when this runs.
    SteuerfallListe::clear();
}

SteuerfallListe::const_iterator SteuerfallListe::begin() const {
    return steuerfaelle_.begin();
}

SteuerfallListe::const_iterator SteuerfallListe::end() const {
    return steuerfaelle_.end();
}

SteuerfallListe::iterator SteuerfallListe::begin() {
    return steuerfaelle_.begin();
}

SteuerfallListe::iterator SteuerfallListe::end() {
    return steuerfaelle_.end();
}

std::uint32_t SteuerfallListe::size() const {
    return static_cast<std::uint32_t>(steuerfaelle_.size());
}

bool SteuerfallListe::empty() const {
    return size() == 0;  // NOLINT(readability-container-size-empty): a derived list's own size
}

void SteuerfallListe::push_back(ZElKSteuerFallBase* steuerfall) {
    if (steuerfall == nullptr) return;
    steuerfaelle_.push_back(steuerfall);  // first: should it throw, the case keeps its owner
    // From here on the factory no longer finds the case and will not release it.
    ZElKSteuerFallFactory::getFactory()->detachSteuerFall(steuerfall);
    // The case added last decides the procedure for the whole list.
    verfahren_ = getVerfahrenForUnterfallart(steuerfall->getUnterfallart());
}

ZElKSteuerFallBase* SteuerfallListe::pop_first() {
    // Null means an empty list; otherwise the caller must delete the case or pass it on.
    if (steuerfaelle_.empty()) return nullptr;
    auto* const erster = steuerfaelle_.front();
    steuerfaelle_.erase(steuerfaelle_.begin());
    return erster;
}

void SteuerfallListe::clear() {
    // The member is emptied before the first deletion, so a destructor that looks at the list
    // finds no case already deleted.
    for (auto const* steuerfall : std::exchange(steuerfaelle_, {})) delete steuerfall;
}

// What reads the cases reaches them through begin() and end(), which a derived list may override
// to keep its cases elsewhere; what changes the list changes only its own vector.

void SteuerfallListe::setEmpfangsdatum(ZelkDate const& datum) {
    for (auto* steuerfall : *this) steuerfall->setEmpfangsdatum(datum);
}

void SteuerfallListe::setTransferTicket(std::string const& ticket) {
    for (auto* steuerfall : *this) steuerfall->setTransferTicket(ticket);
}

std::string SteuerfallListe::getTransferTicket() const {
    // The first case speaks for the list, which fits with the setter giving all the same ticket.
    return begin() == end() ? std::string() : (*begin())->getTransferTicket();
}

bool SteuerfallListe::istSigniert() const {
    // False as well when the list is empty or starts with another type of case, whatever flags
    // that case has.
    return beginntMitErklaerung() && (*begin())->istSigniert();
}

bool SteuerfallListe::hatBelege() const {
    return beginntMitErklaerung() && (*begin())->hatBelege();
}

bool SteuerfallListe::hatUnterfallArt(Unterfallart const& ufa) const {
    return std::ranges::any_of(begin(), end(), [&](auto const* steuerfall) {
        return steuerfall->getUnterfallart() == ufa;
    });
}

bool SteuerfallListe::beginntMitErklaerung() const {
    return begin() != end() && (*begin())->steuerfallTyp == STEUERFALL_ERKLAERUNG;
}

}  // namespace zelk::data
