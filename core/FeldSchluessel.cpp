#include <utility>

#include <zelk/FeldSchluessel.h>
#include <zelk/common/hash.h>
#include <zelk/util/Text.h>

namespace {

std::uint32_t givenSubArea(FeldSchluessel const& key) {
    return key.USB == zelk::kAlle ? 0 : key.USB;
}

/// What follows the field name in the text form.
std::string numbersText(FeldSchluessel const& key) {
    std::string text;
    auto const append = [&text](char marker, std::uint32_t number) {
        if (number != 0) text.append(1, marker).append(std::to_string(number));
    };
    append('@', givenSubArea(key));
    append('/', key.LfNrVordruck);
    append('.', key.ZeilenIndex);
    return text;
}

}  // namespace

FeldSchluessel::FeldSchluessel(std::uint32_t usb, std::string feldkennung,
                               std::uint32_t lfNrVordruck, std::uint32_t zeilenIndex)
    : USB(usb),
      Feldkennung(std::move(feldkennung)),
      ZeilenIndex(zeilenIndex),
      LfNrVordruck(lfNrVordruck) {}

FeldSchluessel::FeldSchluessel(std::uint32_t usb, char const* feldkennung,
                               std::uint32_t lfNrVordruck, std::uint32_t zeilenIndex)
    : FeldSchluessel(usb, std::string(zelk::zelkutil::orEmpty(feldkennung)), lfNrVordruck,
                     zeilenIndex) {}

FeldSchluessel::~FeldSchluessel() = default;

bool FeldSchluessel::operator==(FeldSchluessel const& other) const {
    return LfNrVordruck == other.LfNrVordruck && ZeilenIndex == other.ZeilenIndex &&
           Feldkennung == other.Feldkennung && givenSubArea(*this) == givenSubArea(other);
}

bool FeldSchluessel::operator!=(FeldSchluessel const& other) const {
    return !(*this == other);
}

std::string FeldSchluessel::toString() const {
    return Feldkennung + numbersText(*this);
}

std::uint32_t FeldSchluessel::operator()(FeldSchluessel const& key) const {
    return zelk::common::hash(numbersText(key), zelk::common::hash(key.Feldkennung));
}
