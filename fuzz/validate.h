#pragma once

#include <zelk/data/SteuerfallListe.h>

namespace zelk::fuzz {

/// Checks the tickets and the cases of a delivery, and holds each result against its report.
/// @return whether the cases are valid.
bool validate(data::SteuerfallListe const& faelle);

}  // namespace zelk::fuzz
