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
constexpr Sample kEmail{R"([a-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*)"
                        R"(@(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\.)+[a-z0-9](?:[a-z0-9-]*[a-z0-9])?)",
                        "vorname.nachname+post@mail.beispiel.de"};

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

}  // namespace
}  // namespace zelk::bench
