#pragma once

#include <string>

#include <zelk/Unterfallart.h>
#include <zelk/Veranlagungszeitraum.h>
#include <zelk/plugin/IXPathMappingService.h>
#include <zelk/service/Geliehen.h>

namespace zelk::service {

/// The XPath mapping of the plug-in for one sub-case and tax period. It turns the plug-in's syntax
/// errors into an error line and the empty answer.
class ZElKXPathMappingService final : public IXPathMappingService {
public:
    /// @return null when no plug-in offers a mapping; otherwise the caller deletes it.
    [[nodiscard]] static ZElKXPathMappingService* create(Unterfallart const& ufa,
                                                         Veranlagungszeitraum const& vz);

    /// @throws exception::ZelkException when the extension hands out no mapping.
    explicit ZElKXPathMappingService(ZElKXPathMappingServiceErweiterung* erweiterung);

    bool getFeldSchluessel(std::string const& xpath, FeldSchluessel& schluessel) const override;
    [[nodiscard]] std::string getXPath(FeldSchluessel const& schluessel) const override;

private:
    Geliehen<IXPathMappingService> mapping_;
};

}  // namespace zelk::service
