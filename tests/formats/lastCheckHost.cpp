// A host that checks a field while it runs, and whose static object makes the first check of
// another field as the process exits. Each check prints how many problems it found.

#include <cstdio>
#include <iterator>
#include <memory>

#include <zelk/zelk.h>

namespace {

using namespace zelk::zelkbasis;

long probleme(char const* muster, char const* wert) {
    FeldFormatString const format(9, muster, 'H');
    std::unique_ptr<FeldFormatValidator> const validator(format.getValidator());
    auto const ergebnis = validator->pruefeFormat(wert, "2011");
    return std::distance(ergebnis.begin(), ergebnis.end());
}

// Older than anything that the first use of the library makes, and so destroyed after it.
struct LetztePruefung {
    ~LetztePruefung() { std::printf("%ld\n", probleme("[[:alpha:]]+", "abc1")); }
} letztePruefung;

}  // namespace

int main() {
    std::printf("%ld\n", probleme(R"(\d+)", "12"));
}
