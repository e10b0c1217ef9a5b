#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include <zelk/util/ZelkException.h>

namespace zelk::fuzz {

/// One input, read as texts between tabs so that a seed is a line that anybody can write. Behind
/// its end every text is empty.
class Input {
public:
    explicit Input(std::string_view bytes) : rest_(bytes) {}

    [[nodiscard]] bool empty() const { return rest_.empty(); }

    std::string text();
    /// All that is left, with its tabs.
    std::string rest();
    /// The decimal number that the next text begins with, or 0.
    std::int32_t number();
    /// The row that the next number selects.
    auto const& oneOf(auto const& rows) {
        return rows[static_cast<std::uint32_t>(number()) % std::size(rows)];
    }

private:
    std::string_view rest_;
};

/// What each target defines.
void run(Input input);

/// Ends the process, which makes the fuzzer keep the input, unless the property holds.
void require(bool holds, char const* property);

/// The result of a call, or nothing when it throws what it is allowed to throw.
template <typename Exception = exception::ZelkException>
auto attempt(auto const& call) -> std::optional<decltype(call())> {
    try {
        return call();
    } catch (Exception const&) {
        return std::nullopt;
    }
}

/// Switches the log on, and requires that no input forges a line of it.
void watchLog(char const* level = "debug");

}  // namespace zelk::fuzz
