#pragma once

/// @file
/// The extensions: what a plug-in offers, each the source of one kind of service.

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <zelk/plugin/Bedingung.h>
#include <zelk/plugin/DatensatzReaderService.h>
#include <zelk/plugin/FeldInfoDatenService.h>
#include <zelk/plugin/FinanzamtsDatenService.h>
#include <zelk/plugin/IXPathMappingService.h>
#include <zelk/plugin/ValidierungsService.h>
#include <zelk/plugin/export.h>

enum class tag_erweiterung_typ : std::int32_t {
    Validierung = 1,
    FeldInfo = 2,
    DatensatzReader = 3,
    XPathMapping = 4,
    FinanzamtsDaten = 5,
};

class ZELKPLUGIN_EXPORT ZElKServiceErweiterung {
public:
    ZElKServiceErweiterung(ZElKServiceErweiterung const&) = delete;
    ZElKServiceErweiterung& operator=(ZElKServiceErweiterung const&) = delete;
    virtual ~ZElKServiceErweiterung();

    /// Takes back, and destroys, a service that this extension has handed out. Null is ignored.
    virtual void release(Service* service) noexcept;

protected:
    ZElKServiceErweiterung() = default;
};

/// An extension that makes its services with a factory.
template <std::derived_from<Service> Schnittstelle, tag_erweiterung_typ Typ>
class ZELKPLUGIN_EXPORT ZElKErweiterung : public ZElKServiceErweiterung {
public:
    static constexpr tag_erweiterung_typ kTyp = Typ;

    /// Called for every request, on the thread that asks and so perhaps on several at once. Each
    /// service is used by one thread at a time.
    using Fabrik = std::function<std::unique_ptr<Schnittstelle>()>;

    explicit ZElKErweiterung(Fabrik fabrik) : fabrik_(std::move(fabrik)) {}

    /// @return a service of the caller's own, to be handed back with `release`; or null.
    [[nodiscard]] Schnittstelle* holeService() const { return fabrik_().release(); }

private:
    Fabrik fabrik_;
};

using ZElKFeldInfoDatenServiceErweiterung =
    ZElKErweiterung<zelk::service::FeldInfoDatenService, tag_erweiterung_typ::FeldInfo>;
using ZElKDatensatzReaderErweiterung =
    ZElKErweiterung<zelk::service::DatensatzReaderService, tag_erweiterung_typ::DatensatzReader>;
using ZElKXPathMappingServiceErweiterung =
    ZElKErweiterung<zelk::service::IXPathMappingService, tag_erweiterung_typ::XPathMapping>;
using ZElKFADatenServiceErweiterung =
    ZElKErweiterung<zelk::service::FinanzamtsDatenService, tag_erweiterung_typ::FinanzamtsDaten>;

/// The plausibility rules, with what the library is to do for them. Conditions run in the order in
/// which they were added.
class ZELKPLUGIN_EXPORT ZElKValidierungsServiceErweiterung
    : public ZElKErweiterung<zelk::service::ValidierungsService, tag_erweiterung_typ::Validierung> {
public:
    enum class MasterService : std::int32_t { Daten = 1, Validierung = 2 };
    using Bedingungen = std::vector<std::unique_ptr<Bedingung const>>;

    using ZElKErweiterung::ZElKErweiterung;

    /// Has the master service passed to `validiereSteuerfall`.
    ZElKValidierungsServiceErweiterung& benoetigt(MasterService service);

    /// The rules run only when every precondition has passed.
    template <std::derived_from<Bedingung> Art>
    ZElKValidierungsServiceErweiterung& vorbedingung(Art bedingung) {
        vorbedingungen_.push_back(std::make_unique<Art>(std::move(bedingung)));
        return *this;
    }
    /// A postcondition runs only when the rules have passed.
    template <std::derived_from<Bedingung> Art>
    ZElKValidierungsServiceErweiterung& nachbedingung(Art bedingung) {
        nachbedingungen_.push_back(std::make_unique<Art>(std::move(bedingung)));
        return *this;
    }

    [[nodiscard]] std::set<MasterService> const& getMasterServices() const noexcept {
        return masterServices_;
    }
    [[nodiscard]] Bedingungen const& getVorbedingungen() const noexcept { return vorbedingungen_; }
    [[nodiscard]] Bedingungen const& getNachbedingungen() const noexcept {
        return nachbedingungen_;
    }

private:
    std::set<MasterService> masterServices_;
    Bedingungen vorbedingungen_;
    Bedingungen nachbedingungen_;
};
