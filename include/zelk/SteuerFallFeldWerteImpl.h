#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <zelk/SteuerFallFeldWerte.h>
#include <zelk/basis/export.h>

/// What every store of field values shares: its listeners, and the guard before its writes.
class ZELKBASIS_EXPORT SteuerFallFeldWerteImpl : public SteuerFallFeldWerte {
public:
    /// @name The results of `doPut`
    /// @{
    static constexpr int kAbgewiesen = 0;
    static constexpr int kEingefuegt = 1;
    static constexpr int kErsetzt = 2;
    static constexpr int kSchonGespeichert = 3;
    /// @}

    SteuerFallFeldWerteImpl(SteuerFallFeldWerteImpl const&) = delete;
    SteuerFallFeldWerteImpl& operator=(SteuerFallFeldWerteImpl const&) = delete;
    using SteuerFallFeldWerte::operator=;
    ~SteuerFallFeldWerteImpl() override;

    bool put(FeldSchluessel const& key, std::string const& wert, bool ersetzen) override;
    bool put(FeldSchluessel const& key, ZelkNumber const& wert, bool ersetzen) override;
    bool addFeldWertListener(FeldWertListener* listener, bool uebernehmen) override;
    bool removeFeldWertListener(FeldWertListener* listener) override;
    void setIgnoriereKennzahl(FeldSchluessel const& key, bool ignorieren) override;
    [[nodiscard]] bool ignoriereKennzahl(FeldSchluessel const& key) const override;

    /// Asks the listeners in the order they were added, and touches no value. When one vetoes,
    /// those before it are told of the reverse change, and those behind it hear nothing.
    /// @return whether all accepted.
    bool informiereListener(FeldSchluessel const& key, std::string const& alterWert,
                            std::string const& neuerWert);

    /// A blocked store refuses every put and every setting of an ignore flag, and counts them.
    void setGesperrt(bool gesperrt) noexcept { gesperrt_ = gesperrt; }
    [[nodiscard]] bool istGesperrt() const noexcept { return gesperrt_; }
    [[nodiscard]] std::uint32_t getAnzahlAbgewiesen() const noexcept { return anzahlAbgewiesen_; }

    /// Whether no put has stored anything yet.
    [[nodiscard]] bool istUnveraendert() const noexcept { return unveraendert_; }

    /// @name What a read answers without a value
    /// The empty text and zero. Both live as long as the process.
    /// @{
    [[nodiscard]] static std::string const& getUndefiniertenWert();
    [[nodiscard]] static ZelkNumber const& getUndefinierteNumber();
    /// @}

protected:
    SteuerFallFeldWerteImpl() = default;
    explicit SteuerFallFeldWerteImpl(SteuerFallId id);

    virtual int doPut(FeldSchluessel const& key, std::string const& wert, bool ersetzen) = 0;
    virtual int doPut(FeldSchluessel const& key, ZelkNumber const& wert, bool ersetzen) = 0;
    /// @return the flag, or false when there is no value.
    virtual bool doSetIgnoriereKennzahl(FeldSchluessel const& key, bool ignorieren) = 0;
    [[nodiscard]] virtual bool doIgnoriereKennzahl(FeldSchluessel const& key) const = 0;

private:
    struct Angemeldet {
        FeldWertListener* listener;
        bool uebernommen;
    };

    bool darfSchreiben();
    bool verbuche(int ergebnis);

    std::vector<Angemeldet> listener_;
    bool unveraendert_ = true;
    bool gesperrt_ = false;
    std::uint32_t anzahlAbgewiesen_ = 0;
};
