#pragma once

#include <cstdint>

#include <zelk/SecurityProvider.h>
#include <zelk/ZElKRichtlinien.h>
#include <zelk/basis/export.h>

namespace zelk::common {

/// The library keeps the operating mode for its callers and decides nothing by it.
enum zelk_betriebsmodus_t : std::int32_t {
    BETRIEBSMODUS_ALTERNATIV = 1,
    BETRIEBSMODUS_STANDARD = 2,
};

/// The operating mode, the manufacturer number that the calling software declares, and the policy
/// that follows from this number. A setter must not run while another thread uses the context.
class ZELKBASIS_EXPORT ZelkRuntime {
public:
    /// Starts with the manufacturer number 0 and the operating mode of the settings.
    ZelkRuntime();
    ZelkRuntime(ZelkRuntime const&) = delete;
    ZelkRuntime& operator=(ZelkRuntime const&) = delete;
    virtual ~ZelkRuntime();

    /// The process-wide context, never null. The `ObjectLifetimeManager` owns it and deletes it
    /// at exit, so the destructor of a static object must ask again and may get a fresh one.
    [[nodiscard]] static ZelkRuntime* getRuntime();

    [[nodiscard]] zelk_betriebsmodus_t getBetriebsModus() const { return betriebsModus_; }
    /// @return the mode that it replaces.
    zelk_betriebsmodus_t setBetriebsModus(zelk_betriebsmodus_t modus);

    [[nodiscard]] std::int32_t getHerstellerId() const { return provider_.getHerstellerId(); }
    void setHerstellerId(std::int32_t nummer) { provider_ = SecurityProvider(nummer); }

    [[nodiscard]] ZElKRichtlinien const& getRichtlinien() const { return richtlinien_; }

private:
    zelk_betriebsmodus_t betriebsModus_ = BETRIEBSMODUS_STANDARD;
    SecurityProvider provider_;
    ZElKRichtlinien richtlinien_{provider_};
};

}  // namespace zelk::common
