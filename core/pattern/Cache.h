#pragma once

#include <cstddef>
#include <locale>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "platform/util/Immortal.h"

namespace zelk::pattern {

/// The answers of one kind, and the lock that guards them.
template <typename Answer>
struct Answers {
    std::mutex mutex;
    std::map<std::tuple<std::string, bool, std::string>, Answer> made;
};

/// What `make` answers for a pattern read with its letter case and locale, remembered for named
/// locales: patterns are made for each check in places, and few recur. A locale without a name
/// may be any, so its answers are made each time. The process keeps at most `most` answers of a
/// kind, so that patterns made from data cannot fill its memory. They outlive every static object,
/// whose destructor may compile a pattern too.
template <typename Answer>
Answer remembered(std::string_view expression, bool ignoreCase, std::locale const& locale,
                  std::size_t most, auto const& make) {
    auto const name = locale.name();
    if (name == "*") return make();

    auto& answers = zelkutil::immortal<Answers<Answer>>();
    std::tuple key{std::string(expression), ignoreCase, name};
    {
        std::scoped_lock const lock(answers.mutex);
        if (auto const found = answers.made.find(key); found != answers.made.end()) {
            return found->second;
        }
    }
    auto answer = make();
    std::scoped_lock const lock(answers.mutex);
    if (answers.made.size() < most) answers.made.emplace(std::move(key), answer);
    return answer;
}

}  // namespace zelk::pattern
