#pragma once

#include <cstdint>
#include <string>

#include <zelk/SteuerFallFeldWerteMem.h>

#include "casedata/BucketCursor.h"
#include "casedata/FeldWerteInfo.h"

class ZELKBASIS_NO_EXPORT SteuerFallFeldWerteMem::IteratorFeldNamenMemImpl final
    : public SteuerFallFeldNamenIterator {
public:
    explicit IteratorFeldNamenMemImpl(Felder const& felder);

    void next() override;
    [[nodiscard]] std::string getFeldName() const override;

private:
    zelk::data::BucketCursor<Felder> feld_;
};

class ZELKBASIS_NO_EXPORT SteuerFallFeldWerteMem::IteratorFeldWerteMemImpl final
    : public SteuerFallFeldWerteIterator {
public:
    explicit IteratorFeldWerteMemImpl(SteuerFallFeldWerteMem const& store);

    void next() override;

    [[nodiscard]] std::string getFeldName() const override;
    [[nodiscard]] std::uint32_t getUSB() const override;
    [[nodiscard]] std::uint32_t getLfNrVordruck() const override;
    [[nodiscard]] std::uint32_t getZeilenIndex() const override;
    [[nodiscard]] FeldSchluessel getFeldSchluessel() const override;
    [[nodiscard]] std::string getWert() const override;
    [[nodiscard]] bool ignoriereKennzahl() const override;
    [[nodiscard]] bool isNeuerFeldName() const override;
    [[nodiscard]] bool isNeuerVordruck() const override;
    [[nodiscard]] bool isNeuerUSB() const override;

    void logStatus() const;

private:
    /// Differs in sub-area and running form number from the position of every value.
    static constexpr FeldPosition kOhneWert{zelk::kAlle, 0, 0};

    struct Stand {
        FeldPosition position = kOhneWert;
        std::string vordruckName;
    };

    void betreteFeld();
    void verlasseFeld();
    bool rueckeImFeldVor(FeldPosition const& nach);
    [[nodiscard]] std::string vordruckName() const;
    [[nodiscard]] FeldPosition position() const;

    SteuerFallFeldWerteMem const& store_;
    zelk::data::BucketCursor<Felder> feld_;
    zelk::data::FeldWertEintrag const* eintrag_ = nullptr;
    Stand aktuell_;
    Stand vorher_;
    bool neuerFeldName_ = false;
};
