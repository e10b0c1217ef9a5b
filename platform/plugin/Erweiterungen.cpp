#include <zelk/plugin/Erweiterungen.h>

ZElKServiceErweiterung::~ZElKServiceErweiterung() = default;

void ZElKServiceErweiterung::release(Service* service) noexcept {
    delete service;
}

ZElKValidierungsServiceErweiterung& ZElKValidierungsServiceErweiterung::benoetigt(
    MasterService service) {
    masterServices_.insert(service);
    return *this;
}
