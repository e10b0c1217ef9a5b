// A plug-in that offers nothing, with a version stamp and a label.

#include <zelk/plugin/ZElKPlugin.h>

ZELK_PLUGIN("gewerbe", plugin) {
    plugin.addLabel({Unterfallart(20), Veranlagungszeitraum(2011, "YYYY"), "GEW_7", "main"});
}
