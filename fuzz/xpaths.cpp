// Input: an expression, a running form number, a line, then pairs of a template and a field name.

#include <algorithm>
#include <limits>

#include <zelk/common/XPathMapper.h>

#include "fuzz/Fuzz.h"

namespace zelk::fuzz {
namespace {

using common::XPathMapper;

auto unlessMalformed(auto const& call) {
    return attempt<InvalidXPathSyntaxException>(call);
}

std::optional<FeldSchluessel> keyOf(XPathMapper const& mapper, std::string const& xpath) {
    FeldSchluessel key;
    // Comparing with true sends both a thrown syntax error and a plain "not found" to the check
    // below, where the key must still be as it was constructed.
    if (unlessMalformed([&] { return mapper.getFeldSchluessel(xpath, key); }) == true) return key;
    require(key == FeldSchluessel(), "a failure leaves the key alone");
    return std::nullopt;
}

void checkRoundTrip(XPathMapper const& mapper, FeldSchluessel key) {
    auto const xpath = unlessMalformed([&] { return mapper.getXPath(key); });
    // A "*" stays in the expression, where it is no index.
    if (!xpath || xpath->find('*') != std::string::npos) return;

    // The expression was made from the key as given, but an index of 0 reads back as 1. The key 0,
    // 7 is therefore expected as 1, 7.
    key.LfNrVordruck = std::max(key.LfNrVordruck, 1U);
    key.ZeilenIndex = std::max(key.ZeilenIndex, 1U);
    // Indexes are unsigned, yet reading back is expected only up to 2147483647. For 3000000000 the
    // right answer is no key, not a wrapped one.
    bool const fits =
        std::max(key.LfNrVordruck, key.ZeilenIndex) <= std::numeric_limits<std::int32_t>::max();
    require(keyOf(mapper, *xpath) == (fits ? std::optional(key) : std::nullopt),
            "the expression of a key maps back to it, and never to another");
}

}  // namespace

void run(Input input) {
    auto const xpath = input.text();
    auto const lfNr = static_cast<std::uint32_t>(input.number());
    auto const zeile = static_cast<std::uint32_t>(input.number());

    XPathMapper mapper;
    while (!input.empty()) {
        auto const xpathTemplate = input.text();
        FeldSchluessel const key(0, input.text(), 1, 1);
        // An earlier pair may have mapped the same field already, so the state to preserve is
        // noted rather than taken to be empty.
        auto const before = mapper.getXPath(key);
        // The comma gives the call a value to return, and the condition then tests only whether
        // there is one, that is, whether the template was accepted.
        if (unlessMalformed(
                [&] { return mapper.addMapping(xpathTemplate, key.Feldkennung), true; })) {
            checkRoundTrip(mapper, {0, key.Feldkennung, lfNr, zeile});
        } else {
            require(mapper.getXPath(key) == before, "a refused mapping changes nothing");
        }
    }

    if (auto const key = keyOf(mapper, xpath)) {
        // The two are compared by their keys in the mapper, since their texts need not be equal.
        require(mapper.makeKey(mapper.getXPath(*key)) == mapper.makeKey(xpath),
                "an expression maps to a field with the same steps");
    }
    // Numbers above 2147483647 turn negative, 4294967295 into -1, so negative steps are tried too.
    // The result is dropped; the call merely has to end normally or with the syntax exception.
    auto const step = static_cast<std::int32_t>(zeile);
    unlessMalformed([&] { return mapper.extractRepetition(xpath, step); });
}

}  // namespace zelk::fuzz
