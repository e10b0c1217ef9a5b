#include <algorithm>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include <fmt/core.h>

#include <zelk/SteuerFallFeldWerteMem.h>

#include "benchmarks/Claim.h"

namespace zelk::bench {
namespace {

constexpr int kFields = 1000;
constexpr double kBytesPerMiB = 1024 * 1024;
constexpr char const* kValue = "a value too long to be kept inside its string";

/// In no order, so that neither contender reads its memory in the order it filled it.
std::vector<std::string> fieldNames(unsigned seed) {
    std::vector<std::string> names;
    names.reserve(kFields);
    for (int i = 0; i < kFields; ++i) names.push_back(fmt::format("{:07}", 100'001 + i * 101));
    std::shuffle(names.begin(), names.end(), std::mt19937(seed));
    return names;
}

void fill(SteuerFallFeldWerte& store, FeldPosition const& at) {
    for (auto const& name : fieldNames(1)) {
        store.put({at.usb, name, at.lfNrVordruck, at.zeilenIndex}, kValue, false);
    }
}

void readAll(SteuerFallFeldWerte const& store, std::vector<std::string> const& names) {
    bool found = false;
    for (auto const& name : names) benchmark::DoNotOptimize(&store.getWert(found, name, 1, 1));
}

void readFromStore(benchmark::State& state) {
    SteuerFallFeldWerteMem store;
    fill(store, {0, 1, 1});
    auto const names = fieldNames(2);
    for ([[maybe_unused]] auto const iteration : state) readAll(store, names);
}

void readFromMap(benchmark::State& state) {
    std::unordered_map<std::string, std::string> map;
    for (auto const& name : fieldNames(1)) map.emplace(name, kValue);
    auto const names = fieldNames(2);
    for ([[maybe_unused]] auto const iteration : state) {
        for (auto const& name : names) benchmark::DoNotOptimize(&map.find(name)->second);
    }
}

double allocationsOfReading() {
    SteuerFallFeldWerteMem store;
    fill(store, {0, 1, 1});
    auto const names = fieldNames(2);
    return static_cast<double>(allocationsOf([&] { readAll(store, names); }).count);
}

double mebibytesAtHighestPosition() {
    constexpr auto kHighest = FeldPosition::kHoechsteNummer;
    SteuerFallFeldWerteMem store;
    auto const used = allocationsOf([&] { fill(store, {kHighest, kHighest, kHighest}); });
    return static_cast<double>(used.bytes) / kBytesPerMiB;
}

SpeedClaim const kRead({"read a value among 1,000 fields", readFromStore, kFields},
                       {"std::unordered_map of 1,000 texts", readFromMap, kFields}, 4);
LimitClaim const kReadAllocations("read 1,000 values", allocationsOfReading, 0, "allocations");
LimitClaim const kMemory("1,000 values at sub-area, form and line 999,999",
                         mebibytesAtHighestPosition, 16, "MiB");

}  // namespace
}  // namespace zelk::bench
