#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include <benchmark/benchmark.h>

/// The project's claims about speed and memory. Each is a static object beside its benchmarks and
/// becomes one row of the table that zelk-bench prints.
namespace zelk::bench {

/// A benchmark whose iteration handles `items` things; the table shows the time for one.
struct Contender {
    std::string name;
    void (*run)(benchmark::State&);
    double items = 1;
    /// Measured in repetitions of a single iteration, for what may take seconds.
    bool once = false;
    /// Timed by the clock on the wall, for work that threads of its own share.
    bool wall = false;
};

/// Ours takes at most `maxRatio` times as long as the rival, in the same run.
struct SpeedClaim {
    SpeedClaim(Contender const& ours, Contender const& rival, double maxRatio);
};

/// What `measure` answers is at most `limit`.
struct LimitClaim {
    LimitClaim(std::string const& name, std::function<double()> measure, double limit,
               std::string const& unit);
};

struct Allocations {
    std::size_t count = 0;
    std::size_t bytes = 0;
};

/// What an action requests from `operator new` on this thread, in the libraries too.
[[nodiscard]] Allocations allocationsOf(std::function<void()> const& action);

}  // namespace zelk::bench
