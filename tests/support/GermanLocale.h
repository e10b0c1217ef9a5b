#pragma once

#include <algorithm>
#include <array>
#include <locale>
#include <string_view>

#include <zelk/util/Latin9.h>

namespace zelk::test {

/// The character classes of "C", but with the German letters of ISO-8859-15 among the letters.
class DeutscheBuchstaben final : public std::ctype<char> {
public:
    DeutscheBuchstaben() : std::ctype<char>(tabelle().data()) {}

private:
    using Tabelle = std::array<mask, table_size>;

    static Tabelle const& tabelle() {
        static Tabelle const klassen = mitUmlauten();
        return klassen;
    }

    static Tabelle mitUmlauten() {
        static constexpr std::string_view kUmlaute = "äöüÄÖÜß"_latin9;
        Tabelle klassen{};
        std::copy_n(classic_table(), table_size, klassen.begin());
        for (auto const buchstabe : kUmlaute) {
            klassen[static_cast<unsigned char>(buchstabe)] = alpha | print | graph;
        }
        return klassen;
    }
};

/// A German locale, which a machine need not have installed.
[[nodiscard]] inline std::locale germanLocale() {
    return {std::locale::classic(), new DeutscheBuchstaben};
}

}  // namespace zelk::test
