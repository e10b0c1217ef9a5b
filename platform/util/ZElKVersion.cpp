#include <charconv>
#include <limits>

#include <fmt/core.h>

#include <zelk/util/Text.h>
#include <zelk/util/ZElKVersion.h>

namespace {

template <typename Number>
Number toNumber(std::string_view digits) {
    Number number = 0;
    auto const error = std::from_chars(digits.begin(), digits.end(), number).ec;
    return error == std::errc::result_out_of_range ? std::numeric_limits<Number>::max() : number;
}

}  // namespace

ZElKVersion::ZElKVersion(std::string_view text) {
    auto const parts = zelk::zelkutil::splitVersionInfo(text);
    major_ = toNumber<std::uint16_t>(parts[0]);
    minor_ = toNumber<std::uint16_t>(parts[1]);
    patch_ = toNumber<std::uint16_t>(parts[2]);
    build_ = toNumber<std::uint32_t>(parts[3]);
}

ZElKVersion ZElKVersion::getProduktVersion() {
    return ZElKVersion(ZELK_VERSION);
}

std::string ZElKVersion::toString() const {
    return fmt::format("{}.{}.{}.{}", major_, minor_, patch_, build_);
}

std::array<std::string, 4> zelk::zelkutil::splitVersionInfo(std::string_view text) {
    auto rest = replacePattern(text, ",", ".");
    std::array<std::string, 4> parts;
    for (auto& part : parts) part = trim(extractLeftToken(rest, '.'));
    return parts;
}
