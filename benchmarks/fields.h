#pragma once

/// @file
/// The fields of a large case, and the plain map against which work on a value is measured.

#include <algorithm>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include <fmt/core.h>

#include "benchmarks/Claim.h"

namespace zelk::bench {

inline constexpr int kFields = 1000;
inline constexpr char const* kValue = "a value too long to be kept inside its string";

/// In no order, so that neither contender reads its memory in the order it filled it.
inline std::vector<std::string> fieldNames(unsigned seed) {
    std::vector<std::string> names;
    names.reserve(kFields);
    for (int i = 0; i < kFields; ++i) names.push_back(fmt::format("{:07}", 100'001 + i * 101));
    std::shuffle(names.begin(), names.end(), std::mt19937(seed));
    return names;
}

inline void readFromMap(benchmark::State& state) {
    std::unordered_map<std::string, std::string> map;
    for (auto const& name : fieldNames(1)) map.emplace(name, kValue);
    auto const names = fieldNames(2);
    for ([[maybe_unused]] auto const iteration : state) {
        for (auto const& name : names) benchmark::DoNotOptimize(&map.find(name)->second);
    }
}

inline Contender const kMapLookup{"std::unordered_map of 1,000 texts", readFromMap, kFields};

}  // namespace zelk::bench
