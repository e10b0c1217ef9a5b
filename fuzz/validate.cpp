/*
 * Runs the ticket check and then the validation over the same cases, each with a report of its
 * own, and holds each result against that report. The list must not be empty, since its first case
 * is dereferenced to create the reports. Only the outcome of the validation is returned.
 */
#include "fuzz/validate.h"

#include <memory>

#include <zelk/PruefErgebnis.h>
#include <zelk/service/ZElKServiceFactory.h>

#include "fuzz/Fuzz.h"

namespace zelk::fuzz {
namespace {

bool passes(data::ZElKSteuerFallBase const& erster, auto const& check) {
    std::unique_ptr<PruefErgebnis> const ergebnis(
        PruefErgebnisFactory::createPruefErgebnis(erster));
    // A fresh report may already have text, so a failed check must leave one that is neither empty
    // nor equal to this.
    auto const ohneBefund = ergebnis->getText();
    auto const result = check(*ergebnis);
    ergebnis->setSteuerfall(&erster);
    auto const report = ergebnis->getText();
    require((result == service::ZELK_CHECK_FEHLER) == (!report.empty() && report != ohneBefund),
            "a delivery fails when its report names an error, and only then");
    return result == service::ZELK_CHECK_OK;
}

}  // namespace

bool validate(data::SteuerfallListe const& faelle) {
    auto const& dienst = *service::getMasterValidierungsService();
    auto const& erster = **faelle.begin();
    passes(erster, [&](auto& ergebnis) { return dienst.pruefeNutzdatenTickets(faelle, ergebnis); });
    return passes(erster, [&](auto& ergebnis) { return dienst.validate(faelle, ergebnis); });
}

}  // namespace zelk::fuzz
