#pragma once

#include <cstdint>
#include <string>

#include <zelk/util/export.h>

/// What this machine is, collected at construction. Sizes are bytes, texts ISO-8859-15; what the
/// system does not tell stays empty.
struct ZELKUTIL_EXPORT ZelkSystemInformation {
    enum State { NotCollected = 0, Collected = 1, Failed = 2 };
    enum OsType { UnknownOs = 0, Linux = 1, Darwin = 2, Windows = 3 };

    ZelkSystemInformation();

    /// Why the collection failed.
    [[nodiscard]] std::string getErrorMessage() const;
    [[nodiscard]] std::string getOsTypeAsString() const;

    State state = NotCollected;
    int errorCode = 0;  ///< the `errno` of a failed collection
    OsType osType = UnknownOs;
    int processorCount = 0;
    std::int64_t freeSwap = 0;
    std::int64_t totalSwap = 0;
    std::int64_t freeMemory = 0;
    std::int64_t totalMemory = 0;
    std::string architecture;
    std::string productName;
    std::string productSuffix;
    std::string servicePack;
    std::string version;
    std::string kernelVersion;
    std::string build;
};
