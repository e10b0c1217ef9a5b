// Input: two lists of field keys.

#include <algorithm>

#include <zelk/FeldSchluesselListe.h>

#include "fuzz/Fuzz.h"

namespace zelk::fuzz {
namespace {

constexpr std::size_t kMaxNameSize = 99;

void checkKey(FeldSchluessel const& key) {
    auto const& name = key.Feldkennung;
    require(!name.empty() && name.size() <= kMaxNameSize, "a name has 1 to 99 characters");
    require(name.find_first_of(",;@") == std::string::npos, "a name ends before a separator");
    // The text form does not protect a marker in a name, nor a blank at its end.
    if (name.find_first_of("/.") != std::string::npos || name.ends_with(' ')) return;

    // Reads the key back through a whole list, so a separator left in the printed form would show
    // as a second key.
    FeldSchluesselListe const again(key.toString());
    require(again.size() == 1 && *again.begin() == key, "a printed key parses back");
    // FeldSchluessel is its own hash function: `key(x)` calls it on x. Equal keys with different
    // hashes would be missed in a hashed container.
    require(key(*again.begin()) == key(key), "equal keys have equal hashes");
}

}  // namespace

void run(Input input) {
    FeldSchluesselListe const first(input.text());
    FeldSchluesselListe const second(input.rest());
    std::ranges::for_each(second, checkKey);

    // `second` is added once here and once more below, where the size must not grow.
    FeldSchluesselListe const both(first, second);
    auto const isListed = [&](auto const& key) { return std::ranges::count(both, key) > 0; };
    require(std::ranges::all_of(first, isListed) && std::ranges::all_of(second, isListed),
            "a union holds the keys of both lists");
    require(FeldSchluesselListe(both, second).size() == both.size(), "a union adds a key once");
    // Printing drops the sub-area, so keys that differ only in it may come back as one; hence only
    // USB is compared, not the size.
    for (auto const& key : FeldSchluesselListe(both.toString())) {
        require(key.USB == 0, "a list is printed without its sub-areas");
    }
}

}  // namespace zelk::fuzz
