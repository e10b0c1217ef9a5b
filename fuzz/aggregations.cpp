// Input: a list of keys, a sub-area, a running form number, a line, a last line, then pairs of a
// list of keys and the amount to put there.

#include <algorithm>
#include <map>
#include <numeric>
#include <tuple>
#include <utility>
#include <vector>

#include <zelk/aggregation.h>

#include "fuzz/Fuzz.h"
#include "fuzz/felder.h"
#include "tests/support/CaseBuilder.h"

namespace zelk::fuzz {
namespace {

using Betraege = std::map<std::pair<std::string, FeldPosition>, std::int64_t>;

constexpr char const* kMitUsb = "geld001";
constexpr char const* kOhneUsb = "geld002";

test::FakePlugin const& installedPlugin() {
    static test::FakePlugin const plugin = [] {
        test::FakePlugin plugin;
        bieteFelder(plugin, felder());
        plugin.installiere();
        return plugin;
    }();
    return plugin;
}

Betraege fill(SteuerFallFeldWerte& werte, Input& input) {
    Betraege betraege;
    while (!input.empty()) {
        FeldSchluesselListe const keys(input.text());
        auto const betrag = input.number();
        for (auto key : keys) {
            if (key.Feldkennung != kMitUsb) key.Feldkennung = kOhneUsb;
            if (werte.put(key, ZelkNumber(betrag, 1), true)) {
                betraege[{key.Feldkennung, positionOf(key)}] = betrag;
            }
        }
    }
    return betraege;
}

/// The amounts that the keys select, found by looking at each.
std::vector<std::int64_t> select(Betraege const& betraege, FeldSchluesselListe const& keys,
                                 FeldPosition const& argumente) {
    auto const fits = [](std::uint32_t nummer, std::uint32_t ofKey, std::uint32_t argument) {
        auto const wanted = ofKey != 0 ? ofKey : argument;
        return wanted == kAlle || wanted == nummer;
    };
    std::vector<std::int64_t> selected;
    for (auto const& key : keys) {
        for (auto const& [feld, betrag] : betraege) {
            auto const& [name, ort] = feld;
            if (name == key.Feldkennung && fits(ort.usb, positionOf(key).usb, argumente.usb) &&
                fits(ort.lfNrVordruck, key.LfNrVordruck, argumente.lfNrVordruck) &&
                fits(ort.zeilenIndex, key.ZeilenIndex, argumente.zeilenIndex)) {
                selected.push_back(betrag);
            }
        }
    }
    return selected;
}

void checkAmounts(SteuerFallFeldWerte const& werte, Betraege const& betraege,
                  FeldSchluesselListe const& keys, FeldPosition const& argumente) {
    auto const& [usb, lfNr, zeile] = argumente;
    auto const selected = select(betraege, keys, argumente);
    require(
        summe(werte, keys, USB(usb), lfNr, zeile) == std::reduce(selected.begin(), selected.end()),
        "a sum holds each selected amount once");
    if (selected.empty()) return;
    auto const [least, greatest] = std::ranges::minmax(selected);
    require(minimum(werte, keys, USB(usb), lfNr, zeile) == least &&
                maximum(werte, keys, USB(usb), lfNr, zeile) == greatest,
            "the extremes are those of the selected amounts");
    // To a count, unlike a sum, 0 stands for any.
    require(usb == 0 || lfNr == 0 || zeile == 0 ||
                getAnzahl(werte, keys, USB(usb), lfNr, zeile) == selected.size(),
            "each selected amount counts once");
}

/// Of these only an answer is required, in good time whatever the numbers are.
void askTheRest(SteuerFallFeldWerte const& werte, FeldSchluesselListe const& keys,
                FeldPosition const& argumente, std::uint32_t bisZeile) {
    auto const& [usb, lfNr, zeile] = argumente;
    std::ignore = getMinUSB(werte, keys) + getMaxUSB(werte, keys) + getAnzahlUSB(werte, keys);
    std::ignore = getMaxLfNrVordruck(werte, keys, USB(usb), zeile);
    std::ignore = getMaxIndex(werte, keys, USB(usb), lfNr);
    std::ignore = summe(werte, keys, lfNr, zeile);
    std::ignore = checkFeldAnzahl(werte, keys, USB(usb), lfNr, zeile, kAlleFelder, kOhneGrenze);
    std::ignore = checkFeldAnzahl(werte, keys, lfNr, zeile, kAlleFelder, kOhneGrenze);
    std::ignore = checkSummeNichtAngegeben(werte, kOhneUsb, keys, lfNr, zeile, bisZeile);
    std::ignore = checkSummeNichtKorrektBerechnet(werte, kOhneUsb, keys, lfNr, zeile, bisZeile);
}

}  // namespace

void run(Input input) {
    auto const nummer = [&input] { return static_cast<std::uint32_t>(input.number()); };
    FeldSchluesselListe const keys(input.text());
    FeldPosition const argumente{nummer(), nummer(), nummer()};
    auto const bisZeile = nummer();

    test::CaseBuilder const fall(installedPlugin().ufa, installedPlugin().vz);
    checkAmounts(*fall, fill(*fall, input), keys, argumente);
    askTheRest(*fall, keys, argumente, bisZeile);
}

}  // namespace zelk::fuzz
