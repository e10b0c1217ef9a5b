/*
 * Stands in for the check result that rules write to, so that a test can read each error as plain
 * data. The list and text-only forms of addFehler end in the one for a single field, which appends
 * a record in order of arrival, duplicates included, along with the case set at that moment. Hints
 * and queries throw std::logic_error instead of giving an answer a test might rely on.
 */
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <zelk/PruefErgebnis.h>

namespace zelk::test {

using Codes = std::vector<std::int32_t>;

/// A check result that notes every error as it comes, where the real one sorts and merges them.
class Mitschrift final : public PruefErgebnis {
    using Regel = RegelId const&;
    using Meldung = PruefErgebnisId const&;
    using Text = std::string const&;
    using Nr = std::uint32_t;

public:
    struct Fehler {
        std::string regel;
        std::int32_t code;
        std::string ort;
        std::string text;
        // Borrowed pointer, null if no case was set when the error came. It must not be read
        // through once that case is gone.
        data::ZElKSteuerFallBase const* fall;
    };

    [[nodiscard]] Codes codes() const {
        Codes codes;
        for (auto const& einer : fehler) codes.push_back(einer.code);
        return codes;
    }

    bool addFehler(Regel regel, Meldung meldung, FeldSchluesselListe const& keys, Nr usb, Nr lfNr,
                   Nr zeile, Text text) override {
        // Only the field name of a key is used; a position written in the key gives way to the
        // arguments. An empty list notes nothing and still returns true.
        for (auto const& key : keys)
            addFehler(regel, meldung, usb, key.Feldkennung, lfNr, zeile, text);
        return true;
    }
    bool addFehler(Regel regel, Meldung meldung, Nr usb, Text feldkennung, Nr lfNr, Nr zeile,
                   Text text) override {
        auto const ort = FeldSchluessel(usb, feldkennung, lfNr, zeile).toString();
        fehler.push_back({regel.text, meldung.code, ort, text, fall});
        return true;
    }
    bool addFehler(Regel regel, Meldung meldung, Text text) override {
        return addFehler(regel, meldung, 0, "", 0, 0, text);
    }
    void setSteuerfall(data::ZElKSteuerFallBase const* steuerfall) override { fall = steuerfall; }
    void resetSteuerfall() override { fall = nullptr; }

    std::vector<Fehler> fehler;
    data::ZElKSteuerFallBase const* fall = nullptr;

private:
    bool addHinweis(Regel, Meldung, FeldSchluesselListe const&, Nr, Nr, Nr, Text) override {
        unerwartet();
    }
    bool addHinweis(Regel, Meldung, Nr, Text, Nr, Nr, Text) override { unerwartet(); }
    bool addHinweis(Regel, Meldung, Text) override { unerwartet(); }
    bool hatFehler(Regel, Meldung) const override { unerwartet(); }
    bool hatFehler(Meldung) const override { unerwartet(); }
    bool hatHinweis(Regel, Meldung) const override { unerwartet(); }
    bool hatHinweis(Meldung) const override { unerwartet(); }
    std::string getText() const override { unerwartet(); }

    // Being [[noreturn]] is what lets the overrides above end without a return statement although
    // they have a return type.
    [[noreturn]] static void unerwartet() { throw std::logic_error("the checks only add errors"); }
};

}  // namespace zelk::test
