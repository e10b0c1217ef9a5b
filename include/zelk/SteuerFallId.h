#pragma once

#include <string>
#include <utility>

#include <zelk/Unterfallart.h>
#include <zelk/Veranlagungszeitraum.h>
#include <zelk/basis/export.h>

/// A tax number as the caller wrote it; nothing checks it here.
class ZELKBASIS_EXPORT SteuerNummer {
public:
    explicit SteuerNummer(std::string nummer) : text(std::move(nummer)) {}
    SteuerNummer(SteuerNummer const&) = default;
    SteuerNummer(SteuerNummer&&) = default;
    SteuerNummer& operator=(SteuerNummer const&) = default;
    SteuerNummer& operator=(SteuerNummer&&) = default;
    virtual ~SteuerNummer() = default;

    std::string text;
};

/// The tax identifiers of a case.
struct SteuerId {
    SteuerId() = default;
    explicit SteuerId(SteuerNummer const& nummer) : steuernummer(nummer.text) {}

    std::string steuernummer;
    std::string identifikationsnummer;         ///< of the taxpayer, or of the husband
    std::string identifikationsnummerEhefrau;  ///< of the wife
};

/// The identity of a tax case: whose it is, of what kind, and for which period.
struct SteuerFallId {
    SteuerFallId() = default;
    SteuerFallId(SteuerId id, Unterfallart ufa, Veranlagungszeitraum vz)
        : steuerId(std::move(id)),
          unterfallart(std::move(ufa)),
          veranlagungszeitraum(std::move(vz)) {}

    /// Tax number, sub-case and period agree. The identification numbers play no part.
    bool operator==(SteuerFallId const& other) const {
        return steuerId.steuernummer == other.steuerId.steuernummer &&
               unterfallart == other.unterfallart &&
               veranlagungszeitraum == other.veranlagungszeitraum;
    }

    SteuerId steuerId;
    Unterfallart unterfallart;
    Veranlagungszeitraum veranlagungszeitraum;
};
