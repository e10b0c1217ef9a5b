#include <cstddef>
#include <string>
#include <string_view>

#include <boost/xpressive/xpressive_dynamic.hpp>

#include "benchmarks/Claim.h"
#include "core/Pattern.h"

namespace zelk::bench {
namespace {

namespace xp = boost::xpressive;

struct Sample {
    std::string_view expression;
    std::string_view value;
};

constexpr Sample kField{"[A-Za-z0-9 .-]+", "Lange Hauptstr. 12"};
constexpr Sample kFieldIgnoringCase{"(?i)[a-z0-9 .-]+", "Lange Hauptstr. 12"};
constexpr Sample kEmail{R"([a-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*)"
                        R"(@(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\.)+[a-z0-9](?:[a-z0-9-]*[a-z0-9])?)",
                        "vorname.nachname+post@mail.beispiel.de"};

/// Patterns of one length that repeat the shapes of field patterns: a class, an exact count, a
/// choice and a reference to the group at their head. Each is new, so that what the matcher keeps
/// of earlier patterns does not spare it the work.
class NewPatterns {
public:
    explicit NewPatterns(std::size_t length) : text_("(aaaa)") {
        constexpr std::string_view kShapes = R"((?:[A-Z]\d{2}|x+)\1)";
        while (text_.size() + kShapes.size() <= length) text_ += kShapes;
        text_.resize(length, 'a');
    }

    /// Counts the group's letters up, so that a pattern recurs only after 26^4 others.
    std::string const& next() {
        for (std::size_t i = 1; i <= kLetters && ++text_[i] > 'z'; ++i) text_[i] = 'a';
        return text_;
    }

private:
    static constexpr std::size_t kLetters = 4;

    std::string text_;
};

template <std::size_t length>
void compile(benchmark::State& state) {
    NewPatterns patterns(length);
    for (auto _ : state) benchmark::DoNotOptimize(Pattern(patterns.next()));
}

template <std::size_t length>
void compileXpressive(benchmark::State& state) {
    NewPatterns patterns(length);
    for (auto _ : state) {
        auto const& text = patterns.next();
        benchmark::DoNotOptimize(xp::cregex::compile(text.begin(), text.end()));
    }
}

template <Sample const& sample>
void ours(benchmark::State& state) {
    Pattern const pattern(sample.expression);
    if (!pattern.matches(sample.value)) state.SkipWithError("the value was refused");
    for (auto _ : state) benchmark::DoNotOptimize(pattern.matches(sample.value));
}

/// The engine that matched the patterns before, compiled once and with one match object, as it
/// was used.
template <Sample const& sample>
void xpressive(benchmark::State& state) {
    auto const regex = xp::cregex::compile(sample.expression.begin(), sample.expression.end());
    xp::cmatch results;
    auto const matches = [&] {
        return xp::regex_match(sample.value.begin(), sample.value.end(), results, regex);
    };
    if (!matches()) state.SkipWithError("the value was refused");
    for (auto _ : state) benchmark::DoNotOptimize(matches());
}

SpeedClaim const kFieldPattern({"match a short value against a field pattern", ours<kField>},
                               {"Xpressive, the former matcher", xpressive<kField>}, 1);
SpeedClaim const kEmailPattern({"match an e-mail address", ours<kEmail>},
                               {"the same with Xpressive", xpressive<kEmail>}, 1);
SpeedClaim const kFieldPatternIgnoringCase(
    {"match a field pattern with an inline (?i)", ours<kFieldIgnoringCase>},
    {"Xpressive with the same (?i)", xpressive<kFieldIgnoringCase>}, 1);

// Compiling takes time in proportion to the pattern's length, as it does for Xpressive.
Contender const kCompile1k{"compile a new pattern of 1,000 characters", compile<1'000>, 1'000};
Contender const kCompile1M{"compile a new pattern of 1,000,000 characters", compile<1'000'000>,
                           1'000'000, true};
SpeedClaim const kCompileShort(kCompile1k,
                               {"Xpressive, 1,000 characters", compileXpressive<1'000>, 1'000}, 3);
SpeedClaim const kCompile10k({"compile a new pattern of 10,000 characters", compile<10'000>,
                              10'000},
                             {"Xpressive, 10,000 characters", compileXpressive<10'000>, 10'000}, 3);
SpeedClaim const kCompile100k({"compile a new pattern of 100,000 characters", compile<100'000>,
                               100'000},
                              {"Xpressive, 100,000 characters", compileXpressive<100'000>, 100'000},
                              3);
SpeedClaim const kCompileLong(
    kCompile1M, {"Xpressive, 1,000,000 characters", compileXpressive<1'000'000>, 1'000'000}, 3);
SpeedClaim const kCompileLinear(kCompile1M, kCompile1k, 3);

}  // namespace
}  // namespace zelk::bench
