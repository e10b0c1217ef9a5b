#pragma once

#include <string>

#include <zelk/plugin/export.h>
#include <zelk/plugin/fwd.h>
#include <zelk/util/Service.h>

namespace zelk::service {

/// Translates between field keys and the XPath expressions that address them in a sub-case's XML.
/// A plug-in may throw `InvalidXPathSyntaxException`; the host then gets the empty answer.
class ZELKPLUGIN_EXPORT IXPathMappingService : public Service {
public:
    /// @return false when the expression addresses no field.
    virtual bool getFeldSchluessel(std::string const& xpath, FeldSchluessel& schluessel) const = 0;

    [[nodiscard]] virtual std::string getXPath(FeldSchluessel const& schluessel) const = 0;
};

}  // namespace zelk::service
