#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include <zelk/SteuerFallFeldWerte.h>

#include "casedata/Ebene.h"

namespace zelk::service {
class ZElKUfaVzDatenService;
}

namespace zelk::data {

/// One stored value.
struct FeldWertEintrag {
    /// The number that was put, or else the text read as one; null when it is none.
    [[nodiscard]] ZelkNumber const* alsZahl() const;

    std::string text;
    mutable std::optional<ZelkNumber> zahl;
    bool ignoriert = false;
};

using VordruckFeldWerte = Ebene<FeldWertEintrag>;
using USBFeldWerte = Ebene<VordruckFeldWerte>;

/// All values of one field, and what the data service has said about the field. The service is
/// passed to each operation that needs it and may be null; only the store holds it.
class FeldWerteInfo {
public:
    using DatenService = service::ZElKUfaVzDatenService;

    struct Fund {
        FeldPosition position;
        FeldWertEintrag const* eintrag;
    };

    FeldWerteInfo() = default;
    FeldWerteInfo(DatenService* service, std::string feldkennung);

    /// Asks anew whether the field takes numbers and has sub-areas. Null changes nothing.
    void binde(DatenService* service);

    /// Asks the service until it has named a form once; until then the id is not valid.
    [[nodiscard]] VordruckId const& getVordruckId(DatenService* service) const;
    [[nodiscard]] bool istNumerisch() const { return dezimalstellen_.has_value(); }

    /// @return a result of `SteuerFallFeldWerteImpl::doPut`.
    int speichere(FeldPosition const& position, std::string const& text, bool ersetzen);
    int speichere(FeldPosition const& position, ZelkNumber const& zahl, bool ersetzen);

    /// With the wildcards of `SteuerFallFeldWerte::getWert`.
    [[nodiscard]] FeldWertEintrag const* finde(FeldPosition const& position) const;
    [[nodiscard]] FeldWertEintrag* finde(FeldPosition const& position);
    /// With the wildcards of `SteuerFallFeldWerte::existiertFeld`.
    [[nodiscard]] bool existiert(FeldPosition const& position) const;
    [[nodiscard]] std::optional<Fund> naechster(FeldPosition const& nach) const;

    [[nodiscard]] Ebene<USBFeldWerte> const& usbs() const { return usbs_; }
    [[nodiscard]] std::uint32_t getMaxLfNrVordruck(std::uint32_t usb) const;
    [[nodiscard]] std::uint32_t getMaxZeilenIndex(std::uint32_t usb,
                                                  std::uint32_t lfNrVordruck) const;

private:
    int setze(FeldPosition const& position, FeldWertEintrag* alt, FeldWertEintrag neu);
    [[nodiscard]] bool meintAlleUsbs(std::uint32_t usb) const { return usb == 0 && hatUSB_; }

    Ebene<USBFeldWerte> usbs_;
    std::string feldkennung_;
    bool hatUSB_ = false;
    std::optional<std::int32_t> dezimalstellen_;  // only a field that takes numbers has them
    mutable std::optional<VordruckId> vordruckId_;
};

}  // namespace zelk::data
