#pragma once

#include <string>
#include <unordered_map>

#include <zelk/basis/export.h>
#include <zelk/data/ZElKErklSteuerFall.h>

namespace zelk {
struct DatenartTraits;
}

namespace zelk::data::erkl::impl {

/// The declaration case that the factory makes.
class ZELKBASIS_EXPORT ZelkErklSteuerfallMem : public ZElKErklSteuerFall {
public:
    /// No field raises a flag until the case has an identity.
    ZelkErklSteuerfallMem();
    explicit ZelkErklSteuerfallMem(SteuerFallId const& id);
    ~ZelkErklSteuerfallMem() override;

    bool put(FeldSchluessel const& key, std::string const& wert, bool ersetzen) override;
    bool put(FeldSchluessel const& key, ZelkNumber const& wert, bool ersetzen) override;
    bool put(FeldSchluessel const& key, std::string const& wert, std::string const& zusatzText,
             bool ersetzen) override;
    bool put(FeldSchluessel const& key, ZelkNumber const& wert, std::string const& zusatzText,
             bool ersetzen) override;
    [[nodiscard]] std::string const& getZusatzText(FeldSchluessel const& key) const override;

    using ZElKErklSteuerFall::getWert;
    using ZElKErklSteuerFall::operator=;
    /// Reads the value that a put with this key writes.
    std::string const& getWert(bool& gefunden, FeldSchluessel const& key) const;

    /// Of the new sub-case's marking fields, only the first that has a value raises its flag.
    bool changeSteuerFallId(SteuerFallId const& id) override;

    [[nodiscard]] DatenLieferant getDatenLieferant() const override;
    void setDatenLieferant(DatenLieferant const& lieferant) override;
    [[nodiscard]] std::string getProduktVersion() const override;
    bool getEmpfangsdatum(ZelkDate*& datum) const override;
    bool getVorsatzDatum(ZelkDate*& datum) const override;

    [[nodiscard]] std::string getArtOrdnungsnummer() const override;
    void setArtOrdnungsnummer(std::string const& art) override;
    [[nodiscard]] std::string const& getRueckuebermittlungBescheid() const override;
    void setRueckuebermittlungBescheid(std::string const& antwort) override;
    [[nodiscard]] std::string getSchluesselBescheidabholung() const override;
    void setSchluesselBescheidabholung(std::string const& schluessel) override;
    [[nodiscard]] std::string getArtAdresseRueckuebermittlung() const override;
    void setArtAdresseRueckuebermittlung(std::string const& art) override;
    [[nodiscard]] std::string getEmailBescheidbenachrichtigung() const override;
    void setEmailBescheidbenachrichtigung(std::string const& email) override;
    [[nodiscard]] std::string getVanonummer() const override;
    void setVanonummer(std::string const& vanonummer) override;

private:
    ZELKBASIS_NO_EXPORT bool putMitZusatz(FeldSchluessel const& key, auto const& wert,
                                          std::string const& zusatzText, bool ersetzen);

    DatenartTraits const* datenartTraits_ = nullptr;
    std::unordered_map<FeldSchluessel, std::string, FeldSchluessel> zusatzTexte_;

    DatenLieferant datenLieferant_;
    std::string artOrdnungsnummer_;
    std::string rueckuebermittlungBescheid_;
    std::string schluesselBescheidabholung_;
    std::string artAdresseRueckuebermittlung_;
    std::string emailBescheidbenachrichtigung_;
    std::string vanonummer_;
};

}  // namespace zelk::data::erkl::impl
