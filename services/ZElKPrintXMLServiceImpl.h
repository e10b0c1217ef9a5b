/*
 * Declares the print template service, which lists the installed templates and loads the one for a
 * sub-case and period.
 */
#pragma once

#include <list>
#include <string>
#include <vector>

#include <zelk/ZElKPrintXMLService.h>

class ZElKPrintXMLServiceImpl final : public ZElKPrintXMLService {
public:
    /// Reads the headers of the installed templates.
    ZElKPrintXMLServiceImpl();
    ~ZElKPrintXMLServiceImpl() override;

    [[nodiscard]] std::list<zelk::print::DruckVorlagenInformation> getDruckVorlagen(
        Unterfallart const* ufa, Veranlagungszeitraum const* vz) const override;
    bool getPrintXML(Unterfallart const& ufa, Veranlagungszeitraum const& vz,
                     std::string& xml) const override;
    // Only computes the name; the file need not exist.
    [[nodiscard]] std::string getPrintXMLName(Unterfallart const& ufa,
                                              Veranlagungszeitraum const& vz) const override;

private:
    // Filled by the constructor and not changed afterwards.
    std::vector<zelk::print::DruckVorlagenInformation> vorlagen_;
};
