#include <algorithm>
#include <array>
#include <string_view>

#include <zelk/common/Bundesland.h>

namespace zelk::common {
namespace {

struct Zeile {
    Bundesland::BundeslandId id;
    std::int32_t ersteLandesnummer;
    std::int32_t letzteLandesnummer;
    std::string_view name;
    std::string_view kurzName;
};

constexpr auto kBundeslandTabelle = std::to_array<Zeile>({
    {Bundesland::BadenWuerttemberg, 28, 28, "Baden-Wuertemberg", "BW"},
    {Bundesland::Bayern, 91, 92, "Bayern", "BY"},
    {Bundesland::Berlin, 11, 11, "Berlin", "BE"},
    {Bundesland::Brandenburg, 30, 30, "Brandenburg", "BB"},
    {Bundesland::Bremen, 24, 24, "Bremen", "HB"},
    {Bundesland::Hamburg, 22, 22, "Hamburg", "HH"},
    {Bundesland::Hessen, 26, 26, "Hessen", "HE"},
    {Bundesland::MecklenburgVorpommern, 40, 40, "Mecklenburg-Vorpommern", "MV"},
    {Bundesland::Niedersachsen, 23, 23, "Niedersachsen", "ND"},
    {Bundesland::NordrheinWestfalen, 51, 56, "Nordrhein-Westfalen", "NW"},
    {Bundesland::RheinlandPfalz, 27, 27, "Rheinland-Pfalz", "RP"},
    {Bundesland::Saarland, 10, 10, "Saarland", "SL"},
    {Bundesland::Sachsen, 32, 32, "Sachsen", "SN"},
    {Bundesland::SachsenAnhalt, 31, 31, "Sachsen-Anhalt", "ST"},
    {Bundesland::SchleswigHolstein, 21, 21, "Schleswig-Holstein", "SH"},
    {Bundesland::Thueringen, 41, 41, "Thueringen", "TH"},
    {Bundesland::Bundesamt, 5, 5, "Bundesamt fuer Finanzen", "BFF"},
});

constexpr Zeile kKeinLand{Bundesland::Bundesamt, 0, 0, "", ""};

Zeile const& zeileMit(auto passt) {
    auto const* const zeile = std::ranges::find_if(kBundeslandTabelle, passt);
    return zeile != kBundeslandTabelle.end() ? *zeile : kKeinLand;
}

Zeile const& zeileZuId(Bundesland::BundeslandId id) {
    return zeileMit([id](Zeile const& zeile) { return zeile.id == id; });
}

Zeile const& zeileZuLandesnummer(std::int32_t nummer) {
    return zeileMit([nummer](Zeile const& zeile) {
        return zeile.ersteLandesnummer <= nummer && nummer <= zeile.letzteLandesnummer;
    });
}

}  // namespace

Bundesland::~Bundesland() = default;

Bundesland Bundesland::getByLandesNr(std::int32_t landesnummer) {
    return Bundesland(zeileZuLandesnummer(landesnummer).id);
}

std::string Bundesland::getBundeslandKurznameByLandesnummer(std::int32_t landesnummer) {
    return std::string(zeileZuLandesnummer(landesnummer).kurzName);
}

bool Bundesland::existsBundeslandKurzname(std::string const& kurzName) {
    return std::ranges::count(kBundeslandTabelle, kurzName, &Zeile::kurzName) != 0;
}

std::string Bundesland::getName() const {
    return std::string(zeileZuId(id_).name);
}

std::string Bundesland::getKurzName() const {
    return std::string(zeileZuId(id_).kurzName);
}

}  // namespace zelk::common
