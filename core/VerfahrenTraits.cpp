/*
 * Gives the two size limits for a procedure's name: unlimited for the two FT names, 60 and 15 MiB
 * for any other.
 */
#include <zelk/VerfahrenTraits.h>
#include <zelk/konstanten.h>

namespace zelk {

VerfahrenTraits VerfahrenTraits::getTraits(std::string_view name) {
    constexpr std::uint32_t kMiB = 1024 * 1024;
    if (name == verfahren::kFT || name == verfahren::kFTintern) {
        return {GroessenLimit::kUnbegrenzt, GroessenLimit::kUnbegrenzt};
    }
    return {60 * kMiB, 15 * kMiB};
}

}  // namespace zelk
