#include <algorithm>
#include <utility>

#include <zelk/SteuerFallFeldWerte.h>
#include <zelk/SteuerFallFeldWerteMem.h>
#include <zelk/data/ZElKSteuerFallBase.h>
#include <zelk/util/Text.h>

using zelk::zelkutil::orEmpty;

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
// The library's own stores answer from their index.
std::optional<FeldPosition> SteuerFallFeldWerte::getNaechstePosition(
    std::string const& feldkennung, FeldPosition const& nach) const {
    if (auto const* store = dynamic_cast<SteuerFallFeldWerteMem const*>(this)) {
        return store->getNaechstePosition(feldkennung, nach);
    }
    if (auto const* fall = dynamic_cast<zelk::data::ZElKSteuerFallBase const*>(this)) {
        return fall->getNaechstePosition(feldkennung, nach);
    }
    std::optional<FeldPosition> naechste;
    for (auto* wert = getFeldWerteIterator(); wert->istGueltig(); wert->next()) {
        if (wert->getFeldName() != feldkennung) continue;
        FeldPosition const position{wert->getUSB(), wert->getLfNrVordruck(),
                                    wert->getZeilenIndex()};
        if (position > nach && (!naechste || position < *naechste)) naechste = position;
    }
    return naechste;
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
