// Writes the tables of FullTables.h into the working folder.

#include <fstream>

#include "tests/refdata/FullTables.h"

int main() {
    using namespace zelk::test;

    std::ofstream meldungen("fehlertexte.tsv");
    for (int zeile = 0; zeile < kMeldungen; ++zeile) {
        meldungen << meldungsCode(zeile) << '\t' << istFormal(zeile) << '\t'
                  << meldungsText(zeile, "&quote;", "<br>") << '\n';
    }

    std::ofstream aemter("finanzaemter.tsv");
    for (int zeile = 0; zeile < kAemter; ++zeile) {
        aemter << bufaNr(zeile);
        for (std::size_t spalte = 0; spalte < kFeldlaengen.size(); ++spalte) {
            aemter << '\t' << amtsFeld(zeile, spalte);
        }
        aemter << '\n';
    }
    // A stream that could not be opened or written stays in a failed state. Flushing both here,
    // before their destructors would do it silently, turns such a failure into exit code 1.
    return meldungen.flush() && aemter.flush() ? 0 : 1;
}
