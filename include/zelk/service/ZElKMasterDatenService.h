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
#include <zelk/data/KennzahlMetaInformation.h>
#include <zelk/util/Service.h>

namespace zelk::service {

/// The tax offices, and the forms, fields and print templates of any sub-case and tax period.
///
/// Each question about forms and fields makes a `ZElKUfaVzDatenService` of its own, so any number
/// of threads may ask; a caller with many questions does better to hold one itself. Without a
/// plug-in the answer is false or empty, and the record stays untouched.
///
/// Hosts built elsewhere call the virtual operations by their place, so their order is fixed.
class ZELKBASIS_EXPORT ZElKMasterDatenService : public Service {
public:
    /// Whether a plug-in knows the forms and fields of the sub-case and period.
    [[nodiscard]] virtual bool istUnterstuetzt(Unterfallart const& ufa,
                                               Veranlagungszeitraum const& vz) const = 0;

    [[nodiscard]] virtual bool existiertFinanzamt(std::int32_t nummer) const = 0;
    virtual bool getFinanzamt(std::int32_t nummer, common::Finanzamt& finanzamt) const = 0;
    [[nodiscard]] virtual std::list<common::Finanzamt> getFinanzaemter() const = 0;

    virtual bool getFormularZuFeldkennung(Unterfallart const& ufa, Veranlagungszeitraum const& vz,
                                          std::string const& feldkennung,
                                          common::Formular& formular) const = 0;
    [[nodiscard]] virtual std::list<common::Formular> getFormularReihenfolge(
        Unterfallart const& ufa, Veranlagungszeitraum const& vz) const = 0;
    [[nodiscard]] virtual bool existiertFeldkennung(std::string const& feldkennung,
                                                    Unterfallart const& ufa,
                                                    Veranlagungszeitraum const& vz) const = 0;

    virtual bool getPrintXML(Unterfallart const& ufa, Veranlagungszeitraum const& vz,
                             std::string& xml) const = 0;

    /// For the sub-area 0.
    virtual bool getKennzahlMetaInformationen(Unterfallart const& ufa,
                                              Veranlagungszeitraum const& vz,
                                              std::string const& feldkennung,
                                              std::uint32_t lfNrVordruck, std::uint32_t zeilenIndex,
                                              data::KennzahlMetaInformation& information) const = 0;
    virtual bool getKennzahlMetaInformationen(Unterfallart const& ufa,
                                              Veranlagungszeitraum const& vz,
                                              FeldSchluessel const& schluessel,
                                              data::KennzahlMetaInformation& information) const = 0;
};

}  // namespace zelk::service
