// The example's services, offered for other sub-cases and years with one of them missing: fields
// and rules without a reader, and rules and a reader without fields.

#include "examples/imkerei/imkerei.h"

ZELK_PLUGIN("unvollstaendig", plugin) {
    Unterfallart const ohneLeser(42), ohneFelder(41);
    plugin.biete(ohneLeser, 2020, imkerei::neueFeldInfo);
    plugin.biete(ohneLeser, 2020, imkerei::neueRegeln);
    plugin.biete(ohneFelder, 2020, imkerei::neuerLeser);
    plugin.biete(ohneFelder, 2020, imkerei::neueRegeln);
}
