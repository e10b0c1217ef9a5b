/*
 * Declares the master-data service, which keeps no state between calls: its const methods fetch
 * their source each time, so an answer can change once a plug-in becomes available.
 */
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include <zelk/service/ZElKMasterDatenService.h>

namespace zelk::service::impl {

class ZelkMasterDatenServiceImpl final : public ZElKMasterDatenService {
public:
    ZelkMasterDatenServiceImpl();
    ~ZelkMasterDatenServiceImpl() override;

    // True only when field data exists for this sub-case and period and a tax-office service is
    // present as well.
    [[nodiscard]] bool istUnterstuetzt(Unterfallart const& ufa,
                                       Veranlagungszeitraum const& vz) const override;

    [[nodiscard]] bool existiertFinanzamt(std::int32_t nummer) const override;
    bool getFinanzamt(std::int32_t nummer, common::Finanzamt& finanzamt) const override;
    // Empty when there is no tax-office service.
    [[nodiscard]] std::list<common::Finanzamt> getFinanzaemter() const override;

    bool getFormularZuFeldkennung(Unterfallart const& ufa, Veranlagungszeitraum const& vz,
                                  std::string const& feldkennung,
                                  common::Formular& formular) const override;
    [[nodiscard]] std::list<common::Formular> getFormularReihenfolge(
        Unterfallart const& ufa, Veranlagungszeitraum const& vz) const override;
    // The field code comes first here, whereas `getFormularZuFeldkennung` takes it after sub-case
    // and period.
    [[nodiscard]] bool existiertFeldkennung(std::string const& feldkennung, Unterfallart const& ufa,
                                            Veranlagungszeitraum const& vz) const override;

    bool getPrintXML(Unterfallart const& ufa, Veranlagungszeitraum const& vz,
                     std::string& xml) const override;

    // Builds a key whose first part is 0 and asks the overload below; use that one for any other
    // first part.
    bool getKennzahlMetaInformationen(Unterfallart const& ufa, Veranlagungszeitraum const& vz,
                                      std::string const& feldkennung, std::uint32_t lfNrVordruck,
                                      std::uint32_t zeilenIndex,
                                      data::KennzahlMetaInformation& information) const override;
    bool getKennzahlMetaInformationen(Unterfallart const& ufa, Veranlagungszeitraum const& vz,
                                      FeldSchluessel const& schluessel,
                                      data::KennzahlMetaInformation& information) const override;
};

}  // namespace zelk::service::impl
