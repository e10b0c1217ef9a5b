#pragma once

#include <cstdint>
#include <optional>

#include <zelk/Unterfallart.h>
#include <zelk/Veranlagungszeitraum.h>
#include <zelk/plugin/export.h>

/// A check that a plug-in has the library run before or after its own rules.
class ZELKPLUGIN_EXPORT Bedingung {
public:
    /// A kind that the library does not know is logged and counts as passed.
    enum class Art : std::int32_t {
        UfaPruefung = 0,  ///< only as `UfaPruefungBedingung`
        FormalePruefung = 1,
        VorsatzPruefung = 3,
    };

    /// Every field value against its format.
    [[nodiscard]] static Bedingung formalePruefung() { return Bedingung(Art::FormalePruefung); }
    /// The header data of a declaration; it runs only as a precondition.
    [[nodiscard]] static Bedingung vorsatzPruefung() { return Bedingung(Art::VorsatzPruefung); }

    explicit Bedingung(Art art) : art_(art) {}
    Bedingung(Bedingung const&) = default;
    Bedingung& operator=(Bedingung const&) = default;
    virtual ~Bedingung();

    [[nodiscard]] Art getArt() const noexcept { return art_; }

private:
    Art art_;
};

/// The whole validation of the same case under another sub-case.
class ZELKPLUGIN_EXPORT UfaPruefungBedingung : public Bedingung {
public:
    /// Without a period it is the one under which the case is being validated.
    explicit UfaPruefungBedingung(Unterfallart ufa,
                                  std::optional<Veranlagungszeitraum> vz = std::nullopt);

    [[nodiscard]] Unterfallart const& getUnterfallart() const noexcept { return ufa_; }
    [[nodiscard]] std::optional<Veranlagungszeitraum> const& getVeranlagungszeitraum()
        const noexcept {
        return vz_;
    }

private:
    Unterfallart ufa_;
    std::optional<Veranlagungszeitraum> vz_;
};
