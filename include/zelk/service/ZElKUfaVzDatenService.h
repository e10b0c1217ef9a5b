#pragma once

#include <cstdint>
#include <list>
#include <string>

#include <zelk/FeldSchluessel.h>
#include <zelk/Unterfallart.h>
#include <zelk/Veranlagungszeitraum.h>
#include <zelk/basis/export.h>
#include <zelk/common/Finanzamt.h>
#include <zelk/common/Formular.h>
#include <zelk/data/AuswahllistenInformation.h>
#include <zelk/data/KennzahlMetaInformation.h>
#include <zelk/service/Geliehen.h>

namespace zelk::service {

/// The forms and fields of one sub-case and tax period. Every question goes to the plug-in, whose
/// answers and exceptions pass unchanged; false means that the field is not known.
///
/// An object serves one thread at a time. Any number of them may live side by side.
///
/// Hosts built elsewhere call the virtual operations by their place, so their order is fixed.
class ZELKBASIS_EXPORT ZElKUfaVzDatenService {
public:
    /// @return null, with the reason in the log, when no plug-in serves the sub-case and period;
    /// otherwise the caller deletes it.
    [[nodiscard]] static ZElKUfaVzDatenService* create(Unterfallart const& ufa,
                                                       Veranlagungszeitraum const& vz);

    /// @throws exception::ZelkException when the extension hands out no service.
    ZElKUfaVzDatenService(Unterfallart ufa, Veranlagungszeitraum vz,
                          ZElKFeldInfoDatenServiceErweiterung* erweiterung);
    virtual ~ZElKUfaVzDatenService();

    [[nodiscard]] Unterfallart const& getUnterfallart() const noexcept { return ufa_; }
    [[nodiscard]] Veranlagungszeitraum const& getVeranlagungszeitraum() const noexcept {
        return vz_;
    }

    /// As `ZElKFinanzamtsDatenService` answers, whatever the sub-case and period.
    [[nodiscard]] virtual bool existiertFinanzamt(std::int32_t nummer) const;
    virtual bool getFinanzamt(std::int32_t nummer, common::Finanzamt& finanzamt) const;

    virtual bool getFormularZuFeldkennung(std::string const& feldkennung,
                                          common::Formular& formular) const;
    [[nodiscard]] virtual std::list<common::Formular> getFormularReihenfolge() const;
    [[nodiscard]] virtual bool existertFeldkennung(std::string const& feldkennung) const;

    /// As `ZElKPrintXMLService` answers for this sub-case and period.
    virtual bool getPrintXML(std::string& xml) const;
    [[nodiscard]] virtual std::string getPrintXMLName() const;

    virtual bool getKennzahlMetaInformationen(std::string const& feldkennung, std::uint32_t usb,
                                              std::uint32_t lfNrVordruck, std::uint32_t zeilenIndex,
                                              data::KennzahlMetaInformation& information) const;
    virtual bool getKennzahlMetaInformationen(FeldSchluessel const& schluessel,
                                              data::KennzahlMetaInformation& information) const;
    virtual bool getAuswahllistenInformationen(
        std::string const& feldkennung, std::list<data::AuswahllistenInformation>& listen) const;

private:
    Unterfallart ufa_;
    Veranlagungszeitraum vz_;
    Geliehen<FeldInfoDatenService> feldInfo_;
};

}  // namespace zelk::service
