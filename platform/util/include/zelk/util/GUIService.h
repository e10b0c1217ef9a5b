#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>

#include <zelk/util/Service.h>
#include <zelk/util/export.h>

/// The progress display of long operations, off until the host switches it on. The built-in one
/// draws a line on standard error when that is a terminal; a host can derive its own.
class ZELKUTIL_EXPORT GUIService : public Service {
public:
    /// Ten ISO-8859-15 texts, the unused ones empty. They live for the call only.
    using Texte = std::array<std::string_view, 10>;

    ~GUIService() override;

    [[nodiscard]] virtual bool isDialogEnabled() const { return enabled_; }
    virtual void setDialogEnabled(bool enabled) { enabled_ = enabled; }

    /// These three may be called while the display is off, too; it should then show nothing.
    virtual void initDialog(Texte const& texte, std::int16_t position, std::int16_t count) = 0;
    virtual void updateDialog(Texte const& texte, std::int16_t position, std::int16_t count) = 0;
    /// Must not throw: it is also called while an exception is under way.
    virtual void closeDialog() = 0;

private:
    std::atomic<bool> enabled_ = false;
};

/// Hands out the services of the utility library. Safe from any thread.
class ZELKUTIL_EXPORT UtilServiceFactory {
public:
    static constexpr int kGUIService = 0;

    UtilServiceFactory() = delete;

    /// @return the service of that kind or null; the caller does not own it.
    [[nodiscard]] static Service* getService(int kind);

    /// Replaces the progress display; null means none. The host keeps its display alive until it
    /// has been replaced again and no operation is using it.
    /// @return the previous display.
    static GUIService* setGUIService(GUIService* display);
};
