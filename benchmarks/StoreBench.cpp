/*
 * Measures a case that holds a thousand fields: the time to read a value, the allocations made by
 * reading, and the bytes requested when the values lie at the highest position. filledCase stores
 * the names in one shuffled order and the readers ask for them in another, for both kinds of case.
 */
#include <memory>
#include <string>
#include <vector>

#include <zelk/data/ZElKSteuerFallFactory.h>

#include "benchmarks/Claim.h"
#include "benchmarks/fields.h"

namespace zelk::bench {
namespace {

using Case = data::ZElKSteuerFallBase;

constexpr double kBytesPerMiB = 1024 * 1024;

// Puts each name once, all at the same position. The factory returns a raw pointer, which the
// unique_ptr owns from here on.
std::unique_ptr<Case> filledCase(data::ZElKSteuerfallType type, FeldPosition const& at) {
    std::unique_ptr<Case> fall(data::ZElKSteuerFallFactory::getFactory()->createSteuerFall(type));
    for (auto const& name : fieldNames(1)) {
        fall->put({at.usb, name, at.lfNrVordruck, at.zeilenIndex}, kValue, false);
    }
    return fall;
}

void readAll(Case const& fall, std::vector<std::string> const& names) {
    bool found = false;
    // Taking the address keeps the call from being optimised away without copying the text. The
    // position is fixed at 1, 1, so cases to be read must be filled there.
    for (auto const& name : names) benchmark::DoNotOptimize(&fall.getWert(found, name, 1, 1));
}

template <data::ZElKSteuerfallType Type>
void readFromCase(benchmark::State& state) {
    auto const fall = filledCase(Type, {0, 1, 1});
    auto const names = fieldNames(2);
    for ([[maybe_unused]] auto const iteration : state) readAll(*fall, names);
}

double allocationsOfReading() {
    auto const erklaerung = filledCase(data::STEUERFALL_ERKLAERUNG, {0, 1, 1});
    auto const anmeldung = filledCase(data::STEUERFALL_ANMELDUNG, {0, 1, 1});
    auto const names = fieldNames(2);
    // Cases and names exist before counting starts; only the reads are counted.
    auto const used = allocationsOf([&] {
        readAll(*erklaerung, names);
        readAll(*anmeldung, names);
    });
    return static_cast<double>(used.count);
}

double mebibytesAtHighestPosition() {
    constexpr auto kHighest = FeldPosition::kHoechsteNummer;
    auto const used = allocationsOf([] {
        // The case is destroyed at once, but freed memory is not subtracted. The figure therefore
        // includes the list of names and any buffers given up while growing.
        filledCase(data::STEUERFALL_ERKLAERUNG, {kHighest, kHighest, kHighest});
    });
    return static_cast<double>(used.bytes) / kBytesPerMiB;
}

SpeedClaim const kReadErklaerung({"read a value from a declaration of 1,000 fields",
                                  readFromCase<data::STEUERFALL_ERKLAERUNG>, kFields},
                                 kMapLookup, 4);
SpeedClaim const kReadAnmeldung({"read a value from an Anmeldung of 1,000 fields",
                                 readFromCase<data::STEUERFALL_ANMELDUNG>, kFields},
                                kMapLookup, 4);
LimitClaim const kReadAllocations("read 1,000 values from each kind of case", allocationsOfReading,
                                  0, "allocations");
// One 8-byte slot for each number up to 999,999 takes about 7.6 MiB, so three tables indexed by
// position would already exceed the limit.
LimitClaim const kMemory("1,000 values at sub-area, form and line 999,999",
                         mebibytesAtHighestPosition, 16, "MiB");

}  // namespace
}  // namespace zelk::bench
