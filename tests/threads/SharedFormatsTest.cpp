// A plug-in's field formats are shared by every thread that validates. The preset `threads` runs
// these under ThreadSanitizer.

#include <array>
#include <latch>
#include <locale>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include <zelk/zelk.h>

#include "tests/support/GermanLocale.h"

namespace zelk::zelkbasis {
namespace {

using Codes = std::vector<int>;

Codes pruefe(FeldFormat const& format, std::string const& wert) {
    auto const ergebnis =
        std::unique_ptr<FeldFormatValidator>(format.getValidator())->pruefeFormat(wert, "2011");
    return {ergebnis.begin(), ergebnis.end()};
}

TEST(FormatThreads, FollowTheGlobalLocaleThatTheHostSetsBetweenTheirChecks) {
    FeldFormatString const name(25, "[[:alpha:] -]{1,25}", 'H');
    FeldFormatString const umlaut(1, "(?i)ä"_latin9, 'H');
    struct Phase {
        std::locale locale;
        Codes codes;
    };
    Phase const phases[] = {{std::locale::classic(), {450}},
                            {test::latin9Locale(), {}},
                            {std::locale::classic(), {450}},
                            {test::latin9Locale(), {}}};
    constexpr std::size_t kThreads = 8;
    for (auto const& [locale, codes] : phases) {
        test::GlobalLocale const global(locale);
        // All threads make their first check under this locale at once.
        std::array<std::vector<Codes>, kThreads> answers;
        std::latch start(kThreads);
        {
            std::vector<std::jthread> threads;
            for (auto& answer : answers) {
                threads.emplace_back([&] {
                    start.arrive_and_wait();
                    for (int i = 0; i < 100; ++i) {
                        answer.push_back(pruefe(name, "Müller"_latin9));
                        answer.push_back(pruefe(umlaut, "Ä"_latin9));
                    }
                });
            }
        }
        EXPECT_THAT(answers, testing::Each(testing::Each(codes)));
    }
}

}  // namespace
}  // namespace zelk::zelkbasis
