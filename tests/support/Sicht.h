#pragma once

#include <cstdint>
#include <vector>

#include <zelk/data/SteuerfallListe.h>

namespace zelk::test {

/// A list of the host's, which keeps its cases elsewhere: it shows those of another list and
/// owns none of them.
struct Sicht final : data::SteuerfallListe {
    explicit Sicht(data::SteuerfallListe const& liste) : faelle(liste.begin(), liste.end()) {}

    [[nodiscard]] const_iterator begin() const override { return faelle.begin(); }
    [[nodiscard]] const_iterator end() const override { return faelle.end(); }
    [[nodiscard]] iterator begin() override { return faelle.begin(); }
    [[nodiscard]] iterator end() override { return faelle.end(); }
    [[nodiscard]] std::uint32_t size() const override {
        return static_cast<std::uint32_t>(faelle.size());
    }

    std::vector<data::ZElKSteuerFallBase*> faelle;
};

}  // namespace zelk::test
