#include <zelk/PruefErgebnis.h>

PruefErgebnis::~PruefErgebnis() = default;
