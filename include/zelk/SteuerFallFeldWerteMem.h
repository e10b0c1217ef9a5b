#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <zelk/SteuerFallFeldWerteImpl.h>
#include <zelk/basis/export.h>
#include <zelk/common/ZelkHashmap.h>

namespace zelk::data {
class FeldWerteInfo;
}
namespace zelk::service {
class ZElKUfaVzDatenService;
}

/// The field values in memory; every tax case holds one of these. Its size follows the number of
/// values, whatever their positions.
///
/// It learns each field's form and format from the plug-in for its sub-case and period. Without
/// one it still takes texts, but refuses numbers and knows no forms and no field with sub-areas.
class ZELKBASIS_EXPORT SteuerFallFeldWerteMem : public SteuerFallFeldWerteImpl {
public:
    /// Looks for no plug-in until `changeSteuerFallId` gives it an identity.
    SteuerFallFeldWerteMem();
    explicit SteuerFallFeldWerteMem(SteuerFallId const& id);
    ~SteuerFallFeldWerteMem() override;

    using SteuerFallFeldWerte::existiertFeld;
    using SteuerFallFeldWerte::existiertVordruck;
    using SteuerFallFeldWerte::getMaxLfNrVordruck;
    using SteuerFallFeldWerte::getMaxZeilenIndex;
    using SteuerFallFeldWerte::getNumber;
    using SteuerFallFeldWerte::getWert;
    using SteuerFallFeldWerte::operator=;
    using SteuerFallFeldWerte::toString;

    /// Invalidates no iterator. A field keeps the form that was once found for it.
    bool changeSteuerFallId(SteuerFallId const& id) override;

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
    [[nodiscard]] std::uint32_t getMaxLfNrVordruck(VordruckId const& vordruck) const override;
    [[nodiscard]] std::uint32_t getMinUSB(std::string const& feldkennung) const override;
    [[nodiscard]] std::uint32_t getMaxUSB(std::string const& feldkennung) const override;
    [[nodiscard]] std::uint32_t getAnzahlUSB(std::string const& feldkennung) const override;
    [[nodiscard]] std::uint32_t getMaxLfNrVordruck(std::uint32_t usb,
                                                   std::string const& feldkennung) const override;
    [[nodiscard]] std::uint32_t getMaxZeilenIndex(std::uint32_t usb, std::string const& feldkennung,
                                                  std::uint32_t lfNrVordruck) const override;
    [[nodiscard]] std::uint32_t getAnzahlUSB() const override;
    /// As `SteuerFallFeldWerte::getNaechstePosition`, from the store's own index unless the object
    /// is of a derived class.
    [[nodiscard]] std::optional<FeldPosition> getNaechstePosition(std::string const& feldkennung,
                                                                  FeldPosition const& nach) const;
    [[nodiscard]] SteuerFallFeldNamenIterator* getFeldNamenIterator() const override;
    [[nodiscard]] SteuerFallFeldWerteIterator* getFeldWerteIterator() const override;

    /// @name Reading, with null in place of a flag
    /// @{
    [[nodiscard]] std::string const* getWert(std::uint32_t usb, std::string const& feldkennung,
                                             std::uint32_t lfNrVordruck,
                                             std::uint32_t zeilenIndex) const;
    [[nodiscard]] ZelkNumber const* getNumber(std::uint32_t usb, std::string const& feldkennung,
                                              std::uint32_t lfNrVordruck,
                                              std::uint32_t zeilenIndex) const;
    /// @}

    /// All values for a person to read, without their sub-areas:
    /// "SteuerFallFeldWerteMem:A/1.1=5;B/1.2='a;b'". Call it as `std::as_const(store).toString()`;
    /// on a store that is not constant, the interface's `toString` is chosen.
    [[nodiscard]] std::string toString() const;

    /// @name The marks from which the questions about forms are answered
    /// The store keeps them up to date itself. Marking answers false for a field without a valid
    /// form id.
    /// @{
    bool markiereVordruck(zelk::data::FeldWerteInfo const* info, std::uint32_t usb,
                          std::uint32_t lfNrVordruck);
    bool updateMarkierteVordrucke(zelk::data::FeldWerteInfo const& info);
    void resetMarkierteVordrucke();
    /// @}

protected:
    int doPut(FeldSchluessel const& key, std::string const& wert, bool ersetzen) override;
    int doPut(FeldSchluessel const& key, ZelkNumber const& wert, bool ersetzen) override;
    bool doSetIgnoriereKennzahl(FeldSchluessel const& key, bool ignorieren) override;
    [[nodiscard]] bool doIgnoriereKennzahl(FeldSchluessel const& key) const override;

private:
    class IteratorFeldNamenMemImpl;
    class IteratorFeldWerteMemImpl;

    using Felder =
        zelk::common::ZelkHashmap<std::string, std::unique_ptr<zelk::data::FeldWerteInfo>,
                                  zelk::common::TextHash>;
    /// The running numbers of one form that hold values, by sub-area.
    using Markierungen = std::map<std::uint32_t, std::set<std::uint32_t>>;

    /// The iterators of one kind. Callers who have nothing to iterate all get the same one.
    template <typename Iterator>
    struct Iteratoren {
        static constexpr std::size_t kLimit = 10;

        ZELKBASIS_NO_EXPORT Iterator* uebernimm(std::unique_ptr<Iterator> neu);
        void invalidiere() { verwalter.invalidateAll(Iterator::kStrukturGeaendert); }

        SteuerFallFeldObjektIteratorVerwalter verwalter{kLimit};
        std::unique_ptr<Iterator> leer;
    };

    template <typename Wert>
    ZELKBASIS_NO_EXPORT int speichere(FeldSchluessel const& key, Wert const& wert, bool ersetzen);
    zelk::data::FeldWerteInfo& findeOderErzeugeFeld(std::string const& feldkennung);
    [[nodiscard]] zelk::data::FeldWerteInfo const& feld(std::string const& feldkennung) const;
    [[nodiscard]] Markierungen const& markierungen(VordruckId const& vordruck) const;

    std::unique_ptr<zelk::service::ZElKUfaVzDatenService> datenService_;
    Felder felder_;
    zelk::common::ZelkHashmap<VordruckId, Markierungen, VordruckId> markierteVordrucke_;
    mutable Iteratoren<SteuerFallFeldNamenIterator> namenIteratoren_;
    mutable Iteratoren<SteuerFallFeldWerteIterator> werteIteratoren_;
};
