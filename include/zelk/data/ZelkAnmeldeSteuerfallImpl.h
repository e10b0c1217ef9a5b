#pragma once

#include <cstdint>
#include <string>

#include <zelk/basis/export.h>
#include <zelk/data/ZElKAnmeldeSteuerFall.h>

namespace zelk::data::anmst::impl {

/// The Anmeldung case that the factory makes. It traces its life, its puts and its text reads.
class ZELKBASIS_EXPORT ZelkAnmeldeSteuerfallImpl : public ZElKAnmeldeSteuerFall {
public:
    ZelkAnmeldeSteuerfallImpl();
    explicit ZelkAnmeldeSteuerfallImpl(SteuerFallId const& id);
    ~ZelkAnmeldeSteuerfallImpl() override;

    bool put(FeldSchluessel const& key, std::string const& wert, bool ersetzen) override;
    bool put(FeldSchluessel const& key, ZelkNumber const& wert, bool ersetzen) override;
    using ZElKAnmeldeSteuerFall::getWert;
    using ZElKAnmeldeSteuerFall::operator=;
    std::string const& getWert(bool& gefunden, std::uint32_t usb, std::string const& feldkennung,
                               std::uint32_t lfNrVordruck,
                               std::uint32_t zeilenIndex) const override;
    void setIgnoriereKennzahl(FeldSchluessel const& key, bool ignorieren) override;

    [[nodiscard]] DatenLieferant getDatenLieferant() const override;
    void setDatenLieferant(DatenLieferant const& lieferant) override;
    [[nodiscard]] std::string getProduktVersion() const override;

    [[nodiscard]] int getAnmeldungsZahl() const override;
    void setAnmeldungsZahl(int zahl) override;

private:
    int anmeldungsZahl_ = -1;
};

}  // namespace zelk::data::anmst::impl
