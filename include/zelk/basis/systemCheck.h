#pragma once

#include <zelk/basis/export.h>

namespace zelk::basis {

/// Writes a report for whoever supports the installation into the log, whatever its level: the
/// machine, the versions of all components, the folders and the settings. The setting
/// `SystemcheckLabels` adds the labels of the plug-ins and print templates. Of a secret the report
/// tells only whether it is set.
///
/// No other thread may register a plug-in meanwhile.
/// @param mitDialog whether to use the progress display, provided that it is switched on.
/// @return `ZELK_OK`, or the `zelk_fehlercode` of what kept the report from being complete.
ZELKBASIS_EXPORT int makeSystemCheck(bool mitDialog);

}  // namespace zelk::basis
