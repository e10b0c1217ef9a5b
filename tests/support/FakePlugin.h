#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <zelk/plugin/ZElKPlugin.h>

namespace zelk::test {

/// A plug-in for one sub-case and year, made in code:
///
///     FakePlugin plugin;
///     plugin.biete([] { return std::make_unique<MeinLeser>(); });
///     plugin.bieteRegeln([](auto const& aufruf) { return service::ZELK_CHECK_OK; });
///     plugin.installiere();
///
/// What is installed stays until the process ends, so tests that share a process must not share a
/// sub-case and year.
class FakePlugin {
public:
    /// The arguments of `validiereSteuerfall`, and the service on which it was called.
    struct Aufruf {
        service::ValidierungsService& service;
        data::ZElKSteuerFallBase& fall;
        Unterfallart const& ufa;
        Veranlagungszeitraum const& vz;
        PruefErgebnis& ergebnis;
        service::ZElKMasterDatenService* masterDaten;
        service::ZElKMasterValidierungsService* masterValidierung;
    };
    using Regeln = std::function<service::zelk_check_result_t(Aufruf const&)>;
    using Sammelregeln =
        std::function<service::zelk_check_result_t(data::SteuerfallListe const&, PruefErgebnis&)>;

    /// For 2011 and a sub-case that nothing else uses.
    FakePlugin();
    FakePlugin(Unterfallart unterfallart, std::int32_t jahr, std::string name = "fake");

    /// Offers the services of a factory, as `ZElKPluginV1::biete` does.
    decltype(auto) biete(auto fabrik) { return plugin_->biete(ufa, vz.jahr, std::move(fabrik)); }
    /// Offers a validation service; rules that are not given pass.
    ZElKValidierungsServiceErweiterung& bieteRegeln(Regeln regeln = {},
                                                    Sammelregeln sammelregeln = {});

    /// The plug-in itself, until it is installed.
    ZElKPluginV1* operator->() { return plugin_.get(); }

    void installiere();

    Unterfallart const ufa;
    Veranlagungszeitraum const vz;

private:
    std::unique_ptr<ZElKPluginV1> plugin_;
};

}  // namespace zelk::test
