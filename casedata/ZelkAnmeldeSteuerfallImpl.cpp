#include <array>
#include <memory>
#include <string_view>

#include <zelk/data/ZElKSteuerFallFactory.h>
#include <zelk/data/ZelkAnmeldeSteuerfallImpl.h>

#include "platform/util/Log.h"

namespace zelk::data::anmst::impl {
namespace {

constexpr logger::Log kLog{"zelk.data.anmst.impl.ZelkAnmeldeSteuerfallImpl"};
constexpr std::string_view kKonstruktor = "ZelkAnmeldeSteuerfallImpl";
constexpr std::string_view kDestruktor = "~ZelkAnmeldeSteuerfallImpl";
constexpr std::string_view kPut = "ZelkAnmeldeSteuerfallImpl::put";
constexpr std::string_view kGetWert = "ZelkAnmeldeSteuerfallImpl::getWert";

constexpr char const* kProduktVersion = "17, 4, 6, 64001";

/// The field that holds one text of the data supplier, in the first line of the first form.
struct LieferantenFeld {
    char const* feldkennung;
    std::string DatenLieferant::*text;
    bool auchLeer;  ///< whether the empty text is put too
};

constexpr std::array DATENLIEFERANT_SCHLUESSEL{
    LieferantenFeld{"DATENLIEFERANT_NAME", &DatenLieferant::name, true},
    LieferantenFeld{"DATENLIEFERANT_STRASSE", &DatenLieferant::strasse, true},
    LieferantenFeld{"DATENLIEFERANT_PLZ", &DatenLieferant::plz, true},
    LieferantenFeld{"DATENLIEFERANT_ORT", &DatenLieferant::ort, true},
    LieferantenFeld{"DATENLIEFERANT_TELEFON", &DatenLieferant::telefon, false},
    LieferantenFeld{"DATENLIEFERANT_EMAIL", &DatenLieferant::email, false},
};

AllocatorRegistrator const kRegistrator{
    STEUERFALL_ANMELDUNG, std::make_unique<TypedSteuerfallAllocator<ZelkAnmeldeSteuerfallImpl>>()};

std::string traceText(std::string_view operation, void const* steuerfall) {
    if (!logger::isEnabled(logger::Level::Debug)) return {};
    return fmt::format("{}, this = 0x{}", operation, steuerfall);
}

}  // namespace

ZelkAnmeldeSteuerfallImpl::ZelkAnmeldeSteuerfallImpl() {
    auto const trace = kLog.constructor(traceText(kKonstruktor, this));
}

ZelkAnmeldeSteuerfallImpl::ZelkAnmeldeSteuerfallImpl(SteuerFallId const& id)
    : ZElKAnmeldeSteuerFall(id) {
    auto const trace = kLog.constructor(traceText(kKonstruktor, this));
}

ZelkAnmeldeSteuerfallImpl::~ZelkAnmeldeSteuerfallImpl() {
    auto const trace = kLog.destructor(traceText(kDestruktor, this));
    ZElKSteuerFallFactory::getFactory()->detachSteuerFall(this);
}

// The field values

bool ZelkAnmeldeSteuerfallImpl::put(FeldSchluessel const& key, std::string const& wert,
                                    bool ersetzen) {
    auto const trace = kLog.method(kPut);
    return ZElKSteuerFallBase::put(key, wert, ersetzen);
}

bool ZelkAnmeldeSteuerfallImpl::put(FeldSchluessel const& key, ZelkNumber const& wert,
                                    bool ersetzen) {
    auto const trace = kLog.method(kPut);
    return ZElKSteuerFallBase::put(key, wert, ersetzen);
}

std::string const& ZelkAnmeldeSteuerfallImpl::getWert(bool& gefunden, std::uint32_t usb,
                                                      std::string const& feldkennung,
                                                      std::uint32_t lfNrVordruck,
                                                      std::uint32_t zeilenIndex) const {
    auto const trace = kLog.method(kGetWert);
    return ZElKSteuerFallBase::getWert(gefunden, usb, feldkennung, lfNrVordruck, zeilenIndex);
}

void ZelkAnmeldeSteuerfallImpl::setIgnoriereKennzahl(FeldSchluessel const& /*key*/,
                                                     bool /*ignorieren*/) {}

// The header

DatenLieferant ZelkAnmeldeSteuerfallImpl::getDatenLieferant() const {
    DatenLieferant lieferant;
    for (auto const& feld : DATENLIEFERANT_SCHLUESSEL) {
        bool gefunden = false;
        auto const& text = getWert(gefunden, feld.feldkennung, 1, 1);
        if (gefunden) lieferant.*feld.text = text;
    }
    return lieferant;
}

void ZelkAnmeldeSteuerfallImpl::setDatenLieferant(DatenLieferant const& lieferant) {
    for (auto const& feld : DATENLIEFERANT_SCHLUESSEL) {
        auto const& text = lieferant.*feld.text;
        if (feld.auchLeer || !text.empty()) put({0, feld.feldkennung, 1, 1}, text, true);
    }
}

std::string ZelkAnmeldeSteuerfallImpl::getProduktVersion() const {
    return kProduktVersion;
}

int ZelkAnmeldeSteuerfallImpl::getAnmeldungsZahl() const {
    return anmeldungsZahl_;
}

void ZelkAnmeldeSteuerfallImpl::setAnmeldungsZahl(int zahl) {
    anmeldungsZahl_ = zahl;
}

}  // namespace zelk::data::anmst::impl
