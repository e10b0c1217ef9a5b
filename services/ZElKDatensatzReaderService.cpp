/*
 * Gives access to the data record reader that a plug-in supplies for a sub-case and period. create
 * looks up the extension, the constructor borrows the reader from it, and the other methods pass
 * their arguments and results through unchanged. Input and reading position are not kept here.
 */
#include <zelk/service/ZElKDatensatzReaderService.h>

#include "services/Adapter.h"

namespace zelk::service {

ZElKDatensatzReaderService* ZElKDatensatzReaderService::create(Unterfallart const& ufa,
                                                               Veranlagungszeitraum const& vz) {
    constexpr AdapterNamen kNamen{.erweiterung = "ZElKDatensatzReaderService",
                                  .adapter = "ZElKDatensatzReaderService"};
    return erzeugeAdapter<ZElKDatensatzReaderService>(
        &ZElKErweiterungsManager::findeDatensatzReaderServiceErweiterung, kNamen, ufa, vz);
}

// Both initialisers use the parameter, so they do not depend on the order in which the members are
// declared.
ZElKDatensatzReaderService::ZElKDatensatzReaderService(ZElKDatensatzReaderErweiterung* erweiterung)
    : erweiterung_(erweiterung),
      reader_(leiheOderWirf(erweiterung, "DatensatzReaderService", ZELK_ZUSTAND_UNGUELTIG)) {}

// A copy borrows through the same extension again instead of taking over reader_. That is what
// erweiterung_ is kept for.
ZElKDatensatzReaderService::ZElKDatensatzReaderService(ZElKDatensatzReaderService const& other)
    : ZElKDatensatzReaderService(other.erweiterung_) {}

bool ZElKDatensatzReaderService::setFeature(FeatureID const& feature, std::string const& wert) {
    return reader_->setFeature(feature, wert);
}

bool ZElKDatensatzReaderService::getFeature(FeatureID const& feature, std::string& wert) const {
    return reader_->getFeature(feature, wert);
}

std::int32_t ZElKDatensatzReaderService::setInput(char const* daten, std::uint32_t laenge) {
    return reader_->setInput(daten, laenge);
}

bool ZElKDatensatzReaderService::hasNextDatensatz() const {
    return reader_->hasNextDatensatz();
}

std::int32_t ZElKDatensatzReaderService::readDatensatz(data::ZElKSteuerFallBase& fall,
                                                       PruefErgebnis& ergebnis) {
    return reader_->readDatensatz(fall, ergebnis);
}

}  // namespace zelk::service
