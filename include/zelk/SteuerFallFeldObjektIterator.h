#pragma once

/// @file
/// The iterators over the field values of a case:
///
///     for (auto* wert = fall.getFeldWerteIterator(); wert->istGueltig(); wert->next()) {
///         zeige(wert->getFeldSchluessel(), wert->getWert());
///     }
///
/// An iterator belongs to the store that made it and ends with it. Once `istGueltig` has answered
/// false, the caller lets go of it: the store may delete it when it makes the next one.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <zelk/FeldSchluessel.h>
#include <zelk/basis/export.h>

/// What all iterators of a store share: a state, and whether their caller has seen it.
class ZELKBASIS_EXPORT SteuerFallFeldObjektIterator {
public:
    enum Ungueltigkeitsgrund : std::int32_t {
        kUnbestimmt = 0,        ///< still under construction
        kGueltig = 1,           ///< stands on an element
        kAmEnde = 2,            ///< has passed the last element
        kStrukturGeaendert = 4  ///< the store has gained an element; ask it for a new iterator
    };

    SteuerFallFeldObjektIterator(SteuerFallFeldObjektIterator const&) = delete;
    SteuerFallFeldObjektIterator& operator=(SteuerFallFeldObjektIterator const&) = delete;
    virtual ~SteuerFallFeldObjektIterator();

    /// Whether the iterator stands on an element.
    [[nodiscard]] bool istGueltig() const noexcept {
        abgefragt_ = true;
        return stehtAufElement();
    }
    [[nodiscard]] Ungueltigkeitsgrund getZustand() const noexcept { return zustand_; }

protected:
    SteuerFallFeldObjektIterator() = default;

    /// As `istGueltig`, but does not count as the caller's look.
    [[nodiscard]] bool stehtAufElement() const noexcept { return zustand_ == kGueltig; }

    void setZustand(Ungueltigkeitsgrund zustand) noexcept {
        if (zustand != zustand_) abgefragt_ = false;
        zustand_ = zustand;
    }

private:
    friend class SteuerFallFeldObjektIteratorVerwalter;

    Ungueltigkeitsgrund zustand_ = kUnbestimmt;
    mutable bool abgefragt_ = false;
};

/// Lists every field name that was ever put, in the order of the store's hash buckets, which
/// changes as the store grows. A new name invalidates it.
class ZELKBASIS_EXPORT SteuerFallFeldNamenIterator : public SteuerFallFeldObjektIterator {
public:
    virtual void next() = 0;

    /// Empty when the iterator is not valid.
    [[nodiscard]] virtual std::string getFeldName() const = 0;
};

/// Lists every stored value: field by field in the order of the name iterator, and within a field
/// by sub-area, running form number and line. A new name or value invalidates it; a replaced value
/// does not. When it is not valid, it answers the empty text, 0, false and the key "???".
class ZELKBASIS_EXPORT SteuerFallFeldWerteIterator : public SteuerFallFeldObjektIterator {
public:
    virtual void next() = 0;

    [[nodiscard]] virtual std::string getFeldName() const = 0;
    [[nodiscard]] virtual std::uint32_t getUSB() const = 0;
    [[nodiscard]] virtual std::uint32_t getLfNrVordruck() const = 0;
    [[nodiscard]] virtual std::uint32_t getZeilenIndex() const = 0;
    [[nodiscard]] virtual FeldSchluessel getFeldSchluessel() const = 0;
    [[nodiscard]] virtual std::string getWert() const = 0;

    /// @name What differs from the value before
    /// All are true on the first value, and again after the step past the last one.
    /// @{
    [[nodiscard]] virtual bool isNeuerFeldName() const = 0;
    /// The form, or its running number.
    [[nodiscard]] virtual bool isNeuerVordruck() const = 0;
    [[nodiscard]] virtual bool isNeuerUSB() const = 0;
    /// @}

    [[nodiscard]] virtual bool ignoriereKennzahl() const = 0;
};

/// Owns the iterators that a store has handed out.
class ZELKBASIS_EXPORT SteuerFallFeldObjektIteratorVerwalter {
public:
    /// @param limit beyond this many iterators, `add` first deletes those that are not valid and
    ///     whose caller has seen that.
    explicit SteuerFallFeldObjektIteratorVerwalter(std::size_t limit) : limit_(limit) {}

    /// Takes a valid iterator over.
    /// @return false for null and for an iterator that is not valid; it stays the caller's.
    bool add(SteuerFallFeldObjektIterator* iterator);

    /// Gives every iterator that is still valid this state.
    /// @return the number of all iterators, changed or not.
    std::size_t invalidateAll(SteuerFallFeldObjektIterator::Ungueltigkeitsgrund grund);

    /// @return the number of iterators deleted.
    std::size_t deleteAll();

private:
    std::size_t limit_;
    std::vector<std::unique_ptr<SteuerFallFeldObjektIterator>> iteratoren_;
};
