#pragma once

#include <cstdint>
#include <list>
#include <span>
#include <string>

#include <zelk/common/Finanzamt.h>

/// A row of finanzaemter.tsv. The texts lie in the row, so the loader has no pointers to adjust.
struct FinanzamtDatensatz {
    std::int32_t bufaNr;
    char name[101];
    char namensZusatz[31];
    char strasse[31];
    char plz[6];
    char ort[25];
    char telefon[21];
    char telefax[21];
    char plzGrosskunde[6];
    char plzPostfach[6];
    char postfach[11];
    char blz1[9];
    char kontoNr1[16];
    char bank1[31];
    char iban1[23];
    char bic1[12];
    char kontoBufaNr1[5];
    char blz2[9];
    char kontoNr2[16];
    char bank2[31];
    char iban2[23];
    char bic2[12];
    char kontoBufaNr2[5];
    char oeffnungszeiten[101];
    char email1[51];
    char email2[71];
    char internet1[61];
    char internet2[71];
    char zusatzInfo[181];
    char bezugBufaNr[5];
    char bezugText[63];
};

/// Reads the directory of the tax offices, from any thread. It knows nothing of test offices.
class FinanzamtTabelle {
public:
    FinanzamtTabelle();
    FinanzamtTabelle(FinanzamtTabelle const&) = delete;
    FinanzamtTabelle& operator=(FinanzamtTabelle const&) = delete;
    ~FinanzamtTabelle();

    /// @return the office whose number the text begins with, or a record with `leer` set.
    [[nodiscard]] zelk::common::Finanzamt findByBufaNr(std::string const& nummer) const;
    [[nodiscard]] std::list<zelk::common::Finanzamt> getAlleFinanzaemter() const;

    [[nodiscard]] static zelk::common::Finanzamt convertTypeToClass(FinanzamtDatensatz const& satz);
    /// All rows, by ascending number.
    [[nodiscard]] static std::span<FinanzamtDatensatz const> getDaten();
};
