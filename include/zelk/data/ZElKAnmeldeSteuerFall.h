#pragma once

#include <zelk/basis/export.h>
#include <zelk/data/ZElKSteuerFallBase.h>

namespace zelk::data::anmst {

/// The case of an Anmeldung, reached from a `ZElKSteuerFallBase` by `dynamic_cast`.
///
/// Its data supplier is six ordinary field values, "DATENLIEFERANT_NAME" and its kin; setting a
/// supplier without telephone number or e-mail address leaves the earlier one. None of its values
/// can be marked as ignored.
class ZELKBASIS_EXPORT ZElKAnmeldeSteuerFall : public ZElKSteuerFallBase {
public:
    using ZElKSteuerFallBase::operator=;

    /// A number that the library only keeps for its caller; at first -1.
    [[nodiscard]] virtual int getAnmeldungsZahl() const = 0;
    virtual void setAnmeldungsZahl(int zahl) = 0;

protected:
    ZElKAnmeldeSteuerFall() : ZElKSteuerFallBase(STEUERFALL_ANMELDUNG) {}
    explicit ZElKAnmeldeSteuerFall(SteuerFallId const& id)
        : ZElKSteuerFallBase(STEUERFALL_ANMELDUNG, id) {}
};

}  // namespace zelk::data::anmst
