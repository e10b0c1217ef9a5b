#pragma once

#include <cstddef>
#include <locale>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace zelk::pattern {

/// What `make` answers for a pattern read with its letter case and locale, remembered for named
/// locales: patterns are made for each check in places, and few recur. A locale without a name
/// may be any, so its answers are made each time. The process keeps at most `most` answers of a
/// kind, so that patterns made from data cannot fill its memory.
template <typename Answer>
Answer remembered(std::string_view expression, bool ignoreCase, std::locale const& locale,
                  std::size_t most, auto const& make) {
    auto const name = locale.name();
    if (name == "*") return make();

    using Key = std::tuple<std::string, bool, std::string>;
    static std::mutex mutex;
    static std::map<Key, Answer> answers;
    Key key{std::string(expression), ignoreCase, name};
    {
        std::scoped_lock const lock(mutex);
        if (auto const found = answers.find(key); found != answers.end()) return found->second;
    }
    auto answer = make();
    std::scoped_lock const lock(mutex);
    if (answers.size() < most) answers.emplace(std::move(key), answer);
    return answer;
}

}  // namespace zelk::pattern
