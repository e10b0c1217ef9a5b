/*
 * Claim objects in the benchmark sources fill one registry while they are constructed, before main
 * runs. A speed claim also registers its two benchmarks; main runs them, and BestTimes keeps a
 * time for each name. The table is printed last, and the measures of limit claims run only then.
 * Allocation limits rest on the replaced operator new, which adds to a tally of the current thread
 * that allocationsOf resets and reads.
 */
#include "benchmarks/Claim.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <new>
#include <set>
#include <vector>

#include <fmt/core.h>

namespace zelk::bench {
namespace {

constexpr int kRepetitions = 5;
constexpr double kSecondsPerRepetition = 0.2;

struct Speed {
    Contender ours;
    Contender rival;
    double maxRatio;
};

struct Limit {
    std::string name;
    std::function<double()> measure;
    double limit;
    std::string unit;
};

struct Claims {
    std::vector<Speed> speeds;
    std::vector<Limit> limits;
    std::set<std::string> timedOnTheWall;
};

// A function-local static, because claims in other translation units are constructed in no fixed
// order and whichever comes first must find the registry ready.
Claims& claims() {
    static Claims all;
    return all;
}

// Constant-initialised, so operator new can count here even while other static objects are still
// being constructed.
thread_local Allocations allocated;

/// Keeps the fastest repetition of each benchmark: the one that the machine disturbed least.
class BestTimes : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(Context const&) override { return true; }

    void ReportRuns(std::vector<Run> const& runs) override {
        for (auto const& run : runs) {
            // With several repetitions the library also reports aggregates such as mean and
            // standard deviation. A small standard deviation taken for a time would win the
            // minimum below.
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            // function_name is the registered name without suffixes for repetitions or minimum
            // time, so it equals the contender's name.
            double const time = claims().timedOnTheWall.contains(run.run_name.function_name)
                                    ? run.GetAdjustedRealTime()
                                    : run.GetAdjustedCPUTime();
            // try_emplace inserts only the first time and otherwise returns the stored one: 12, 10
            // and 11 ns leave 10.
            auto& best = nanoseconds_.try_emplace(run.run_name.function_name, time).first->second;
            best = std::min(best, time);
        }
    }

    [[nodiscard]] bool has(Contender const& contender) const {
        return nanoseconds_.contains(contender.name);
    }
    [[nodiscard]] double perItem(Contender const& contender) const {
        // 5,000 ns for an iteration of 1,000 items gives 5 ns. Throws for a name without a time,
        // so ask has() first.
        return nanoseconds_.at(contender.name) / contender.items;
    }

private:
    std::map<std::string, double> nanoseconds_;
};

/// Each benchmark runs once, however many claims name it.
void enlist(Contender const& contender) {
    static std::set<std::string> enlisted;
    // The name is the identity: a second contender with the same name is taken for the first, and
    // its function is not registered.
    if (!enlisted.insert(contender.name).second) return;
    auto* const benchmark = benchmark::RegisterBenchmark(contender.name.c_str(), contender.run);
    if (contender.wall) {
        benchmark->UseRealTime();
        claims().timedOnTheWall.insert(contender.name);
    }
    benchmark->Repetitions(kRepetitions);
    if (contender.once) {
        // The library accepts a fixed iteration count or a minimum time for a benchmark, not both.
        benchmark->Iterations(1);
    } else {
        benchmark->MinTime(kSecondsPerRepetition);
    }
}

void printTable(BestTimes const& times) {
    auto const verdict = [](bool met) { return met ? "met" : "MISSED"; };
    fmt::print("| figure | ours | rival | ratio | at most | |\n|---|--:|---|--:|--:|---|\n");
    for (auto const& [ours, rival, maxRatio] : claims().speeds) {
        // A benchmark has no time if a command-line filter left it out or each of its runs ended
        // in an error; its claims then get no row.
        if (!times.has(ours) || !times.has(rival)) continue;
        double const ratio = times.perItem(ours) / times.perItem(rival);
        fmt::print("| {} | {:.1f} ns | {}: {:.1f} ns | {:.2f} | {} | {} |\n", ours.name,
                   times.perItem(ours), rival.name, times.perItem(rival), ratio, maxRatio,
                   verdict(ratio <= maxRatio));
    }
    // A benchmark filter does not reach these: each limit is measured here. A value equal to its
    // limit counts as met.
    for (auto const& [name, measure, limit, unit] : claims().limits) {
        double const value = measure();
        fmt::print("| {} | {:.3g} {} | | | {} | {} |\n", name, value, unit, limit,
                   verdict(value <= limit));
    }
}

}  // namespace

SpeedClaim::SpeedClaim(Contender const& ours, Contender const& rival, double maxRatio) {
    claims().speeds.push_back({ours, rival, maxRatio});
    enlist(ours);
    enlist(rival);
}

LimitClaim::LimitClaim(std::string const& name, std::function<double()> measure, double limit,
                       std::string const& unit) {
    claims().limits.push_back({name, std::move(measure), limit, unit});
}

Allocations allocationsOf(std::function<void()> const& action) {
    // The caller built the std::function before this reset, so storage for its captures is not
    // counted. A nested call would wipe the outer count.
    allocated = {};
    action();
    return allocated;
}

}  // namespace zelk::bench

// The default array and nothrow forms call this one and so are counted too.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++zelk::bench::allocated.count;
    zelk::bench::allocated.bytes += size;
    if (void* const memory = std::malloc(size)) return memory;
    throw std::bad_alloc();
}

// Must match the malloc above. Nothing is subtracted, so the tally means requests made, not memory
// held.
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    zelk::bench::BestTimes times;
    // Passing a reporter replaces the library's console output, which leaves the table as the
    // result.
    benchmark::RunSpecifiedBenchmarks(&times);
    zelk::bench::printTable(times);
}
