#pragma once

#include <string>

#include <zelk/Unterfallart.h>
#include <zelk/Veranlagungszeitraum.h>
#include <zelk/basis/export.h>
#include <zelk/util/ZElKVersion.h>

namespace zelk::print {

/// One print template: what it serves, where it lies and what it declares about its build.
class ZELKBASIS_EXPORT DruckVorlagenInformation {
public:
    /// @param datei the template's path; a relative one is seen from the working folder.
    DruckVorlagenInformation(Unterfallart ufa, Veranlagungszeitraum vz,
                             ZElKVersion const& produktVersion, ZElKVersion const& dateiVersion,
                             std::string const& datei, std::string label, std::string branch);
    DruckVorlagenInformation(DruckVorlagenInformation const&) = default;
    DruckVorlagenInformation(DruckVorlagenInformation&&) = default;
    DruckVorlagenInformation& operator=(DruckVorlagenInformation const&) = default;
    DruckVorlagenInformation& operator=(DruckVorlagenInformation&&) = default;
    virtual ~DruckVorlagenInformation();

    [[nodiscard]] Unterfallart const& getUnterfallart() const { return ufa_; }
    [[nodiscard]] Veranlagungszeitraum const& getVeranlagungszeitraum() const { return vz_; }
    [[nodiscard]] ZElKVersion const& getProduktVersion() const { return produktVersion_; }
    [[nodiscard]] ZElKVersion const& getDateiVersion() const { return dateiVersion_; }
    /// The absolute path of the template's folder.
    [[nodiscard]] std::string const& getPath() const { return path_; }
    /// The file name without any folder.
    [[nodiscard]] std::string const& getDateiname() const { return dateiname_; }
    [[nodiscard]] std::string const& getLabelInfo() const { return label_; }
    [[nodiscard]] std::string const& getBranchInfo() const { return branch_; }

private:
    Unterfallart ufa_;
    Veranlagungszeitraum vz_;
    ZElKVersion produktVersion_;
    ZElKVersion dateiVersion_;
    std::string path_;
    std::string dateiname_;
    std::string label_;
    std::string branch_;
};

}  // namespace zelk::print
