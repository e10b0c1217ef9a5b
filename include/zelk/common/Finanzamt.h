#pragma once

#include <cstdint>
#include <string>

#include <zelk/basis/export.h>

namespace zelk::common {

/// One tax office. The constructors look nothing up: the tax-office service fills the texts.
class ZELKBASIS_EXPORT Finanzamt {
public:
    /// No office: `leer` is set.
    Finanzamt() = default;
    explicit Finanzamt(std::int32_t nummer);
    explicit Finanzamt(std::string const& nummer);
    Finanzamt(Finanzamt const&) = default;
    Finanzamt(Finanzamt&&) = default;
    Finanzamt& operator=(Finanzamt const&) = default;
    Finanzamt& operator=(Finanzamt&&) = default;
    virtual ~Finanzamt();

    /// Changes nothing and answers true.
    bool loadFinanzamt();

    std::int32_t bufaNr = 0;  ///< the four-digit office number
    bool leer = true;         ///< the answer of a lookup that found nothing
    bool testFinanzamt = false;

    std::string name;
    std::string namensZusatz;  ///< a branch or a special responsibility
    std::string strasse;       ///< with the house number
    std::string plz;
    std::string ort;
    std::string telefon;
    std::string telefax;
    std::string plzGrosskunde;
    std::string plzPostfach;
    std::string postfach;

    std::string blz1;
    std::string kontoNr1;
    std::string bank1;
    std::string iban1;
    std::string bic1;
    std::string kontoBufaNr1;  ///< the office that holds the first account

    std::string blz2;
    std::string kontoNr2;
    std::string bank2;
    std::string iban2;
    std::string bic2;
    std::string kontoBufaNr2;  ///< the office that holds the second account

    std::string oeffnungszeiten;
    std::string email1;
    std::string email2;
    std::string internet1;
    std::string internet2;
    std::string zusatzInfo;
    std::string bezugBufaNr;  ///< of a branch office: its main office
    std::string bezugText;    ///< how main office and branch offices are related
};

}  // namespace zelk::common
