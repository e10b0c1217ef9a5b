#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <zelk/basis/export.h>
#include <zelk/data/ZElKSteuerFallBase.h>

namespace zelk::data {

/// The tax cases that are checked and sent together. The list owns and deletes them.
///
/// One thread at a time may use a list, while other threads use lists of their own and the case
/// factory.
class ZELKBASIS_EXPORT SteuerfallListe {
public:
    using iterator = std::vector<ZElKSteuerFallBase*>::iterator;
    using const_iterator = std::vector<ZElKSteuerFallBase*>::const_iterator;

    SteuerfallListe() = default;
    SteuerfallListe(SteuerfallListe const&) = delete;
    SteuerfallListe& operator=(SteuerfallListe const&) = delete;
    virtual ~SteuerfallListe();

    [[nodiscard]] virtual const_iterator begin() const;
    [[nodiscard]] virtual const_iterator end() const;
    [[nodiscard]] virtual iterator begin();
    [[nodiscard]] virtual iterator end();
    [[nodiscard]] virtual std::uint32_t size() const;
    /// Whether `size()` is 0, also for a derived list that keeps its cases elsewhere.
    [[nodiscard]] bool empty() const;

    /// @return the first case, which the caller now owns, or null.
    [[nodiscard]] virtual ZElKSteuerFallBase* pop_first();
    /// Takes a case over from the factory or the caller; it must not be in a list already. Null is
    /// ignored.
    virtual void push_back(ZElKSteuerFallBase* steuerfall);
    /// Deletes the cases.
    virtual void clear();

    /// For every case that is in the list now.
    void setEmpfangsdatum(ZelkDate const& datum);
    void setTransferTicket(std::string const& ticket);

    /// That of the first case; empty when there is none.
    [[nodiscard]] std::string getTransferTicket() const;
    /// Whether the first case is a declaration that is signed.
    [[nodiscard]] bool istSigniert() const;
    /// Whether the first case is a declaration that has receipts.
    [[nodiscard]] bool hatBelege() const;
    /// Whether any case has this sub-case.
    [[nodiscard]] bool hatUnterfallArt(Unterfallart const& ufa) const;
    /// The procedure of the case that was pushed last, even if it has left; at first empty.
    [[nodiscard]] std::string const& getVerfahren() const { return verfahren_; }

private:
    [[nodiscard]] bool beginntMitErklaerung() const;

    std::vector<ZElKSteuerFallBase*> steuerfaelle_;
    std::string verfahren_;
};

}  // namespace zelk::data
