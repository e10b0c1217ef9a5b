/*
 * Answers questions about tax offices by number, with test offices taking precedence over the
 * directory table. Existence check and record lookup both go through finde, so they agree on what
 * exists, and leer is the sole sign of a miss.
 */
#include "refdata/ZelkDataFinanzamtsDatenServiceErweiterungImpl.h"

#include <zelk/finanzamtslisten.h>
#include <zelk/util/Text.h>

#include "refdata/BufaListen.h"

namespace zelk {

using common::Finanzamt;

Finanzamt ZelkDataFinanzamtsDatenServiceErweiterungImpl::finde(std::int32_t nummer) const {
    auto const text = zelkutil::long2String(nummer);
    if (!checkTestFinanzamt(text)) return tabelle_.findByBufaNr(text);

    Finanzamt amt(nummer);
    amt.name = getFinanzamtsname(text, /*nurJ=*/false);
    amt.testFinanzamt = true;
    return amt;
}

bool ZelkDataFinanzamtsDatenServiceErweiterungImpl::existiertFinanzamt(std::int32_t nummer) const {
    return !finde(nummer).leer;
}

bool ZelkDataFinanzamtsDatenServiceErweiterungImpl::getFinanzamt(std::int32_t nummer,
                                                                 Finanzamt& finanzamt) const {
    finanzamt = finde(nummer);
    return !finanzamt.leer;
}

// Both arguments are ignored; the whole directory comes back.
std::list<Finanzamt> ZelkDataFinanzamtsDatenServiceErweiterungImpl::getFinanzaemter(
    std::int32_t, std::int32_t) const {
    return tabelle_.getAlleFinanzaemter();
}

std::list<Finanzamt> ZelkDataFinanzamtsDatenServiceErweiterungImpl::getFinanzaemter(
    std::int32_t) const {
    return tabelle_.getAlleFinanzaemter();
}

// No number has a successor here, and the passed record stays untouched.
bool ZelkDataFinanzamtsDatenServiceErweiterungImpl::getNachfolger(std::int32_t, Finanzamt&) const {
    return false;
}

}  // namespace zelk
