/*
 * Compares the time of an IBAN check with ktoblzcheck's and claims that three other checks never
 * call operator new. Both timed contenders pass through timeValidIban with the same text; the
 * counting functions prepare their input first and hand only the check to allocationsOf.
 */
#include <string>

#include <iban.h>

#include <zelk/zelkbasis/IBANPruefer.h>
#include <zelk/zelkbasis/checkSteuerID.h>

#include "benchmarks/Claim.h"

namespace zelk::bench {
namespace {

void timeValidIban(benchmark::State& state, auto const& isValid) {
    std::string const iban = "DE54100000000000012345";
    // Checked once before timing, since a contender that refuses the text early would look fast
    // without doing the work.
    if (!isValid(iban)) state.SkipWithError("the IBAN was refused");
    for (auto _ : state) benchmark::DoNotOptimize(isValid(iban));
}

/// With a new checker for each text, as a field's validator has it.
void ibanPruefer(benchmark::State& state) {
    timeValidIban(state, [](std::string const& iban) {
        return zelkbasis::IBANPruefer().istGueltig(iban) == ZELK_OK;
    });
}

void ktoblzcheck(benchmark::State& state) {
    // Constructed once outside the timed loop, so the rival's set-up does not count against it,
    // whereas ibanPruefer pays for a new checker in each iteration.
    IbanCheck const rival;
    timeValidIban(state,
                  [&rival](std::string const& iban) { return rival.check(iban) == IbanCheck::OK; });
}

/// Once the first check has compiled the countries' expressions.
double allocationsOfLandesformat() {
    zelkbasis::IBANPruefer pruefer;
    pruefer.istGueltig("DE54100000000000012345");
    std::string muster;
    // The measured check reads muster, so this call has to come first.
    pruefer.istLaenderkennungGueltig("DE", muster);
    auto const check = [&] { benchmark::DoNotOptimize(pruefer.istLandesformatGueltig(muster)); };
    check();
    return static_cast<double>(allocationsOf(check).count);
}

double allocationsOfSteuernummer() {
    auto const check = [] {
        // Buffers on the stack add nothing to the count.
        char ziffer[ZELK_STEUERNUMMER_TEXT_GROESSE];
        char info[ZELK_STEUERNUMMER_TEXT_GROESSE];
        // Two texts of thirteen characters and one of five, so the claim is not tied to one
        // length. The verdicts are ignored, as only allocations matter here.
        for (char const* nummer : {"2801012345678", "2801099812345", "12345"}) {
            Pruefe_Steuernummer(nummer, ziffer, info);
        }
    };
    return static_cast<double>(allocationsOf(check).count);
}

double allocationsOfSteuerId() {
    std::string const id = "42345678907";
    return static_cast<double>(
        allocationsOf([&id] { zelkbasis::checkSteuerID(id, nullptr); }).count);
}

// If ktoblzcheck needs 1,000 ns, ours may take 100.
SpeedClaim const kIban({"check a German IBAN", ibanPruefer}, {"ktoblzcheck", ktoblzcheck}, 0.1);
LimitClaim const kLandesformat("check an IBAN against its country's expression",
                               allocationsOfLandesformat, 0, "allocations");
LimitClaim const kSteuernummer("check a tax number", allocationsOfSteuernummer, 0, "allocations");
LimitClaim const kSteuerId("check a tax identification number", allocationsOfSteuerId, 0,
                           "allocations");

}  // namespace
}  // namespace zelk::bench
