#pragma once

#include <cstdint>
#include <map>
#include <utility>

namespace zelk::data {

/// One level of a field's values: its sub-areas, the form instances of a sub-area, or the lines of
/// a form instance. It holds only the numbers under which a value lies, so no level within another
/// is ever empty. What it holds keeps its address.
template <typename Inhalt>
class Ebene {
public:
    [[nodiscard]] auto begin() const { return inhalte_.begin(); }
    [[nodiscard]] auto end() const { return inhalte_.end(); }
    /// The first element whose number is at least this one.
    [[nodiscard]] auto ab(std::uint32_t nummer) const { return inhalte_.lower_bound(nummer); }

    [[nodiscard]] std::uint32_t anzahl() const {
        return static_cast<std::uint32_t>(inhalte_.size());
    }
    [[nodiscard]] std::uint32_t niedrigste() const {
        return inhalte_.empty() ? 0 : inhalte_.begin()->first;
    }
    [[nodiscard]] std::uint32_t hoechste() const {
        return inhalte_.empty() ? 0 : inhalte_.rbegin()->first;
    }

    [[nodiscard]] Inhalt const* finde(std::uint32_t nummer) const {
        auto const element = inhalte_.find(nummer);
        return element != inhalte_.end() ? &element->second : nullptr;
    }

    /// Adds a value at a free position, given as one number for each level from this one down.
    /// A new level is filled before it is linked in, so a failure leaves no empty one behind.
    template <typename Wert, typename... Tiefer>
    void fuegeEin(Wert wert, std::uint32_t nummer, Tiefer... tiefer) {
        if constexpr (sizeof...(tiefer) == 0) {
            inhalte_.emplace(nummer, std::move(wert));
        } else if (auto const element = inhalte_.find(nummer); element != inhalte_.end()) {
            element->second.fuegeEin(std::move(wert), tiefer...);
        } else {
            Inhalt neu;
            neu.fuegeEin(std::move(wert), tiefer...);
            inhalte_.emplace(nummer, std::move(neu));
        }
    }

private:
    std::map<std::uint32_t, Inhalt> inhalte_;
};

}  // namespace zelk::data
