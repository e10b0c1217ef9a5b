/*
 * Claims that adding an amount to a running sum takes ZelkNumber no longer than boost::rational.
 */
#include <cstdint>
#include <random>
#include <vector>

#include <boost/rational.hpp>

#include <zelk/ZelkNumber.h>

#include "benchmarks/Claim.h"

namespace zelk::bench {
namespace {

constexpr int kAmounts = 1000;
// 100,000.00 in cents. A thousand such amounts reach 10,000,000,000 cents, too many for 32 bits
// but not for 64.
constexpr std::int64_t kMaxCents = 100'000'00;

template <typename Number>
void sumAmounts(benchmark::State& state) {
    // The fixed seed gives both number types the same amounts.
    std::mt19937_64 random(1);
    std::uniform_int_distribution<std::int64_t> cents(1, kMaxCents);
    std::vector<Number> amounts;
    amounts.reserve(kAmounts);
    // 1,234 cents become 1234/100, which boost::rational reduces to 617/50.
    for (int i = 0; i < kAmounts; ++i) amounts.emplace_back(cents(random), 100);

    for ([[maybe_unused]] auto const iteration : state) {
        Number sum(0, 1);
        for (auto const& amount : amounts) sum += amount;
        benchmark::DoNotOptimize(sum);
    }
}

SpeedClaim const kSum({"add an amount with cents to a sum", sumAmounts<ZelkNumber>, kAmounts},
                      {"boost::rational", sumAmounts<boost::rational<std::int64_t>>, kAmounts}, 1);

}  // namespace
}  // namespace zelk::bench
