// The example's reader and rules, offered for other sub-cases and years with a pattern for the name
// of the business: one that does not compile, and one of letters and blanks, which are those of the
// host's global locale.

#include <boost/make_shared.hpp>

#include "tests/examples/AnderesFormat.h"

ZELK_PLUGIN("falsches-muster", plugin) {
    using namespace zelk;
    Unterfallart const ufa(44);
    plugin.biete(ufa, 2020, [] {
        return std::make_unique<test::AnderesFormat>(
            imkerei::kName, boost::make_shared<zelkbasis::FeldFormatString>(40, "[A-Z", 'C'));
    });
    plugin.biete(ufa, 2020, imkerei::neuerLeser);
    plugin.biete(ufa, 2020, imkerei::neueRegeln).vorbedingung(Bedingung::formalePruefung());

    Unterfallart const buchstaben(52);
    plugin.biete(buchstaben, 2020, [] {
        return std::make_unique<test::AnderesFormat>(
            imkerei::kName,
            boost::make_shared<zelkbasis::FeldFormatString>(40, "[[:alpha:] ]+", 'C'));
    });
    plugin.biete(buchstaben, 2020, imkerei::neuerLeser);
    plugin.biete(buchstaben, 2020, imkerei::neueRegeln).vorbedingung(Bedingung::formalePruefung());
}
