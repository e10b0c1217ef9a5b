#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <zelk/FeldSchluessel.h>
#include <zelk/SteuerFallFeldObjektIterator.h>
#include <zelk/SteuerFallId.h>
#include <zelk/VordruckId.h>
#include <zelk/ZelkNumber.h>
#include <zelk/basis/export.h>

/// Where a value lies among those of its field.
struct FeldPosition {
    /// No value can be put at a sub-area, running form number or line above this.
    static constexpr std::uint32_t kHoechsteNummer = 999'999;

    // NOLINTNEXTLINE(modernize-use-nullptr): takes the generated comparison with 0 for a pointer
    friend constexpr auto operator<=>(FeldPosition const&, FeldPosition const&) = default;

    std::uint32_t usb = 0;
    std::uint32_t lfNrVordruck = 0;
    std::uint32_t zeilenIndex = 0;
};

/// The field values of a tax case: texts, each under a field name and a position.
///
/// Running form numbers and lines count from 1. Sub-areas count from 1 for a field whose form has
/// them; all other fields lie in sub-area 0, which is also what an overload without `usb` passes
/// unless it says otherwise. Values are never removed.
///
/// One thread at a time may use an object, even to read: reads fill caches.
///
/// Hosts built elsewhere call the virtual operations by their place, so their order is fixed.
class ZELKBASIS_EXPORT SteuerFallFeldWerte {
public:
    /// Is asked by `SteuerFallFeldWerteImpl::informiereListener`. A `put` does not call it.
    class ZELKBASIS_EXPORT FeldWertListener {
    public:
        virtual ~FeldWertListener();

        /// Must not add or remove listeners.
        /// @return false to veto the change.
        virtual bool feldWertGeaendert(FeldSchluessel const& key, std::string const& alterWert,
                                       std::string const& neuerWert) = 0;
    };

    SteuerFallFeldWerte(SteuerFallFeldWerte const&) = delete;
    virtual ~SteuerFallFeldWerte();

    [[nodiscard]] SteuerFallId const& getSteuerFallId() const noexcept { return steuerFallId_; }

    /// @name Writing
    /// In the key, a running form number or line of 0 stands for 1, and a sub-area of `zelk::kAlle`
    /// for 0. A put answers whether the value now stands there. It does not when there was one and
    /// `ersetzen` is false, or when a number of the key is above `FeldPosition::kHoechsteNummer`.
    /// @{
    virtual bool put(FeldSchluessel const& key, std::string const& wert, bool ersetzen) = 0;
    /// Stores the exact number and, as its text, the number with the decimal places of the field's
    /// format. Refuses an undefined number, and a field that is not known to take numbers.
    virtual bool put(FeldSchluessel const& key, ZelkNumber const& wert, bool ersetzen) = 0;
    /// @}

    /// @name Reading
    /// A running form number or line of 0 finds nothing. `zelk::kAlle` finds the first value in the
    /// sub-areas from 1 up, or in all form instances; as a line it stands for line 1.
    ///
    /// The answer belongs to the store and holds until the value is replaced. Without a value it is
    /// the empty text or zero, so only `gefunden` tells.
    /// @{
    virtual std::string const& getWert(bool& gefunden, std::string const& feldkennung,
                                       std::uint32_t lfNrVordruck, std::uint32_t zeilenIndex) const;
    virtual std::string const& getWert(bool& gefunden, std::uint32_t usb,
                                       std::string const& feldkennung, std::uint32_t lfNrVordruck,
                                       std::uint32_t zeilenIndex) const = 0;
    /// A text that is no number, or too large for one, is not found.
    virtual ZelkNumber const& getNumber(bool& gefunden, std::string const& feldkennung,
                                        std::uint32_t lfNrVordruck,
                                        std::uint32_t zeilenIndex) const;
    virtual ZelkNumber const& getNumber(bool& gefunden, std::uint32_t usb,
                                        std::string const& feldkennung, std::uint32_t lfNrVordruck,
                                        std::uint32_t zeilenIndex) const = 0;
    /// @}

    /// Whether the field was ever put and has a number format.
    [[nodiscard]] virtual bool isNumberType(std::string const& feldkennung) const = 0;

    /// @name Whether a value exists
    /// As reading it, except that 0 stands for `zelk::kAlle`: as a running form number, as a line,
    /// and as the sub-area of a field that has sub-areas. A null name counts as the empty one.
    /// @{
    [[nodiscard]] virtual bool existiertFeld(std::string const& feldkennung,
                                             std::uint32_t lfNrVordruck,
                                             std::uint32_t zeilenIndex) const;
    [[nodiscard]] virtual bool existiertFeld(std::uint32_t usb, std::string const& feldkennung,
                                             std::uint32_t lfNrVordruck,
                                             std::uint32_t zeilenIndex) const = 0;
    /// Leaves the key's sub-area aside, and takes a running form number or line of 0 for 1.
    [[nodiscard]] virtual bool existiertFeld(FeldSchluessel const& key) const;
    [[nodiscard]] virtual bool existiertFeld(char const* feldkennung, std::uint32_t lfNrVordruck,
                                             std::uint32_t zeilenIndex) const;
    [[nodiscard]] virtual bool existiertFeld(std::uint32_t usb, char const* feldkennung,
                                             std::uint32_t lfNrVordruck,
                                             std::uint32_t zeilenIndex) const;
    /// @}

