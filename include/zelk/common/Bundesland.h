#pragma once

#include <cstdint>
#include <list>
#include <string>

#include <zelk/basis/export.h>
#include <zelk/common/Finanzamt.h>

namespace zelk::common {

/// A German federal state, or the federal tax office. The numbers of a state's tax offices begin
/// with its Landesnummer; Bayern has two of these and Nordrhein-Westfalen six.
class ZELKBASIS_EXPORT Bundesland {
public:
    enum BundeslandId : std::int32_t {
        Bundesamt = 0,
        BadenWuerttemberg = 1,
        Bayern = 2,
        Berlin = 3,
        Brandenburg = 4,
        Bremen = 5,
        Hamburg = 6,
        Hessen = 7,
        MecklenburgVorpommern = 8,
        Niedersachsen = 9,
        NordrheinWestfalen = 10,
        RheinlandPfalz = 11,
        Saarland = 12,
        Sachsen = 13,
        SachsenAnhalt = 14,
        SchleswigHolstein = 15,
        Thueringen = 16,
    };

    /// Any other number is kept as the id of a state with empty names.
    explicit Bundesland(BundeslandId id) : id_(id) {}
    Bundesland(Bundesland const&) = default;
    Bundesland& operator=(Bundesland const&) = default;
    virtual ~Bundesland();

    [[nodiscard]] static Bundesland getById(BundeslandId id) { return Bundesland(id); }
    /// @return the federal tax office for an unknown number.
    [[nodiscard]] static Bundesland getByLandesNr(std::int32_t landesnummer);
    /// @return the empty text for an unknown number.
    [[nodiscard]] static std::string getBundeslandKurznameByLandesnummer(std::int32_t landesnummer);
    /// Letter case counts, and Niedersachsen is "ND".
    [[nodiscard]] static bool existsBundeslandKurzname(std::string const& kurzName);

    [[nodiscard]] BundeslandId getId() const { return id_; }
    [[nodiscard]] std::string getName() const;
    [[nodiscard]] std::string getKurzName() const;

    [[nodiscard]] bool equals(Bundesland const& other) const { return id_ == other.id_; }
    [[nodiscard]] bool equals(BundeslandId id) const { return id_ == id; }

    /// These lists are always empty; it is the tax-office service that knows the offices.
    [[nodiscard]] std::list<Finanzamt> getFinanzaemter() const { return {}; }
    [[nodiscard]] std::list<Finanzamt> getFinanzaemter(std::int32_t) const { return {}; }
    [[nodiscard]] std::list<Finanzamt> getTestFinanzaemter() const { return {}; }
    [[nodiscard]] std::list<Finanzamt> getTestFinanzaemter(std::int32_t) const { return {}; }

private:
    BundeslandId id_;
};

}  // namespace zelk::common
