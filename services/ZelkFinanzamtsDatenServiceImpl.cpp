/*
 * Forwards questions about tax offices to a directory that a derived class binds in its
 * constructor. One class binds a directory it holds itself, the other a service that a plug-in
 * extension lends it and takes back in the destructor. The flag `gueltig`, set together with the
 * pointer, decides whether a question reaches the directory or gets an empty answer.
 */
#include "services/ZelkFinanzamtsDatenServiceImpl.h"

#include <zelk/plugin/ZElKErweiterungsManager.h>

#include "platform/util/Log.h"

namespace zelk::service::impl {
namespace {

constexpr logger::Log kLocalLog{"zelk.service.ZelkFinanzamtsDatenServiceImplLocal"};
constexpr logger::Log kPluginLog{"zelk.service.ZelkFinanzamtsDatenServiceImpl"};
constexpr logger::Log kCreateLog{"zelk.service.ZelkFinanzamtsDatenServiceImpl::create"};

using Finanzaemter = std::list<common::Finanzamt>;

}  // namespace

// Sets pointer and flag together, so that a true `gueltig` means `ziel_` may be dereferenced.
void FinanzamtsWeiterleitung::binde(FinanzamtsDatenService* ziel) {
    ziel_ = ziel;
    gueltig = ziel != nullptr;
}

bool FinanzamtsWeiterleitung::existiertFinanzamt(std::int32_t nummer) const {
    return gueltig && ziel_->existiertFinanzamt(nummer);
}

bool FinanzamtsWeiterleitung::getFinanzamt(std::int32_t nummer,
                                           common::Finanzamt& finanzamt) const {
    // With no directory bound, `finanzamt` stays as the caller passed it.
    return gueltig && ziel_->getFinanzamt(nummer, finanzamt);
}

Finanzaemter FinanzamtsWeiterleitung::getFinanzaemter(std::int32_t land, std::int32_t jahr) const {
    return gueltig ? ziel_->getFinanzaemter(land, jahr) : Finanzaemter();
}

Finanzaemter FinanzamtsWeiterleitung::getFinanzaemter(std::int32_t land) const {
    return gueltig ? ziel_->getFinanzaemter(land) : Finanzaemter();
}

bool FinanzamtsWeiterleitung::getNachfolger(std::int32_t nummer,
                                            common::Finanzamt& nachfolger) const {
    return gueltig && ziel_->getNachfolger(nummer, nachfolger);
}

ZelkFinanzamtsDatenServiceImplLocal* ZelkFinanzamtsDatenServiceImplLocal::create() {
    return new ZelkFinanzamtsDatenServiceImplLocal;
}

ZelkFinanzamtsDatenServiceImplLocal::ZelkFinanzamtsDatenServiceImplLocal() {
    auto const trace = kLocalLog.constructor("ZelkFinanzamtsDatenServiceImplLocal");
    // `ziel_` points into this object's own optional, so it holds only while the object stays in
    // place and the optional is not refilled.
    binde(&verzeichnis_.emplace());
}

ZelkFinanzamtsDatenServiceImpl* ZelkFinanzamtsDatenServiceImpl::create() {
    auto const* manager = ZElKErweiterungsManager::getInstanz();
    // No manager gives null without a log line; the warning below is for a manager that finds no
    // extension.
    if (manager == nullptr) return nullptr;
    if (auto* erweiterung = manager->findeFADatenServiceErweiterung()) {
        return new ZelkFinanzamtsDatenServiceImpl(erweiterung);
    }
    kCreateLog.warn("FinanzamtsDatenService konnte nicht gefunden werden.");
    return nullptr;
}

ZelkFinanzamtsDatenServiceImpl::ZelkFinanzamtsDatenServiceImpl(
    ZElKFADatenServiceErweiterung* erweiterung)
    : erweiterung_(erweiterung) {
    auto const trace = kPluginLog.constructor("ZelkFinanzamtsDatenServiceImpl");
    // Null is accepted: the object still exists, but with `gueltig` false it answers each question
    // as empty.
    binde(erweiterung_->holeService());
    if (!gueltig) kPluginLog.warn("Service konnte nicht von Erweiterung geladen werden.");
}

ZelkFinanzamtsDatenServiceImpl::~ZelkFinanzamtsDatenServiceImpl() {
    // The service goes back to the extension it came from, so the extension must outlive this
    // object.
    erweiterung_->release(ziel_);
}

}  // namespace zelk::service::impl
