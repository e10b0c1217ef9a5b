#pragma once

#include <cstdint>

#include <zelk/Unterfallart.h>
#include <zelk/Veranlagungszeitraum.h>
#include <zelk/plugin/export.h>
#include <zelk/plugin/fwd.h>
#include <zelk/util/Service.h>

namespace zelk::service {

enum zelk_check_result_t : std::int32_t {
    ZELK_CHECK_OK = 0,
    ZELK_CHECK_FEHLER = 1,        ///< errors were reported into the check result
    ZELK_CHECK_KEIN_SERVICE = 3,  ///< no plug-in checks this sub-case and year
};

/// A plug-in's plausibility rules. They write their findings into the check result, and answer
/// `ZELK_CHECK_FEHLER` when one of them is an error.
class ZELKPLUGIN_EXPORT ValidierungsService : public Service {
public:
    enum class FeatureId : std::int32_t {
        /// The host wants the fields that the rules compute, and none of their checks.
        NurDatenAnreicherung = 1,
    };

    /// A master service is null unless the extension asks for it with `benoetigt`.
    virtual zelk_check_result_t validiereSteuerfall(
        data::ZElKSteuerFallBase& fall, Unterfallart const& ufa, Veranlagungszeitraum const& vz,
        PruefErgebnis& ergebnis, ZElKMasterDatenService* masterDaten,
        ZElKMasterValidierungsService* masterValidierung) = 0;

    /// The rules between cases that are sent together; by default there are none. The library has
    /// compared the cases' header versions, federal states, years and tickets before, but not their
    /// sub-cases: `ufa` is the sub-case whose rules validate them all.
    virtual zelk_check_result_t checkSammeldatenKonsistenz(data::SteuerfallListe const& faelle,
                                                           Unterfallart const& ufa,
                                                           Veranlagungszeitraum const& vz,
                                                           PruefErgebnis& ergebnis);

    /// @return false, changing nothing, when the feature is not supported.
    bool setFeature(FeatureId feature, bool an);
    [[nodiscard]] bool isFeatureSet(FeatureId feature) const;
    [[nodiscard]] static bool isFeatureSupported(FeatureId feature);

private:
    bool nurDatenAnreicherung_ = false;
};

}  // namespace zelk::service
