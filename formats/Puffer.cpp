#include "formats/Puffer.h"

#include <string>

#include <zelk/steuernummern.h>

char* itoa(int wert, char* puffer, int /*unbenutzt*/) {
    zelk::zelkbasis::schreibe(puffer, {std::to_string(wert)});
    return puffer;
}
