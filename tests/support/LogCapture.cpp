#include "tests/support/LogCapture.h"

namespace zelk::test {

LogCapture::LogCapture(std::string const& level) : level_(zelkutil::Einstellung::LogLevel, level) {
    logger::setCallback([this](logger::Entry const& entry) {
        entries_.push_back({entry.level, std::string(entry.category), std::string(entry.text)});
    });
}

LogCapture::~LogCapture() {
    logger::setCallback({});
}

LogCapture::Lines LogCapture::linesWhere(auto const& wanted) const {
    Lines lines;
    for (auto const& entry : entries_) {
        if (wanted(entry)) lines.push_back(entry.text);
    }
    return lines;
}

LogCapture::Lines LogCapture::lines() const {
    return linesWhere([](Entry const&) { return true; });
}

LogCapture::Lines LogCapture::lines(logger::Level level) const {
    return linesWhere([&](Entry const& entry) { return entry.level == level; });
}

LogCapture::Lines LogCapture::lines(std::string_view category) const {
    return linesWhere([&](Entry const& entry) { return entry.category == category; });
}

}  // namespace zelk::test
