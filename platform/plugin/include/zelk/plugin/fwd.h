#pragma once

/// @file
/// The types of zelkbasis that pass through the plug-ins' interfaces. <zelk/zelk.h> defines them.

class FeldSchluessel;
class PruefErgebnis;

namespace zelk::common {
class Finanzamt;
class Formular;
}  // namespace zelk::common

namespace zelk::data {
class AuswahllistenInformation;
class KennzahlMetaInformation;
class SteuerfallListe;
class ZElKSteuerFallBase;
}  // namespace zelk::data

namespace zelk::service {
class ZElKMasterDatenService;
class ZElKMasterValidierungsService;
}  // namespace zelk::service
