#pragma once

#include <cstdint>
#include <string>

#include <zelk/plugin/export.h>
#include <zelk/plugin/fwd.h>
#include <zelk/util/Service.h>

namespace zelk::service {

/// Reads tax cases from a buffer of data records, one after the other.
///
/// The features and the result codes other than 0, which is success, are agreed between the host
/// and the plug-in; the library passes them on unread.
class ZELKPLUGIN_EXPORT DatensatzReaderService : public Service {
public:
    using FeatureID = std::string;

    /// @return false when the reader does not know the feature.
    virtual bool setFeature(FeatureID const& feature, std::string const& wert) = 0;
    virtual bool getFeature(FeatureID const& feature, std::string& wert) const = 0;

    /// The bytes stay the caller's, who keeps them until the last record is read.
    virtual std::int32_t setInput(char const* daten, std::uint32_t laenge) = 0;

    [[nodiscard]] virtual bool hasNextDatensatz() const = 0;
    /// Fills the case from the next record, and reports what is wrong with it.
    virtual std::int32_t readDatensatz(data::ZElKSteuerFallBase& fall, PruefErgebnis& ergebnis) = 0;
};

}  // namespace zelk::service
