#include "fuzz/Fuzz.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include <zelk/util/Einstellungen.h>
#include <zelk/util/Latin9.h>
#include <zelk/util/Logger.h>
#include <zelk/util/Text.h>

namespace zelk::fuzz {

std::string Input::text() {
    auto const text = rest_.substr(0, rest_.find('\t'));
    rest_.remove_prefix(std::min(text.size() + 1, rest_.size()));
    return std::string(text);
}

std::string Input::rest() {
    return std::string(std::exchange(rest_, {}));
}

std::int32_t Input::number() {
    return zelkutil::string2Int(text());
}

void require(bool holds, char const* property) {
    if (holds) return;
    std::fprintf(stderr, "==ERROR: it does not hold that %s\n", property);
    std::abort();
}

void watchLog(char const* level) {
    zelkutil::Einstellungen::setze(zelkutil::Einstellung::LogLevel, level);
    logger::setCallback([](logger::Entry const& entry) {
        auto const text = zelkutil::utf8ToLatin9(entry.text);
        require(text && std::ranges::none_of(*text, zelkutil::isControl),
                "a log line is UTF-8 without control characters");
    });
}

}  // namespace zelk::fuzz

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    zelk::fuzz::run(zelk::fuzz::Input({reinterpret_cast<char const*>(data), size}));
    return 0;
}
