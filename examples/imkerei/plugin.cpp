/*
 * Registers the form's field data, paths, reader and rules under one shared sub-case and year.
 */
#include "imkerei.h"

ZELK_PLUGIN("imkerei", plugin) {
    using namespace imkerei;
    Unterfallart const ufa(kUnterfallart);

    plugin.biete(ufa, kJahr, neueFeldInfo);
    plugin.biete(ufa, kJahr, neuePfade);
    plugin.biete(ufa, kJahr, neuerLeser);
    // The rules sum and compare field values, so the formal check has to come first.
    plugin.biete(ufa, kJahr, neueRegeln)
        .vorbedingung(Bedingung::formalePruefung())
        .vorbedingung(Bedingung::vorsatzPruefung());
    plugin.addLabel({ufa, Veranlagungszeitraum(kJahr, "YYYY"), "imkerei-2011.1", "beispiel"});
}
