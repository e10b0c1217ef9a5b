#pragma once

#include <list>
#include <string>

#include <zelk/Unterfallart.h>
#include <zelk/Veranlagungszeitraum.h>
#include <zelk/basis/export.h>
#include <zelk/print/DruckVorlagenInformation.h>
#include <zelk/util/Service.h>

/// The print templates: the XML files in "printxml" under the home folder. Safe from any thread.
class ZELKBASIS_EXPORT ZElKPrintXMLService : public Service {
public:
    /// The templates of at least 1,024 bytes that the folder held when the service was made.
    /// A null sub-case or period stands for all.
    [[nodiscard]] virtual std::list<zelk::print::DruckVorlagenInformation> getDruckVorlagen(
        Unterfallart const* ufa, Veranlagungszeitraum const* vz) const = 0;

    /// Reads the file that now bears the template's name, in any letter case.
    /// @return false, with `xml` untouched, when there is none or it cannot be read.
    virtual bool getPrintXML(Unterfallart const& ufa, Veranlagungszeitraum const& vz,
                             std::string& xml) const = 0;

    /// The file name of the template, whether it is installed or not: as a rule "2013_10.xml".
    [[nodiscard]] virtual std::string getPrintXMLName(Unterfallart const& ufa,
                                                      Veranlagungszeitraum const& vz) const = 0;
};
