#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <zelk/DatenLieferant.h>
#include <zelk/SteuerFallFeldWerteMem.h>
#include <zelk/basis/export.h>
#include <zelk/common/QTID.h>
#include <zelk/konstanten.h>
#include <zelk/util/Date.h>

namespace zelk::data {

enum ZElKSteuerfallType : std::int32_t {
    STEUERFALL_ERKLAERUNG = 0,  ///< a `ZElKErklSteuerFall`
    STEUERFALL_ANMELDUNG = 1    ///< an `anmst::ZElKAnmeldeSteuerFall`
};

/// A tax case: its field values, and the header (Vorsatz) that travels in front of them.
///
/// Cases come from the `ZElKSteuerFallFactory`. The header takes whatever it is given; judging it
/// is the validation's work. One thread at a time may use a case, even to read it.
class ZELKBASIS_EXPORT ZElKSteuerFallBase : public SteuerFallFeldWerte {
public:
    static constexpr int kFlagSigniert = 1;
    static constexpr int kFlagBelege = 2;
    static constexpr int kFlag4 = 4;

    static constexpr int kDatensatzformatXml = 1;
    static constexpr int kDatensatzformatFesteBreite = 2;

    ZElKSteuerFallBase(ZElKSteuerFallBase const&) = delete;
    ZElKSteuerFallBase& operator=(ZElKSteuerFallBase const&) = delete;
    ~ZElKSteuerFallBase() override;

    /// The transfer id, new with every case and the same for its whole life.
    [[nodiscard]] common::QTID const& getID() const { return transferId_; }

    // The header, in the order in which hosts built elsewhere find it: most getters first, then
    // their setters.

    /// Raises the given bits. No flag is ever cleared.
    virtual void setFlag(int bits);
    [[nodiscard]] virtual int getFlags() const;
    [[nodiscard]] virtual bool istSigniert() const;
    [[nodiscard]] virtual bool hatBelege() const;
    [[nodiscard]] virtual bool istFlag4Gesetzt() const;

    /// The ticket of the delivery that the case belongs to.
    [[nodiscard]] virtual std::string getTransferTicket() const;

    /// Whether an assessment alone is asked for, or one that also sets prepayments.
    [[nodiscard]] virtual std::string getVorgangVeranlagung() const;

    /// A number that the library only keeps for its caller.
    [[nodiscard]] virtual int getVorsatzZahl() const;

    /// The sender.
    [[nodiscard]] virtual DatenLieferant getDatenLieferant() const = 0;

    /// A date that the library only keeps for its caller; handed out as `getEmpfangsdatum` does.
    virtual bool getVorsatzDatum(ZelkDate*& datum) const;

    /// The day of receipt.
    /// @param[out] datum a copy that the caller deletes. When there is no date, a declaration case
    /// sets it to null and an Anmeldung case leaves it alone.
    /// @return whether there is a date.
    virtual bool getEmpfangsdatum(ZelkDate*& datum) const;

    /// At first "000000000", which marks a case that is no test.
    [[nodiscard]] virtual std::string getTestmerker() const;

    /// The number of the calling software's maker.
    [[nodiscard]] virtual std::string getHerstellerId() const;

    /// The name and seat of the calling software's maker.
    [[nodiscard]] virtual std::string getHerstellerAngaben() const;

    /// The sub-case of the case's identity.
    [[nodiscard]] virtual Unterfallart getUnterfallart() const;

    /// A text that the library only keeps for its caller.
    [[nodiscard]] virtual std::string getVorsatzText() const;

    /// The receiving tax office; 0 when it is not given.
    [[nodiscard]] virtual int getFinanzamtsnummer() const;

    /// Each kind of case knows its product version, so the setter has no effect.
    [[nodiscard]] virtual std::string getProduktVersion() const = 0;

    /// All cases of a delivery must agree on it.
    [[nodiscard]] virtual std::string getNutzdatenHeaderVersion() const;

    /// The kind of the incoming data record, such as `kDatensatzformatXml`; 0 when it is not given.
    [[nodiscard]] virtual int getDatensatzformat() const;

    /// The reference is good while the case lives, and follows the setter.
    [[nodiscard]] virtual std::string const& getDatensatzformatVersion() const;

    virtual void setTransferTicket(std::string const& ticket);
    virtual void setVorgangVeranlagung(std::string const& vorgang);
    virtual void setVorsatzZahl(int const& zahl);
    virtual void setDatenLieferant(DatenLieferant const& lieferant) = 0;
    virtual void setVorsatzDatum(ZelkDate const& datum);
    virtual void setEmpfangsdatum(ZelkDate const& datum);
    virtual void setTestmerker(std::string const& testmerker);
    virtual void setHerstellerId(std::string const& id);
    virtual void setHerstellerAngaben(std::string const& angaben);
    virtual void setVorsatzText(std::string const& text);
    virtual void setProduktVersion(std::string const& version);
    virtual void setFinanzamtsnummer(int const& nummer);
    virtual void setNutzdatenHeaderVersion(std::string const& version);
    virtual void setDatensatzformat(int const& format);
    virtual void setDatensatzformatVersion(std::string const& version);

