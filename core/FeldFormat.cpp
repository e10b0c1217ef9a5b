#include <zelk/zelkbasis/FeldFormat.h>

namespace zelk::zelkbasis {

FeldFormat::~FeldFormat() = default;

}  // namespace zelk::zelkbasis
