#include <zelk/common/Finanzamt.h>
#include <zelk/util/Text.h>

namespace zelk::common {

Finanzamt::Finanzamt(std::int32_t nummer) : bufaNr(nummer), leer(false) {}

Finanzamt::Finanzamt(std::string const& nummer) : Finanzamt(zelkutil::string2Long(nummer)) {}

Finanzamt::~Finanzamt() = default;

bool Finanzamt::loadFinanzamt() {
    return true;
}

}  // namespace zelk::common