    /// The case's own ticket within its delivery.
    virtual void setNutzdatenticket(std::string const& ticket);
    [[nodiscard]] virtual std::string getNutzdatenticket() const;

    /// The federal state. All cases of a delivery must agree on it.
    virtual void setBundesland(std::string const& bundesland);
    [[nodiscard]] virtual std::string getBundesland() const;

    /// The code of the sending operation.
    virtual void setVersandVorgang(int const& vorgang);
    [[nodiscard]] virtual int getVersandVorgang() const;

    // The field values, as `SteuerFallFeldWerte` describes them

    using SteuerFallFeldWerte::existiertFeld;
    using SteuerFallFeldWerte::existiertVordruck;
    using SteuerFallFeldWerte::getMaxLfNrVordruck;
    using SteuerFallFeldWerte::getMaxZeilenIndex;
    using SteuerFallFeldWerte::getNumber;
    using SteuerFallFeldWerte::getWert;
    using SteuerFallFeldWerte::operator=;

    bool put(FeldSchluessel const& key, std::string const& wert, bool ersetzen) override;
    bool put(FeldSchluessel const& key, ZelkNumber const& wert, bool ersetzen) override;
    std::string const& getWert(bool& gefunden, std::uint32_t usb, std::string const& feldkennung,
                               std::uint32_t lfNrVordruck,
                               std::uint32_t zeilenIndex) const override;
    ZelkNumber const& getNumber(bool& gefunden, std::uint32_t usb, std::string const& feldkennung,
                                std::uint32_t lfNrVordruck,
                                std::uint32_t zeilenIndex) const override;
    [[nodiscard]] bool isNumberType(std::string const& feldkennung) const override;
    [[nodiscard]] bool existiertFeld(std::uint32_t usb, std::string const& feldkennung,
                                     std::uint32_t lfNrVordruck,
                                     std::uint32_t zeilenIndex) const override;
    [[nodiscard]] bool existiertVordruck(std::uint32_t usb, VordruckId const& vordruck,
                                         std::uint32_t lfNrVordruck) const override;
    [[nodiscard]] std::uint32_t getAnzahlVordrucke(VordruckId const& vordruck) const override;
    [[nodiscard]] std::uint32_t getAnzahlVordrucke(std::uint32_t usb,
                                                   VordruckId const& vordruck) const override;
    [[nodiscard]] std::uint32_t getMinUSB(std::string const& feldkennung) const override;
    [[nodiscard]] std::uint32_t getMaxUSB(std::string const& feldkennung) const override;
    [[nodiscard]] std::uint32_t getAnzahlUSB(std::string const& feldkennung) const override;
    [[nodiscard]] std::uint32_t getAnzahlUSB() const override;
    [[nodiscard]] std::uint32_t getMaxLfNrVordruck(std::uint32_t usb,
                                                   std::string const& feldkennung) const override;
    [[nodiscard]] std::uint32_t getMaxLfNrVordruck(VordruckId const& vordruck) const override;
    [[nodiscard]] std::uint32_t getMaxZeilenIndex(std::uint32_t usb, std::string const& feldkennung,
                                                  std::uint32_t lfNrVordruck) const override;
    /// As `SteuerFallFeldWerte::getNaechstePosition`, from the index of the case's store when the
    /// case is one of the library's own.
    [[nodiscard]] std::optional<FeldPosition> getNaechstePosition(std::string const& feldkennung,
                                                                  FeldPosition const& nach) const;
    [[nodiscard]] SteuerFallFeldNamenIterator* getFeldNamenIterator() const override;
    [[nodiscard]] SteuerFallFeldWerteIterator* getFeldWerteIterator() const override;
    bool addFeldWertListener(FeldWertListener* listener, bool uebernehmen) override;
    bool removeFeldWertListener(FeldWertListener* listener) override;
    void setIgnoriereKennzahl(FeldSchluessel const& key, bool ignorieren) override;
    [[nodiscard]] bool ignoriereKennzahl(FeldSchluessel const& key) const override;
    bool changeSteuerFallId(SteuerFallId const& id) override;

    ZElKSteuerfallType const steuerfallTyp;

protected:
    explicit ZElKSteuerFallBase(ZElKSteuerfallType typ);
    ZElKSteuerFallBase(ZElKSteuerfallType typ, SteuerFallId const& id);

private:
    common::QTID transferId_;
    SteuerFallFeldWerteMem werte_;

    int flags_ = 0;
    std::string transferTicket_;
    std::string nutzdatenticket_;
    std::string nutzdatenHeaderVersion_;
    std::string bundesland_;
    int finanzamtsnummer_ = 0;
    std::string vorgangVeranlagung_;
    int versandVorgang_ = 0;
    std::string herstellerId_;
    std::string herstellerAngaben_;
    std::string testmerker_ = kNeunNullen;
    int datensatzformat_ = 0;
    std::string datensatzformatVersion_;
    std::optional<ZelkDate> empfangsdatum_;
    std::optional<ZelkDate> vorsatzDatum_;
    int vorsatzZahl_ = 0;
    std::string vorsatzText_;
};

}  // namespace zelk::data