    /// @name The instances of a form that hold values
    /// Only values count whose field the plug-in assigns to a form with a valid id.
    /// @{
    /// A running form number of 0 stands for any.
    [[nodiscard]] virtual bool existiertVordruck(VordruckId const& vordruck,
                                                 std::uint32_t lfNrVordruck) const;
    [[nodiscard]] virtual bool existiertVordruck(std::uint32_t usb, VordruckId const& vordruck,
                                                 std::uint32_t lfNrVordruck) const = 0;
    /// Over all sub-areas.
    [[nodiscard]] virtual std::uint32_t getAnzahlVordrucke(VordruckId const& vordruck) const = 0;
    [[nodiscard]] virtual std::uint32_t getAnzahlVordrucke(std::uint32_t usb,
                                                           VordruckId const& vordruck) const = 0;
    /// @}

    /// @name Where a field holds values
    /// Each answers 0 when there are none. Here 0 selects every sub-area of a field that has them,
    /// and every form instance; `zelk::kAlle` selects nothing.
    /// @{
    [[nodiscard]] virtual std::uint32_t getMinUSB(std::string const& feldkennung) const = 0;
    [[nodiscard]] virtual std::uint32_t getMaxUSB(std::string const& feldkennung) const = 0;
    /// Sub-area 0 counts like any other.
    [[nodiscard]] virtual std::uint32_t getAnzahlUSB(std::string const& feldkennung) const = 0;
    /// The number of sub-areas from 1 up in which any field holds a value.
    [[nodiscard]] virtual std::uint32_t getAnzahlUSB() const = 0;
    [[nodiscard]] virtual std::uint32_t getMaxLfNrVordruck(std::string const& feldkennung) const;
    [[nodiscard]] virtual std::uint32_t getMaxLfNrVordruck(
        std::uint32_t usb, std::string const& feldkennung) const = 0;
    /// The highest instance of a form that holds values, over all sub-areas; the values count as
    /// for `existiertVordruck`.
    [[nodiscard]] virtual std::uint32_t getMaxLfNrVordruck(VordruckId const& vordruck) const = 0;
    [[nodiscard]] virtual std::uint32_t getMaxZeilenIndex(std::string const& feldkennung,
                                                          std::uint32_t lfNrVordruck) const;
    [[nodiscard]] virtual std::uint32_t getMaxZeilenIndex(std::uint32_t usb,
                                                          std::string const& feldkennung,
                                                          std::uint32_t lfNrVordruck) const = 0;
    /// @}

    /// The name of this interface.
    [[nodiscard]] virtual std::string toString();

    /// @name Iterating
    /// Never null. The store owns the iterator; see <zelk/SteuerFallFeldObjektIterator.h>.
    /// @{
    [[nodiscard]] virtual SteuerFallFeldNamenIterator* getFeldNamenIterator() const = 0;
    [[nodiscard]] virtual SteuerFallFeldWerteIterator* getFeldWerteIterator() const = 0;
    /// @}

    /// @param uebernehmen the store deletes the listener with itself. Otherwise the caller removes
    ///     it before deleting it.
    /// @return false, and nothing changes, when the listener is there already.
    virtual bool addFeldWertListener(FeldWertListener* listener, bool uebernehmen) = 0;
    /// Never deletes the listener: it is the caller's again.
    /// @return whether it was there.
    virtual bool removeFeldWertListener(FeldWertListener* listener) = 0;

    /// @name The ignore flag of a stored value
    /// The key is read as `put` reads it. Without a value there is no flag to set.
    /// @{
    virtual void setIgnoriereKennzahl(FeldSchluessel const& key, bool ignorieren) = 0;
    [[nodiscard]] virtual bool ignoriereKennzahl(FeldSchluessel const& key) const = 0;
    /// @}

    /// Keeps the values, and from now on reads them by the forms of the new sub-case and period.
    virtual bool changeSteuerFallId(SteuerFallId const& id);
    /// Copies nothing, neither the identity nor the values. A derived class names it in a
    /// using-declaration, lest its own assignment hide it.
    virtual SteuerFallFeldWerte& operator=(SteuerFallFeldWerte const& other);

    /// The lowest position above `nach` at which the field holds a value. The numbers are taken as
    /// they are, so `{}` gives the first value of the field, and `{2, 0, 0}` the first from
    /// sub-area 2 on. In the library's own stores and cases the empty positions in between cost
    /// nothing. Any other object, also one of a class derived from theirs, is asked through
    /// `getWert` at each position up to the highest numbers that it gives.
    [[nodiscard]] std::optional<FeldPosition> getNaechstePosition(std::string const& feldkennung,
                                                                  FeldPosition const& nach) const;

protected:
    SteuerFallFeldWerte() = default;
    explicit SteuerFallFeldWerte(SteuerFallId id);

private:
    SteuerFallId steuerFallId_;
};

/// A listener that accepts every change and remembers its key.
class ZELKBASIS_EXPORT MerkeFeldSchluesselListener : public SteuerFallFeldWerte::FeldWertListener {
public:
    bool feldWertGeaendert(FeldSchluessel const& key, std::string const& alterWert,
                           std::string const& neuerWert) override;

    /// Each key once, in the order of its first change, joined by ";".
    [[nodiscard]] std::string toString() const;

private:
    std::vector<FeldSchluessel> keys_;
};
