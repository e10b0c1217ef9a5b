#pragma once

#include <zelk/Unterfallart.h>
#include <zelk/Veranlagungszeitraum.h>

namespace zelk {

/// Whether the rules, the fields and the print template of a sub-case and period are all installed.
[[nodiscard]] bool istCheckUndDruckUnterstuetzt(Unterfallart const& ufa,
                                                Veranlagungszeitraum const& vz);

}  // namespace zelk
