// Input: a file of cases, for the reader and the rules of the example plug-in.

#include <algorithm>
#include <memory>
#include <vector>

#include <zelk/zelk.h>

#include "fuzz/Fuzz.h"
#include "fuzz/validate.h"

namespace zelk::fuzz {

void run(Input input) {
    watchLog("warn");
    auto const text = input.rest();
    std::vector const bytes(text.begin(), text.end());  // with no NUL behind them

    // One id picks the reader and creates each case, so both agree on sub-case and period.
    SteuerFallId const id({}, unterfallart::kESt, Veranlagungszeitraum(2011, "YYYY"));
    std::unique_ptr<service::DatensatzReaderService> const leser(
        service::getDatensatzReaderService(id.unterfallart, id.veranlagungszeitraum));
    require(leser != nullptr, "the example plug-in is installed");
    leser->setInput(bytes.data(), static_cast<std::uint32_t>(bytes.size()));

    data::SteuerfallListe faelle;
    while (leser->hasNextDatensatz()) {
        auto* const fall = data::ZElKSteuerFallFactory::getFactory()->createSteuerFall(
            data::STEUERFALL_ERKLAERUNG, id);
        faelle.push_back(fall);
        // Two line breaks allow three cases, the last without a break behind it. A reader that
        // never reports its end fails here instead of looping on.
        require(faelle.size() <= std::ranges::count(text, '\n') + 1, "each case takes a line");

        std::unique_ptr<PruefErgebnis> const ergebnis(
            PruefErgebnisFactory::createPruefErgebnis(*fall));
        bool const read = leser->readDatensatz(*fall, *ergebnis) == ZELK_OK;
        // Exactly one must hold: the case was read, or the report has an entry from the reader.
        require(read != (ergebnis->getText().find("|Leser|") != std::string::npos),
                "a case that cannot be read has a reason");
        // After a failure neither the remaining input nor the cases read so far are used.
        if (!read) return;
    }
    // The validation dereferences the first case, so an empty list must not reach it.
    if (!faelle.empty()) validate(faelle);
}

}  // namespace zelk::fuzz
