#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <zelk/util/Logger.h>

#include "tests/support/Sandbox.h"

namespace zelk::test {

/// Collects the log, in UTF-8, while it lives.
class LogCapture {
public:
    using Lines = std::vector<std::string>;

    explicit LogCapture(std::string const& level = "debug");
    ~LogCapture();

    [[nodiscard]] Lines lines() const;
    [[nodiscard]] Lines lines(logger::Level level) const;
    [[nodiscard]] Lines lines(std::string_view category) const;
    void clear() { entries_.clear(); }

private:
    struct Entry {
        logger::Level level;
        std::string category;
        std::string text;
    };

    [[nodiscard]] Lines linesWhere(auto const& wanted) const;

    ScopedSetting level_;
    std::vector<Entry> entries_;
};

}  // namespace zelk::test
