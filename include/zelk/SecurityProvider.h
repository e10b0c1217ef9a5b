#pragma once

#include <cstdint>

#include <zelk/basis/export.h>

/// The categories of software manufacturers. A number may be in several. Which numbers are in which
/// is fixed when the library is built, by the CMake variables ZELK_HERSTELLER_*.
enum class Hersteller : std::int32_t {
    Extern = 0,             ///< one five-digit number, of meaning to callers only
    Steuerberater = 1,      ///< every number from 100 on
    ExternKurz = 2,         ///< a one-digit and a three-digit number, of meaning to callers only
    Vrz = 3,                ///< a three-digit and a five-digit number
    VrzGruppe = 4,          ///< the numbers that match a regular expression
    DatenAnreicherung = 5,  ///< one five-digit number
    VrzEinzeln = 6,         ///< one five-digit number
};

/// Holds the caller's manufacturer number and sorts such numbers into their categories.
class ZELKBASIS_EXPORT SecurityProvider {
public:
    SecurityProvider() = default;
    explicit SecurityProvider(std::int32_t herstellerId) : herstellerId_(herstellerId) {}
    SecurityProvider(SecurityProvider const&) = default;
    SecurityProvider& operator=(SecurityProvider const&) = default;
    virtual ~SecurityProvider();

    [[nodiscard]] std::int32_t getHerstellerId() const { return herstellerId_; }

    /// Whether the given number, not the held one, is in the category.
    [[nodiscard]] bool isHersteller(std::int32_t nummer, Hersteller kategorie) const;

    /// Whether the held number is in one of the three VRZ categories.
    [[nodiscard]] bool checkReturnVRZCapability() const;

private:
    std::int32_t herstellerId_ = 0;
};
