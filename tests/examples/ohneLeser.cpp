// The example's fields and rules, offered for another sub-case and year without its reader.

#include "examples/imkerei/imkerei.h"

ZELK_PLUGIN("ohne-leser", plugin) {
    Unterfallart const ufa(42);
    plugin.biete(ufa, 2020, imkerei::neueFeldInfo);
    plugin.biete(ufa, 2020, imkerei::neueRegeln);
}
