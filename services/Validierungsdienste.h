#pragma once

/// @file
/// How the factory gets the two validation services. validation/ defines these functions: they are
/// the only calls from a lower folder into a higher one.

#include <zelk/service/ZElKServiceFactory.h>

namespace zelk::service {

/// @return a new service, which the caller owns.
[[nodiscard]] Service* erzeugeMasterValidierungsService();

/// @return null when the sub-case and period cannot be checked; otherwise the caller owns it.
[[nodiscard]] ZElKUfaVzValidierungsService* erzeugeUfaVzValidierungsService(
    Unterfallart const& ufa, Veranlagungszeitraum const& vz);

}  // namespace zelk::service
