#include <algorithm>
#include <iterator>
#include <ostream>
#include <string_view>

#include <zelk/FeldSchluesselListe.h>
#include <zelk/util/Text.h>

namespace {

constexpr std::size_t kMaxNameSize = 99;
constexpr auto kAbsent = std::string_view::npos;

/// A text of blanks alone keeps them.
std::string_view withoutOuterBlanks(std::string_view text) {
    auto const inner = zelk::zelkutil::trimmed(text, " ");
    return inner.empty() ? text : inner;
}

/// Searches from the previous marker on, or from the start when that is absent.
std::size_t findMarker(std::string_view token, char marker, std::size_t previous) {
    return token.find(marker, previous == kAbsent ? 0 : previous);
}

std::uint32_t numberBehind(std::string_view token, std::size_t marker) {
    if (marker == kAbsent) return 0;
    std::uint32_t number = 0;
    for (char const c : token.substr(marker + 1)) {
        if (c == ' ') continue;
        if (!zelk::zelkutil::isDigit(c)) break;
        number = number * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return number;
}

}  // namespace

FeldSchluesselListe::FeldSchluesselListe(FeldSchluessel const& key) : keys_{key} {}

FeldSchluesselListe::FeldSchluesselListe(std::string const& text) {
    parseFeldSchluesselListe(text);
}

FeldSchluesselListe::FeldSchluesselListe(FeldSchluesselListe const& first,
                                         FeldSchluesselListe const& second)
    : keys_(first.keys_) {
    std::ranges::copy_if(second, std::back_inserter(keys_), [&first](FeldSchluessel const& key) {
        return std::ranges::find(first, key) == first.end();
    });
}

FeldSchluesselListe::~FeldSchluesselListe() = default;

int FeldSchluesselListe::parseFeldSchluessel(char const* begin, char const* end) {
    auto const token = withoutOuterBlanks({begin, end});
    auto const usb = token.find('@');
    auto const lfNr = findMarker(token, '/', usb);
    auto const zeile = findMarker(token, '.', lfNr);
    auto const name = withoutOuterBlanks(token.substr(0, std::min({usb, lfNr, zeile})));
    if (!name.empty()) {
        keys_.emplace_back(numberBehind(token, usb), std::string(name.substr(0, kMaxNameSize)),
                           numberBehind(token, lfNr), numberBehind(token, zeile));
    }
    return 0;
}

int FeldSchluesselListe::parseFeldSchluesselListe(char const* text) {
    for (auto rest = zelk::zelkutil::orEmpty(text); !rest.empty();) {
        auto const token = rest.substr(0, rest.find_first_of(",;"));
        parseFeldSchluessel(token.data(), token.data() + token.size());
        rest.remove_prefix(std::min(token.size() + 1, rest.size()));
    }
    return 0;
}

int FeldSchluesselListe::parseFeldSchluesselListe(std::string const& text) {
    return parseFeldSchluesselListe(text.c_str());
}

std::string FeldSchluesselListe::toString() const {
    std::string text;
    std::string_view separator;
    for (FeldSchluessel key : keys_) {
        key.USB = 0;
        text.append(separator).append(key.toString());
        separator = ";";
    }
    return text;
}

std::ostream& operator<<(std::ostream& stream, FeldSchluesselListe const& list) {
    return stream << list.toString();
}
