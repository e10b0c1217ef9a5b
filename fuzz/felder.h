#pragma once

#include <string>
#include <vector>

#include <zelk/SteuerFallFeldWerte.h>
#include <zelk/zelkbasis/FeldFormatValidator.h>

#include "tests/support/FakeFeldInfo.h"

namespace zelk::fuzz {

/// Fields of the ten formats, with every layout, rule of places and predefined name.
std::vector<test::FakeFeld> const& felder();

/// @return null for a name that is not among `felder`.
test::FakeFeld const* findeFeld(std::string const& name);

/// Where a put with this key leaves its value.
FeldPosition positionOf(FeldSchluessel const& key);

/// What a new validator of the format says.
zelkbasis::ValidierungsErgebnis pruefe(zelkbasis::FeldFormat const& format, std::string const& wert,
                                       std::string const& jahr);

}  // namespace zelk::fuzz
