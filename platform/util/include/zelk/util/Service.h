#pragma once

#include <zelk/util/export.h>

/// The root of every service, the library's and the plug-ins' alike.
class ZELKUTIL_EXPORT Service {
public:
    Service(Service const&) = delete;
    Service& operator=(Service const&) = delete;
    virtual ~Service();

    /// A service that is not valid gives only empty answers.
    [[nodiscard]] bool istGueltig() const noexcept { return gueltig; }

protected:
    Service() = default;

    /// Cleared by a service that could not bind what it answers from.
    bool gueltig = true;
};
