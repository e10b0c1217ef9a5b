#pragma once

#include <list>
#include <string>

#include <zelk/Unterfallart.h>
#include <zelk/Veranlagungszeitraum.h>
#include <zelk/plugin/export.h>
#include <zelk/plugin/fwd.h>
#include <zelk/util/Service.h>

namespace zelk::service {

/// What a plug-in knows about its forms and fields. Each question names the sub-case and period of
/// the one who asks, so one class can serve several. False means that the field is not known.
class ZELKPLUGIN_EXPORT FeldInfoDatenService : public Service {
public:
    virtual bool getKennzahlMetaInformationen(Unterfallart const& ufa,
                                              Veranlagungszeitraum const& vz,
                                              FeldSchluessel const& schluessel,
                                              data::KennzahlMetaInformation& information) const = 0;

    virtual bool getAuswahllistenInformationen(
        Unterfallart const& ufa, Veranlagungszeitraum const& vz, std::string const& feldkennung,
        std::list<data::AuswahllistenInformation>& listen) const = 0;

    [[nodiscard]] virtual bool existiertFeldkennung(Unterfallart const& ufa,
                                                    Veranlagungszeitraum const& vz,
                                                    std::string const& feldkennung) const = 0;

    /// All forms, in their order.
    [[nodiscard]] virtual std::list<common::Formular> getFormularReihenfolge(
        Unterfallart const& ufa, Veranlagungszeitraum const& vz) const = 0;

    virtual bool getFormularZuFeldkennung(Unterfallart const& ufa, Veranlagungszeitraum const& vz,
                                          std::string const& feldkennung,
                                          common::Formular& formular) const = 0;
};

}  // namespace zelk::service
