#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <zelk/util/Text.h>

namespace zelk::zelkbasis {

/// The characters of a date that stand under a letter of its layout, which is as long as the date:
/// "04" for 'M' in "31.04." under "TT.MM.". Empty when the layout lacks the letter.
[[nodiscard]] inline std::string teil(std::string const& datum, std::string_view format,
                                      char buchstabe) {
    auto const beginn = format.find(buchstabe);
    if (beginn == std::string_view::npos) return {};
    return datum.substr(beginn, format.rfind(buchstabe) - beginn + 1);
}

/// @throws std::out_of_range when the text is only digits, but too few.
[[nodiscard]] inline bool beginntMitZiffern(std::string_view text, std::size_t anzahl) {
    for (std::size_t i = 0; i < anzahl; ++i) {
        if (!zelkutil::isDigit(text.at(i))) return false;
    }
    return true;
}

}  // namespace zelk::zelkbasis
