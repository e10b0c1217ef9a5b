#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <boost/xpressive/xpressive_dynamic.hpp>

#include <zelk/zelk.h>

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

/// Patterns of the kinds that forms hold: a postcode, the shape of an IBAN, an amount, a name, a
/// date, an e-mail address, a tax number and one with a look-ahead, each with a value that it takes
/// and one that it refuses.
struct Field {
    std::string_view pattern;
    std::string_view good;
    std::string_view bad;
};

constexpr std::array kFormFields{
    Field{R"(\d{5})", "10115", "1011"},
    Field{R"([A-Z]{2}\d{2}[A-Z0-9]{12,30})", "DE89370400440532013000", "DE8937040044053201300x"},
    Field{R"(-?\d{1,12},\d{2})", "1234,50", "1234.50"},
    Field{R"([[:alpha:] .'-]{1,45})", "Anna Schmidt", "Anna 3"},
    Field{R"((0[1-9]|[12]\d|3[01])\.(0[1-9]|1[0-2])\.\d{4})", "24.12.2011", "32.12.2011"},
    Field{kEmail.expression, kEmail.value, "vorname@beispiel"},
    Field{R"(\d{2,3}/\d{3,4}/\d{4,5})", "21/815/08150", "21/815/0815x"},
    Field{R"((?=.*\d)[A-Za-z0-9]{8,})", "abcd1234", "abcdefgh"},
};

/// A form's formats of those fields, each checked once, as a plug-in's field table is made once.
class FormFormats {
public:
    FormFormats() {
        for (auto const& field : kFormFields) {
            formats_.emplace_back(99, std::string(field.pattern), 'H');
        }
    }

    /// Whether every value got its verdict.
    [[nodiscard]] bool checkEach() const {
        for (std::size_t field = 0; field < kFormFields.size(); ++field) {
            if (problems(field, kFormFields[field].good) != 0) return false;
            if (problems(field, kFormFields[field].bad) == 0) return false;
        }
        return true;
    }

private:
    /// With a new validator for each check, as a formal check makes them.
    [[nodiscard]] std::ptrdiff_t problems(std::size_t field, std::string_view value) const {
        std::unique_ptr<zelkbasis::FeldFormatValidator> const validator(
            formats_[field].getValidator());
        auto const result = validator->pruefeFormat(std::string(value), "2011");
        return std::distance(result.begin(), result.end());
    }

    std::vector<zelkbasis::FeldFormatString> formats_;
};

constexpr std::size_t kThreads = 8;
constexpr std::size_t kRounds = 1'000;
constexpr double kChecks = kThreads * kRounds * 2 * kFormFields.size();

/// Threads that check the fields' values at once, each against the formats of the given index.
template <std::size_t formsToShare>
void checkFromEightThreads(benchmark::State& state) {
    std::vector<FormFormats> const forms(formsToShare == 1 ? 1 : kThreads);
    for (auto const& form : forms) {
        if (!form.checkEach()) state.SkipWithError("a value got the wrong verdict");
    }
    for (auto _ : state) {
        std::vector<std::jthread> threads;
        for (std::size_t thread = 0; thread < kThreads; ++thread) {
            threads.emplace_back([&form = forms[thread % forms.size()]] {
                for (std::size_t round = 0; round < kRounds; ++round) {
                    benchmark::DoNotOptimize(form.checkEach());
                }
            });
        }
    }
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

// Threads that share a plug-in's field patterns read them without a lock or a write, and so check
// as fast as threads with patterns of their own.
SpeedClaim const kSharedFormats({"check field patterns that 8 threads share",
                                 checkFromEightThreads<1>, kChecks, false, true},
                                {"the same with 8 copies of their own",
                                 checkFromEightThreads<kThreads>, kChecks, false, true},
                                1.25);

}  // namespace
}  // namespace zelk::bench
