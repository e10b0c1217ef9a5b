#include <zelk/plugin/ValidierungsService.h>

namespace zelk::service {

zelk_check_result_t ValidierungsService::checkSammeldatenKonsistenz(data::SteuerfallListe const&,
                                                                    Unterfallart const&,
                                                                    Veranlagungszeitraum const&,
                                                                    PruefErgebnis&) {
    return ZELK_CHECK_OK;
}

bool ValidierungsService::setFeature(FeatureId feature, bool an) {
    if (!isFeatureSupported(feature)) return false;
    nurDatenAnreicherung_ = an;
    return true;
}

bool ValidierungsService::isFeatureSet(FeatureId feature) const {
    return isFeatureSupported(feature) && nurDatenAnreicherung_;
}

bool ValidierungsService::isFeatureSupported(FeatureId feature) {
    return feature == FeatureId::NurDatenAnreicherung;
}

}  // namespace zelk::service
