#pragma once

#include <zelk/SecurityProvider.h>
#include <zelk/basis/export.h>

namespace zelk {

/// What a manufacturer's software may do. Each answer is for the provider's current number.
class ZELKBASIS_EXPORT ZElKRichtlinien {
public:
    /// The provider must outlive this object.
    explicit ZElKRichtlinien(SecurityProvider const& provider) : provider_(provider) {}
    explicit ZElKRichtlinien(SecurityProvider const&&) = delete;
    ZElKRichtlinien(ZElKRichtlinien const&) = default;
    virtual ~ZElKRichtlinien();

    [[nodiscard]] bool istSteuerberaterFunktionalitaetErlaubt() const;
    /// Whether the caller only enriches data.
    [[nodiscard]] bool nurDatenAnreicherung() const;
    [[nodiscard]] bool istSchreibzugriffErlaubt() const;

private:
    [[nodiscard]] bool istIn(Hersteller kategorie) const;

    SecurityProvider const& provider_;
};

}  // namespace zelk
