#pragma once

#include <algorithm>
#include <array>
#include <locale>
#include <string_view>
#include <utility>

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

/// The letters of ISO-8859-15 with their case, as a host's de_DE@euro has them: À to Þ and à to þ
/// but × and ÷, Š, Ž, Œ, Ÿ and their small letters, and ß.
class Latin9Buchstaben final : public std::ctype<char> {
public:
    Latin9Buchstaben() : std::ctype<char>(tabelle().data()) {}

protected:
    char do_tolower(char c) const override { return klein()[static_cast<unsigned char>(c)]; }
    char do_toupper(char c) const override { return gross()[static_cast<unsigned char>(c)]; }

    char const* do_tolower(char* begin, char const* end) const override {
        for (; begin != end; ++begin) *begin = do_tolower(*begin);
        return end;
    }

    char const* do_toupper(char* begin, char const* end) const override {
        for (; begin != end; ++begin) *begin = do_toupper(*begin);
        return end;
    }

private:
    using Tabelle = std::array<mask, table_size>;
    using Abbildung = std::array<char, table_size>;

    /// Each capital with its small letter.
    static std::array<std::pair<unsigned char, unsigned char>, 34> const& paare() {
        static auto const alle = [] {
            std::array<std::pair<unsigned char, unsigned char>, 34> paare{};
            std::size_t anzahl = 0;
            for (unsigned gross = 0xc0; gross <= 0xde; ++gross) {
                if (gross == 0xd7) continue;
                paare[anzahl++] = {static_cast<unsigned char>(gross),
                                   static_cast<unsigned char>(gross + 0x20)};
            }
            paare[anzahl++] = {0xa6, 0xa8};
            paare[anzahl++] = {0xb4, 0xb8};
            paare[anzahl++] = {0xbc, 0xbd};
            paare[anzahl++] = {0xbe, 0xff};
            return paare;
        }();
        return alle;
    }

    static Tabelle const& tabelle() {
        static Tabelle const klassen = [] {
            Tabelle klassen{};
            std::copy_n(classic_table(), table_size, klassen.begin());
            for (auto const& [gross, klein] : paare()) {
                klassen[gross] = alpha | upper | print | graph;
                klassen[klein] = alpha | lower | print | graph;
            }
            klassen[0xdf] = alpha | lower | print | graph;
            return klassen;
        }();
        return klassen;
    }

    static Abbildung identisch() {
        Abbildung abbildung{};
        for (std::size_t c = 0; c < table_size; ++c) {
            abbildung[c] = static_cast<char>(c);
        }
        return abbildung;
    }

    static Abbildung const& klein() {
        static Abbildung const abbildung = [] {
            auto klein = identisch();
            for (unsigned c = 'A'; c <= 'Z'; ++c) klein[c] = static_cast<char>(c + 0x20);
            for (auto const& [gross, kleiner] : paare()) klein[gross] = static_cast<char>(kleiner);
            return klein;
        }();
        return abbildung;
    }

    static Abbildung const& gross() {
        static Abbildung const abbildung = [] {
            auto gross = identisch();
            for (unsigned c = 'a'; c <= 'z'; ++c) gross[c] = static_cast<char>(c - 0x20);
            for (auto const& [groesser, klein] : paare())
                gross[klein] = static_cast<char>(groesser);
            return gross;
        }();
        return abbildung;
    }
};

/// A German locale of ISO-8859-15 with the case of its letters, which a machine need not have
/// installed.
[[nodiscard]] inline std::locale latin9Locale() {
    return {std::locale::classic(), new Latin9Buchstaben};
}

/// Sets the global locale for its lifetime.
class GlobalLocale {
public:
    explicit GlobalLocale(std::locale const& locale) : before_(std::locale::global(locale)) {}
    GlobalLocale(GlobalLocale const&) = delete;
    GlobalLocale& operator=(GlobalLocale const&) = delete;
    ~GlobalLocale() { std::locale::global(before_); }

private:
    std::locale before_;
};

/// A German locale, which a machine need not have installed.
[[nodiscard]] inline std::locale germanLocale() {
    return {std::locale::classic(), new DeutscheBuchstaben};
}

}  // namespace zelk::test
