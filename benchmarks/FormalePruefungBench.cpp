/*
 * Times the formal check of a filled case, per value, against a hash-map lookup and against a
 * smaller case. One static table holds a format and a fitting value for each field name. The
 * plug-in answers from that table and formalCheck fills its case from it, so a stored value suits
 * the format reported for its field. Plug-in, case and result object are set up before the timed
 * loop.
 */
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include <zelk/zelk.h>

#include "benchmarks/Claim.h"
#include "benchmarks/fields.h"

namespace zelk::bench {
namespace {

using namespace zelkbasis;

// Ten lines on each of ten forms give a field 100 places. The case of 100,000 values in 1,000
// fields uses exactly these; a larger one would number its forms beyond kForms.
constexpr std::uint32_t kLines = 10;
constexpr std::uint32_t kForms = 10;

Unterfallart const kUfa(8001);
Veranlagungszeitraum const kVz(2011, "YYYY");

struct Field {
    boost::shared_ptr<FeldFormat const> format;
    std::string value;
};

/// Each of the ten formats has a tenth of the fields.
std::unordered_map<std::string, Field> const& fields() {
    static auto const byName = [] {
        // The formats arrive as temporaries, so each is cloned, and the shared pointer takes
        // ownership of the clone.
        auto const field = [](FeldFormat const& format, std::string const& value) {
            return Field{boost::shared_ptr<FeldFormat const>(format.clone()), value};
        };
        std::vector const kinds{
            field(FeldFormatDatum("TT.MM.JJJJ", 'D'), "24.12.2011"),
            field(FeldFormatDatumBereich("TT.MM-TT.MM", 'B'), "01.03-31.10"),
            field(FeldFormatZahl(9, "", 0, 0, 9, 'Y', 'N', 'N'), "220"),
            field(FeldFormatGeldMitCent(15, "", 2, 2, 12, 'Y', 'N', 'P'), "48213,75"),
            field(FeldFormatGeldOhneCent(12, "", 0, 0, 12, 'Y', 'N', 'N'), "-1200"),
            field(FeldFormatJa("X", 'J'), "X"),
            field(FeldFormatJaNein("1", "2", 'Y'), "2"),
            field(FeldFormatString(40, "[A-Za-z0-9 .-]+", 'C'), "Lange Hauptstr. 12"),
            field(FeldFormatVordefiniert(34, "IBAN", 'C'), "DE54100000000000012345"),
            field(FeldFormatEnumeration({"EV", "RK", "VD"}, 'C'), "RK"),
        };
        std::unordered_map<std::string, Field> all;
        // The size before insertion picks the kind, so names 1, 11 and 21 get the first format.
        // Copying a Field shares its format: a thousand fields use ten format objects.
        for (auto const& name : fieldNames(1)) all.emplace(name, kinds[all.size() % kinds.size()]);
        return all;
    }();
    return byName;
}

/// Answers as a plug-in would: a lookup for each question, and whole records.
class FieldInfo final : public service::FeldInfoDatenService {
    using Ufa = Unterfallart const&;
    using Vz = Veranlagungszeitraum const&;
    using Name = std::string const&;

    bool getKennzahlMetaInformationen(Ufa ufa, Vz vz, FeldSchluessel const& key,
                                      data::KennzahlMetaInformation& meta) const override {
        // Throws for a name outside the table, so the case may hold no other fields.
        auto const& format = fields().at(key.Feldkennung).format;
        meta = {ufa,     vz, key.Feldkennung, key.LfNrVordruck, key.ZeilenIndex, format, kLines,
                "ESt1A", 0};
        return true;
    }
    bool getAuswahllistenInformationen(Ufa, Vz, Name,
                                       std::list<data::AuswahllistenInformation>&) const override {
        return false;
    }
    bool existiertFeldkennung(Ufa, Vz, Name name) const override { return fields().contains(name); }
    std::list<common::Formular> getFormularReihenfolge(Ufa, Vz) const override { return {}; }
    bool getFormularZuFeldkennung(Ufa ufa, Vz vz, Name name,
                                  common::Formular& form) const override {
        // The form is filled in even for an unknown name; the return value alone tells whether the
        // field exists.
        form = {vz, ufa, "ESt1A", 1, kForms, 0};
        return fields().contains(name);
    }
};

// The library may call a benchmark function several times, and three instantiations of formalCheck
// need the plug-in, so registration is guarded to happen once.
void installPlugin() {
    static std::once_flag once;
    std::call_once(once, [] {
        auto plugin = std::make_unique<ZElKPluginV1>("formal check");
        plugin->biete(kUfa, kVz.jahr, [] { return std::make_unique<FieldInfo>(); });
        ZElKPluginManager::getInstanz()->registriere(std::move(plugin));
    });
}

// Values must be a multiple of kFields. With 1,500 the division would store one value for each
// field, 1,000 in all, while the contender's items would still divide the time by 1,500.
template <std::uint32_t Values>
void formalCheck(benchmark::State& state) {
    installPlugin();
    data::erkl::impl::ZelkErklSteuerfallMem fall(SteuerFallId({}, kUfa, kVz));
    for (auto const& [name, field] : fields()) {
        for (std::uint32_t i = 0; i < Values / kFields; ++i) {
            fall.put({0, name, 1 + i / kLines, 1 + i % kLines}, field.value, false);
        }
    }
    std::unique_ptr<PruefErgebnis> const result(PruefErgebnisFactory::createPruefErgebnis(fall));
    service::ZElKUfaVzValidierungsService const validation(kUfa, kVz);
    for ([[maybe_unused]] auto const iteration : state) {
        // A refused case could end early and look fast. The error ends the loop, and BestTimes
        // ignores such a run.
        if (validation.doFormalenCheck(fall, *result) != service::ZELK_CHECK_OK) {
            state.SkipWithError("the case was refused");
        }
    }
}

SpeedClaim const kSpeed({"formal check of a value among 10,000", formalCheck<10'000>, 10'000},
                        kMapLookup, 80);
// Time in proportion to the number of values would give a ratio near 1, quadratic time one near
// 100, so a limit of 2 tells them apart and leaves room for cache effects.
SpeedClaim const kGrowth({"formal check of a value among 100,000", formalCheck<100'000>, 100'000},
                         {"the same among 1,000", formalCheck<1000>, 1000}, 2);

}  // namespace
}  // namespace zelk::bench
