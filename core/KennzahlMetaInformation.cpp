/*
 * Describes one field and holds its own copy of the field's format. The constructor stores the
 * plain values and leaves the format to setFormat, which can also replace it later.
 */
#include <utility>

#include <zelk/data/KennzahlMetaInformation.h>

namespace zelk::data {

KennzahlMetaInformation::KennzahlMetaInformation(
    Unterfallart ufa, Veranlagungszeitraum vz, std::string feldkennung, std::uint32_t lfdNr,
    std::uint32_t zeile, boost::shared_ptr<zelkbasis::FeldFormat const> const& feldFormat,
    std::uint32_t maxZeilen, std::string vordruck, std::uint32_t laenge)
    : unterfallart(std::move(ufa)),
      veranlagungszeitraum(std::move(vz)),
      feldName(std::move(feldkennung)),
      vordruckName(std::move(vordruck)),
      lfdNrVordruck(lfdNr),
      zeilenindex(zeile),
      maxLaenge(static_cast<std::int32_t>(laenge)),
      maxMZI(maxZeilen) {
    setFormat(feldFormat);
}

KennzahlMetaInformation::~KennzahlMetaInformation() = default;

void KennzahlMetaInformation::setFormat(
    boost::shared_ptr<zelkbasis::FeldFormat const> const& feldFormat) {
    // A null format is allowed and drops the one held so far. Otherwise the object owns a clone,
    // so it does not share the caller's pointer.
    if (feldFormat) {
        format.reset(feldFormat->clone());
    } else {
        format.reset();
    }
}

}  // namespace zelk::data
