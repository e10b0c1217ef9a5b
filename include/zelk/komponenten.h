#pragma once

/// @file
/// The names under which the components of the product family lie in the home folder. A build sets
/// them with `ZELK_KOMPONENTEN`. Safe from any thread.

#include <cstdint>
#include <string>

#include <zelk/PipeSeparatedList.h>
#include <zelk/basis/export.h>

namespace zelk::data {

enum ZelkBinaryListId : std::int32_t {
    ZELK_BINARY_LIST_ALLE = 0,       ///< all 50 names, those of earlier products first
    ZELK_BINARY_LIST_KERN = 1,       ///< the nine core libraries, the mandatory one first
    ZELK_BINARY_LIST_ERWEITERT = 2,  ///< the core libraries and one more
};

}  // namespace zelk::data

// The enumeration's full name is `zelkbasis::zelk::data::ZelkBinaryListId`. Aliases give it that
// name: a second namespace `zelkbasis` would be ambiguous in a host that uses the namespace `zelk`.
namespace zelk::zelkbasis {
namespace zelk = ::zelk;
}
namespace zelkbasis = zelk::zelkbasis;

/// @return null for an unknown id; otherwise the caller deletes the list.
[[nodiscard]] ZELKBASIS_EXPORT PipeSeparatedList* getBinaryListOfZelk(
    zelk::data::ZelkBinaryListId id);

/// The names of the mandatory components, in an array of the library's that ends with "ENDE".
[[nodiscard]] ZELKBASIS_EXPORT std::string const* getListOfZelkMandatory();
