#pragma once

#include <string>

#include <zelk/basis/export.h>
#include <zelk/data/ZElKSteuerFallBase.h>

namespace zelk::data {

/// The case of a tax declaration, reached from a `ZElKSteuerFallBase` by `dynamic_cast`.
///
/// Some sub-cases have fields that mark a case as signed or as having receipts. Putting a value
/// into one of them raises its flag.
class ZELKBASIS_EXPORT ZElKErklSteuerFall : public ZElKSteuerFallBase {
public:
    // In the order in which hosts built elsewhere find them.

    /// What identifies the case: "S" for a tax number, "O" for an Ordnungsbegriff.
    [[nodiscard]] virtual std::string getArtOrdnungsnummer() const = 0;
    /// The public key under which the tax notice is provided.
    [[nodiscard]] virtual std::string getSchluesselBescheidabholung() const = 0;
    /// The kind of address to which the message about the tax notice goes.
    [[nodiscard]] virtual std::string getArtAdresseRueckuebermittlung() const = 0;
    [[nodiscard]] virtual std::string getEmailBescheidbenachrichtigung() const = 0;

    /// Whether the tax notice is to be provided for download: "ja" or "nein". The reference is good
    /// while the case lives.
    [[nodiscard]] virtual std::string const& getRueckuebermittlungBescheid() const = 0;
    virtual void setRueckuebermittlungBescheid(std::string const& antwort) = 0;

    /// At first a random text. The check result quotes it.
    [[nodiscard]] virtual std::string getVanonummer() const = 0;

    virtual void setArtOrdnungsnummer(std::string const& art) = 0;
    virtual void setSchluesselBescheidabholung(std::string const& schluessel) = 0;
    virtual void setArtAdresseRueckuebermittlung(std::string const& art) = 0;
    virtual void setEmailBescheidbenachrichtigung(std::string const& email) = 0;
    virtual void setVanonummer(std::string const& vanonummer) = 0;

    using ZElKSteuerFallBase::operator=;
    using ZElKSteuerFallBase::put;
    /// Puts a value and, if that succeeds, notes an extra text for its key. The first extra text of
    /// a key that is not empty stays, even when the value is replaced.
    virtual bool put(FeldSchluessel const& key, std::string const& wert,
                     std::string const& zusatzText, bool ersetzen) = 0;
    virtual bool put(FeldSchluessel const& key, ZelkNumber const& wert,
                     std::string const& zusatzText, bool ersetzen) = 0;

    /// The extra text that was put with an equal key, or the empty text. The reference is good
    /// while the case lives.
    [[nodiscard]] virtual std::string const& getZusatzText(FeldSchluessel const& key) const = 0;

protected:
    ZElKErklSteuerFall() : ZElKSteuerFallBase(STEUERFALL_ERKLAERUNG) {}
    explicit ZElKErklSteuerFall(SteuerFallId const& id)
        : ZElKSteuerFallBase(STEUERFALL_ERKLAERUNG, id) {}
};

}  // namespace zelk::data
