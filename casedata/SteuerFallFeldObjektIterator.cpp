#include <zelk/SteuerFallFeldObjektIterator.h>

SteuerFallFeldObjektIterator::~SteuerFallFeldObjektIterator() = default;

bool SteuerFallFeldObjektIteratorVerwalter::add(SteuerFallFeldObjektIterator* iterator) {
    if (iterator == nullptr || !iterator->istGueltig()) return false;
    if (iteratoren_.size() > limit_) {
        std::erase_if(iteratoren_,
                      [](auto const& alt) { return !alt->stehtAufElement() && alt->abgefragt_; });
    }
    iteratoren_.emplace_back(iterator);
    return true;
}

std::size_t SteuerFallFeldObjektIteratorVerwalter::invalidateAll(
    SteuerFallFeldObjektIterator::Ungueltigkeitsgrund grund) {
    for (auto const& iterator : iteratoren_) {
        if (iterator->stehtAufElement()) iterator->setZustand(grund);
    }
    return iteratoren_.size();
}

std::size_t SteuerFallFeldObjektIteratorVerwalter::deleteAll() {
    auto const anzahl = iteratoren_.size();
    iteratoren_.clear();
    return anzahl;
}
