#include <algorithm>
#include <typeinfo>
#include <utility>

#include <zelk/SteuerFallFeldWerte.h>
#include <zelk/SteuerFallFeldWerteMem.h>
#include <zelk/data/ZelkAnmeldeSteuerfallImpl.h>
#include <zelk/data/ZelkErklSteuerfallMem.h>
#include <zelk/util/Text.h>

#include "casedata/Index.h"

using zelk::zelkutil::orEmpty;

namespace {

/// The next value that the object's own reads find, asked at each position up to the highest
/// numbers that it gives.
std::optional<FeldPosition> naechsteGelesene(SteuerFallFeldWerte const& werte,
                                             std::string const& feldkennung,
                                             FeldPosition const& nach) {
    // Wide enough to count past the highest number that a host may give.
    using Zaehler = std::uint64_t;
    auto const nummer = [](Zaehler zaehler) { return static_cast<std::uint32_t>(zaehler); };
    bool gefunden = false;
    for (Zaehler usb = nach.usb, bisUsb = werte.getMaxUSB(feldkennung); usb <= bisUsb; ++usb) {
        FeldPosition ort{nummer(usb), 0, 0};
        bool const inNach = ort.usb == nach.usb;
        Zaehler const ersteLfNr = inNach ? std::max(nach.lfNrVordruck, 1U) : 1;
        for (Zaehler lfNr = ersteLfNr, bisLfNr = werte.getMaxLfNrVordruck(ort.usb, feldkennung);
             lfNr <= bisLfNr; ++lfNr) {
            ort.lfNrVordruck = nummer(lfNr);
            Zaehler const ersteZeile =
                inNach && ort.lfNrVordruck == nach.lfNrVordruck ? Zaehler{nach.zeilenIndex} + 1 : 1;
            for (Zaehler zeile = ersteZeile,
                         bisZeile = werte.getMaxZeilenIndex(ort.usb, feldkennung, ort.lfNrVordruck);
                 zeile <= bisZeile; ++zeile) {
                ort.zeilenIndex = nummer(zeile);
                static_cast<void>(werte.getWert(gefunden, ort.usb, feldkennung, ort.lfNrVordruck,
                                                ort.zeilenIndex));
                if (gefunden) return ort;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

namespace zelk::data {

bool istEigenerStore(SteuerFallFeldWerte const& werte) {
    return typeid(werte) == typeid(SteuerFallFeldWerteMem);
}

bool istEigenerFall(SteuerFallFeldWerte const& werte) {
    auto const& klasse = typeid(werte);
    return klasse == typeid(erkl::impl::ZelkErklSteuerfallMem) ||
           klasse == typeid(anmst::impl::ZelkAnmeldeSteuerfallImpl);
}

}  // namespace zelk::data

SteuerFallFeldWerte::FeldWertListener::~FeldWertListener() = default;

SteuerFallFeldWerte::SteuerFallFeldWerte(SteuerFallId id) : steuerFallId_(std::move(id)) {}

SteuerFallFeldWerte& SteuerFallFeldWerte::operator=(SteuerFallFeldWerte const&) {
    return *this;
}

SteuerFallFeldWerte::~SteuerFallFeldWerte() = default;

bool SteuerFallFeldWerte::changeSteuerFallId(SteuerFallId const& id) {
    steuerFallId_ = id;
    return true;
}

std::string const& SteuerFallFeldWerte::getWert(bool& gefunden, std::string const& feldkennung,
                                                std::uint32_t lfNrVordruck,
                                                std::uint32_t zeilenIndex) const {
    return getWert(gefunden, 0, feldkennung, lfNrVordruck, zeilenIndex);
}

ZelkNumber const& SteuerFallFeldWerte::getNumber(bool& gefunden, std::string const& feldkennung,
                                                 std::uint32_t lfNrVordruck,
                                                 std::uint32_t zeilenIndex) const {
    return getNumber(gefunden, 0, feldkennung, lfNrVordruck, zeilenIndex);
}

bool SteuerFallFeldWerte::existiertFeld(std::string const& feldkennung, std::uint32_t lfNrVordruck,
                                        std::uint32_t zeilenIndex) const {
    return existiertFeld(0, feldkennung, lfNrVordruck, zeilenIndex);
}

bool SteuerFallFeldWerte::existiertFeld(FeldSchluessel const& key) const {
    return existiertFeld(key.Feldkennung, std::max(key.LfNrVordruck, 1U),
                         std::max(key.ZeilenIndex, 1U));
}

bool SteuerFallFeldWerte::existiertFeld(char const* feldkennung, std::uint32_t lfNrVordruck,
                                        std::uint32_t zeilenIndex) const {
    return existiertFeld(std::string(orEmpty(feldkennung)), lfNrVordruck, zeilenIndex);
}

bool SteuerFallFeldWerte::existiertFeld(std::uint32_t usb, char const* feldkennung,
                                        std::uint32_t lfNrVordruck,
                                        std::uint32_t zeilenIndex) const {
    return existiertFeld(usb, std::string(orEmpty(feldkennung)), lfNrVordruck, zeilenIndex);
}

bool SteuerFallFeldWerte::existiertVordruck(VordruckId const& vordruck,
                                            std::uint32_t lfNrVordruck) const {
    return existiertVordruck(0, vordruck, lfNrVordruck);
}

std::uint32_t SteuerFallFeldWerte::getMaxLfNrVordruck(std::string const& feldkennung) const {
    return getMaxLfNrVordruck(0, feldkennung);
}

std::uint32_t SteuerFallFeldWerte::getMaxZeilenIndex(std::string const& feldkennung,
                                                     std::uint32_t lfNrVordruck) const {
    return getMaxZeilenIndex(0, feldkennung, lfNrVordruck);
}

std::string SteuerFallFeldWerte::toString() {
    return "SteuerFallFeldWerte";
}

// Not virtual, so that the table of this class holds just what hosts built elsewhere count on.
// The library's own stores and cases answer from their index.
std::optional<FeldPosition> SteuerFallFeldWerte::getNaechstePosition(
    std::string const& feldkennung, FeldPosition const& nach) const {
    if (zelk::data::istEigenerStore(*this)) {
        return static_cast<SteuerFallFeldWerteMem const&>(*this).getNaechstePosition(feldkennung,
                                                                                     nach);
    }
    if (zelk::data::istEigenerFall(*this)) {
        return static_cast<zelk::data::ZElKSteuerFallBase const&>(*this).getNaechstePosition(
            feldkennung, nach);
    }
    return naechsteGelesene(*this, feldkennung, nach);
}

bool MerkeFeldSchluesselListener::feldWertGeaendert(FeldSchluessel const& key, std::string const&,
                                                    std::string const&) {
    if (std::ranges::find(keys_, key) == keys_.end()) keys_.push_back(key);
    return true;
}

std::string MerkeFeldSchluesselListener::toString() const {
    std::string text;
    char const* trenner = "";
    for (auto const& key : keys_) text.append(std::exchange(trenner, ";")).append(key.toString());
    return text;
}
