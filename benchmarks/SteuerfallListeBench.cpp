#include <vector>

#include <zelk/data/SteuerfallListe.h>
#include <zelk/data/ZElKSteuerFallFactory.h>

#include "benchmarks/Claim.h"

namespace zelk::bench {
namespace {

/// The cases leave the factory oldest first, which is the worst order for an index of positions.
template <std::size_t Count>
void createAndCollect(benchmark::State& state) {
    auto* const factory = data::ZElKSteuerFallFactory::getFactory();
    std::vector<data::ZElKSteuerFallBase*> cases(Count);
    data::SteuerfallListe liste;
    for ([[maybe_unused]] auto const _ : state) {
        for (auto& fall : cases) fall = factory->createSteuerFall(data::STEUERFALL_ERKLAERUNG);
        for (auto* fall : cases) liste.push_back(fall);
        state.PauseTiming();
        liste.clear();
        state.ResumeTiming();
    }
}

SpeedClaim const kLinear{{"create and list a case, of 10,000", createAndCollect<10'000>, 10'000},
                         {"the same, of 1,000", createAndCollect<1'000>, 1'000},
                         3};

}  // namespace
}  // namespace zelk::bench
