#include <utility>

#include <zelk/print/DruckVorlagenInformation.h>
#include <zelk/util/Files.h>

namespace zelk::print {

DruckVorlagenInformation::DruckVorlagenInformation(Unterfallart ufa, Veranlagungszeitraum vz,
                                                   ZElKVersion const& produktVersion,
                                                   ZElKVersion const& dateiVersion,
                                                   std::string const& datei, std::string label,
                                                   std::string branch)
    : ufa_(std::move(ufa)),
      vz_(std::move(vz)),
      produktVersion_(produktVersion),
      dateiVersion_(dateiVersion),
      path_(zelkutil::getOnlyPathOfFullFilename(zelkutil::getAbsolutePath(datei))),
      dateiname_(zelkutil::getOnlyFilenameOfFullFilename(datei)),
      label_(std::move(label)),
      branch_(std::move(branch)) {}

DruckVorlagenInformation::~DruckVorlagenInformation() = default;

}  // namespace zelk::print
