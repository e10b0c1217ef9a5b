#pragma once

#include <memory>

#include <zelk/plugin/Erweiterungen.h>

namespace zelk::service {

struct Rueckgabe {
    void operator()(Service* service) const noexcept { erweiterung->release(service); }

    ZElKServiceErweiterung* erweiterung = nullptr;
};

/// A plug-in's service, which goes back to its extension instead of being deleted.
template <typename Schnittstelle>
using Geliehen = std::unique_ptr<Schnittstelle, Rueckgabe>;

/// @return empty when there is no extension or it hands out no service.
template <typename Schnittstelle, tag_erweiterung_typ Typ>
[[nodiscard]] Geliehen<Schnittstelle> leihe(ZElKErweiterung<Schnittstelle, Typ>* erweiterung) {
    return {erweiterung != nullptr ? erweiterung->holeService() : nullptr, Rueckgabe{erweiterung}};
}

}  // namespace zelk::service
