#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <zelk/plugin/ZElKPlugin.h>
#include <zelk/print/DruckVorlagenInformation.h>

namespace zelk::common {

/// The labels of plug-ins and print templates as a table for the log. It keeps copies of them.
class LabelInfo {
public:
    /// Null plug-ins are passed over.
    LabelInfo(std::list<ZElKPlugin*> const& plugins,
              std::list<print::DruckVorlagenInformation> const& vorlagen);

    /// Writes one line for each label, whatever the level: first the plug-ins, then the templates,
    /// each by name.
    void ausgeben() const;

private:
    /// Empty for a plug-in that declares no labels.
    using Eintrag = std::optional<ZElKPlugin::LabelEintrag>;
    using Labels = std::multimap<std::string, Eintrag>;

    void nimmAuf(Labels& labels, std::string const& name, Eintrag eintrag);
    void schreibeZeile(std::string_view name, Eintrag const& eintrag) const;

    std::size_t namensBreite_ = 0;
    Labels pluginLabels_;
    Labels vorlagenLabels_;
};

}  // namespace zelk::common
