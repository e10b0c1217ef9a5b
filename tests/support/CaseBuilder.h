#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <zelk/data/ZElKErklSteuerFall.h>
#include <zelk/konstanten.h>

namespace zelk::test {

/// A declaration case whose header passes the pre-check, so that a test only says what differs:
///
///     CaseBuilder fall(unterfallart::kESt, 2011);
///     fall.put("0100201", "Muster").put({0, "0200204", 2, 1}, "1200,50");
///     fall->setHerstellerId("");
///     pruefe(*fall);
///
/// The header: kind "S" with `kSteuernummer` at `kFinanzamt`, an XML record of version "2", no
/// notice download, no tax identification numbers. The case does not belong to the factory.
class CaseBuilder {
public:
    static constexpr int kFinanzamt = 2801;
    static constexpr char const* kSteuernummer = "2801012345678";

    explicit CaseBuilder(Unterfallart const& ufa = unterfallart::kESt, std::int32_t jahr = 2011);
    CaseBuilder(Unterfallart const& ufa, Veranlagungszeitraum const& vz);

    /// Replaces the tax number and the two tax identification numbers.
    CaseBuilder& steuerId(std::string const& steuernummer, std::string const& idNr = {},
                          std::string const& idNrEhefrau = {});

    /// Puts a value into the first line of the first form. A refused put fails the test.
    CaseBuilder& put(std::string const& feldkennung, std::string const& wert);
    CaseBuilder& put(FeldSchluessel const& key, std::string const& wert,
                     std::string const& zusatzText = {});

    [[nodiscard]] data::ZElKErklSteuerFall& operator*() const { return *steuerfall_; }
    [[nodiscard]] data::ZElKErklSteuerFall* operator->() const { return steuerfall_.get(); }

    /// Gives the case up, as for `SteuerfallListe::push_back`.
    [[nodiscard]] data::ZElKErklSteuerFall* release() { return steuerfall_.release(); }

private:
    std::unique_ptr<data::ZElKErklSteuerFall> steuerfall_;
};

}  // namespace zelk::test
