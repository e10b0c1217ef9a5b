#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include <zelk/util/Files.h>
#include <zelk/util/Text.h>

namespace zelk::test {

/// The text of the valid sample, in which each first text is replaced by its second.
inline std::string gueltigerFall(
    std::initializer_list<std::pair<std::string, std::string>> aenderungen = {}) {
    auto text = zelkutil::readBinaryFromFile(FAELLE "/gueltig.fall").value();
    for (auto const& [alt, neu] : aenderungen) {
        EXPECT_NE(text.find(alt), std::string::npos) << alt;
        text = zelkutil::replacePattern(text, alt, neu);
    }
    return text;
}

}  // namespace zelk::test
