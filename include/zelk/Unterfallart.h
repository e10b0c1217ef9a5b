#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include <zelk/util/Text.h>
#include <zelk/util/threeWay.h>

/// The sub-case of a tax case, known by a number (10) or by a name ("LSTB").
/// <zelk/konstanten.h> has the ones that the library knows.
struct Unterfallart {
    /// The code of a sub-case that is known by its text alone.
    static constexpr std::int32_t kOhneCode = -99;

    /// No sub-case.
    Unterfallart() = default;
    explicit Unterfallart(std::int32_t nummer)
        : code(nummer), text(zelk::zelkutil::int2String(nummer)) {}
    /// A text of digits gives the code as well: "058" is sub-case 58 and keeps its text.
    explicit Unterfallart(std::string name) : text(std::move(name)) {
        if (zelk::zelkutil::isNumeric(text)) code = zelk::zelkutil::string2Int(text);
    }
    /// Null counts as the empty text.
    explicit Unterfallart(char const* name)
        : Unterfallart(std::string(zelk::zelkutil::orEmpty(name))) {}

    /// Orders by code when both have one and by text without regard to letter case when neither
    /// has; one with a code comes first, so that the order holds in a map of both kinds.
    /// @return -1, 0 or 1.
    [[nodiscard]] int compare(Unterfallart const& other) const {
        bool const ohneCode = code == kOhneCode;
        if (ohneCode != (other.code == kOhneCode)) return ohneCode ? 1 : -1;
        if (ohneCode) return zelk::zelkutil::compareIgnoreCase(text, other.text);
        return zelk::zelkutil::threeWay(code <=> other.code);
    }
    bool operator==(Unterfallart const& other) const { return compare(other) == 0; }
    bool operator<(Unterfallart const& other) const { return compare(other) < 0; }

    std::int32_t code = kOhneCode;
    std::string text = "notset";
};
