// The example's fields and reader, offered for other sub-cases and years with faults: rules that
// throw, a std::exception and one that is none, a reader that throws, the place of an apiary in a
// predefined format whose name is misspelt, so that every value passes, rules that answer a code of
// their own or report an error and answer 0, and the example's rules without the formal check.

#include <cstdint>
#include <stdexcept>
#include <string>

#include <boost/make_shared.hpp>

#include "tests/examples/AnderesFormat.h"

namespace {

using namespace zelk;

template <typename Wurf>
class Werfer final : public service::ValidierungsService {
public:
    service::zelk_check_result_t validiereSteuerfall(
        data::ZElKSteuerFallBase&, Unterfallart const&, Veranlagungszeitraum const&, PruefErgebnis&,
        service::ZElKMasterDatenService*, service::ZElKMasterValidierungsService*) override {
        throw Wurf::wurf();
    }
};

/// Reads nothing, but throws.
class WerfenderLeser final : public service::DatensatzReaderService {
public:
    bool setFeature(FeatureID const&, std::string const&) override { return false; }
    bool getFeature(FeatureID const&, std::string&) const override { return false; }
    std::int32_t setInput(char const*, std::uint32_t) override { return ZELK_OK; }
    [[nodiscard]] bool hasNextDatensatz() const override { return true; }
    std::int32_t readDatensatz(data::ZElKSteuerFallBase&, PruefErgebnis&) override {
        throw std::runtime_error("Leser kaputt");
    }
};

/// Answers a code, after reporting an error or none.
template <service::zelk_check_result_t Code, bool Fehler>
class Antwort final : public service::ValidierungsService {
public:
    service::zelk_check_result_t validiereSteuerfall(
        data::ZElKSteuerFallBase&, Unterfallart const&, Veranlagungszeitraum const&,
        PruefErgebnis& ergebnis, service::ZElKMasterDatenService*,
        service::ZElKMasterValidierungsService*) override {
        if (Fehler) ergebnis.addFehler(RegelId("Antwort"), PruefErgebnisId(99999), "Falsch.");
        return Code;
    }
};

struct Standard {
    static std::logic_error wurf() { return std::logic_error("Regel 7 kennt Feld 9900202 nicht"); }
};

struct Zahl {
    static int wurf() { return 42; }
};

}  // namespace

ZELK_PLUGIN("fehlerhaft", plugin) {
    Unterfallart const wirft(45), wirftZahl(46), falschesFormat(47), leserWirft(48);
    for (auto const& ufa : {wirft, wirftZahl}) {
        plugin.biete(ufa, 2020, imkerei::neueFeldInfo);
        plugin.biete(ufa, 2020, imkerei::neuerLeser);
    }
    plugin.biete(wirft, 2020, [] { return std::make_unique<Werfer<Standard>>(); });
    plugin.biete(wirftZahl, 2020, [] { return std::make_unique<Werfer<Zahl>>(); });

    plugin.biete(leserWirft, 2020, imkerei::neueFeldInfo);
    plugin.biete(leserWirft, 2020, [] { return std::make_unique<WerfenderLeser>(); });
    plugin.biete(leserWirft, 2020, imkerei::neueRegeln);

    plugin.biete(falschesFormat, 2020, [] {
        return std::make_unique<test::AnderesFormat>(
            imkerei::kStandort,
            boost::make_shared<zelkbasis::FeldFormatVordefiniert>(40, "EMail", 'C'));
    });
    plugin.biete(falschesFormat, 2020, imkerei::neuerLeser);
    plugin.biete(falschesFormat, 2020, imkerei::neueRegeln)
        .vorbedingung(Bedingung::formalePruefung());

    Unterfallart const eigenerCode(49), fehlerUndNull(50), ohneFormalePruefung(51);
    for (auto const& ufa : {eigenerCode, fehlerUndNull, ohneFormalePruefung}) {
        plugin.biete(ufa, 2020, imkerei::neueFeldInfo);
        plugin.biete(ufa, 2020, imkerei::neuerLeser);
    }
    plugin
        .biete(eigenerCode, 2020,
               [] { return std::make_unique<Antwort<service::zelk_check_result_t{2}, false>>(); })
        .vorbedingung(Bedingung::formalePruefung());
    plugin
        .biete(fehlerUndNull, 2020,
               [] { return std::make_unique<Antwort<service::ZELK_CHECK_OK, true>>(); })
        .vorbedingung(Bedingung::formalePruefung());
    plugin.biete(ohneFormalePruefung, 2020, imkerei::neueRegeln);
}
