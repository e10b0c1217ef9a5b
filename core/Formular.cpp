#include <utility>

#include <zelk/common/Formular.h>

namespace zelk::common {

Formular::Formular(Veranlagungszeitraum vz, Unterfallart ufa, std::string vordruckName,
                   std::uint32_t sortId, std::uint32_t maxLfNrVordruck, std::uint32_t maxUsb)
    : vz_(std::move(vz)),
      ufa_(std::move(ufa)),
      vordruckName_(std::move(vordruckName)),
      sortId_(sortId),
      maxLfNrVordruck_(maxLfNrVordruck),
      maxUsb_(maxUsb),
      empty_(false) {}

Formular::~Formular() = default;

}  // namespace zelk::common
