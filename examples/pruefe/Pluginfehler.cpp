/*
 * Turns what the library and its plug-ins report or throw into messages that name the plug-in,
 * file or field concerned. The free functions look extensions up by sub-case and year and trace
 * them back to their plug-in through anbieter. A Pluginfehler object listens to the library's log
 * while it lives: its callback and its method meldungen share one Protokoll, guarded by a mutex.
 * It therefore has to exist before the validation runs, and meldungen is called afterwards to
 * check the fields again and find those that log or throw the same.
 */
#include "Pluginfehler.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <typeinfo>
#include <utility>

#include <zelk/util/Logger.h>

namespace pruefe {
namespace {

using namespace zelk;

/// The line that the library logs for each value that it checks with a predefined format of a name
/// that does not exist, the name after it.
constexpr std::string_view kUnbekanntesFormat =
    "FeldFormatValidatorVordefiniert Das übergebene vordefinierte Muster ist falsch: ";

/// An exception, so far as two can be told alike.
struct Ausnahme {
    std::type_info const* typ = nullptr;  ///< null for one that is no std::exception
    std::string text;

    // Types are compared through the objects and not by address, since one type may have several
    // type_info objects across shared libraries. Two exceptions that are no std::exception count
    // as equal, because both have a null type and an empty text.
    bool operator==(Ausnahme const& andere) const {
        return (typ == nullptr ? andere.typ == nullptr
                               : andere.typ != nullptr && *typ == *andere.typ) &&
               text == andere.text;
    }
};

Ausnahme ausnahmeAus(std::exception_ptr const& geworfen) {
    try {
        // Rethrowing makes the type behind an exception_ptr visible; the pointer must not be null.
        // typeid on the caught reference gives the dynamic type, not std::exception.
        std::rethrow_exception(geworfen);
    } catch (std::exception const& fehler) {
        return {&typeid(fehler), fehler.what()};
    } catch (...) {
        return {};
    }
}

/// The messages of the extensions passed over that `betrifft` selects, each once: one plug-in
/// passes over several extensions for each sub-case and year.
std::vector<std::string> uebergangene(auto const& betrifft) {
    std::vector<std::string> meldungen;
    for (auto const& erweiterung :
         ZElKErweiterungsManager::getInstanz()->getUebergangeneErweiterungen()) {
        auto meldung = uebergangen(erweiterung);
        if (betrifft(erweiterung) && std::ranges::count(meldungen, meldung) == 0) {
            meldungen.push_back(std::move(meldung));
        }
    }
    return meldungen;
}

/// The plug-in that offers an extension, or null for none.
ZElKPlugin const* anbieter(ZElKServiceErweiterung const* erweiterung) {
    if (erweiterung == nullptr) return nullptr;
    for (auto const* plugin : ZElKPluginManager::getInstanz()->getRegistriertePlugins()) {
        auto const* v1 = dynamic_cast<ZElKPluginV1 const*>(plugin);
        // The extension is recognised by its address, so it has to be the object that the plug-in
        // registered and not a copy.
        if (v1 != nullptr && std::ranges::any_of(v1->getAngebote(), [&](auto const& angebot) {
                return angebot.erweiterung.get() == erweiterung;
            })) {
            return plugin;
        }
    }
    return nullptr;
}

/// The extensions that serve a sub-case and year: field information, rules and reader.
std::array<ZElKServiceErweiterung const*, 3> erweiterungenFuer(SteuerFallId const& id) {
    auto const* manager = ZElKErweiterungsManager::getInstanz();
    auto const& ufa = id.unterfallart;
    auto const& vz = id.veranlagungszeitraum;
    return {manager->findeFeldInfoDatenServiceErweiterung(ufa, vz),
            manager->findeValidierungsServiceErweiterung(ufa, vz),
            manager->findeDatensatzReaderServiceErweiterung(ufa, vz)};
}

/// Whether a validation by these rules checks values against their formats, or may: one under
/// another sub-case may do so.
bool prueftFormate(ZElKValidierungsServiceErweiterung const& regeln) {
    auto const prueft = [](ZElKValidierungsServiceErweiterung::Bedingungen const& bedingungen) {
        return std::ranges::any_of(bedingungen, [](auto const& bedingung) {
            auto const art = bedingung->getArt();
            return art == Bedingung::Art::FormalePruefung || art == Bedingung::Art::UfaPruefung;
        });
    };
    return prueft(regeln.getVorbedingungen()) || prueft(regeln.getNachbedingungen());
}

}  // namespace

Angebot angebotFuer(SteuerFallId const& id) {
    auto const [felder, regeln, leser] = erweiterungenFuer(id);
    return {.felder = felder != nullptr, .regeln = regeln != nullptr, .leser = leser != nullptr};
}

// angebot can claim less than the extensions found here: lies clears leser when it got no reader.
// So the parts are taken from angebot, and the extensions serve only to find the plug-ins to name.
Abbruch fehlendesPlugin(SteuerFallId const& id, Angebot angebot) {
    auto const [felder, regeln, leser] = erweiterungenFuer(id);
    std::vector<ZElKPlugin const*> plugins;
    for (auto const& [geboten, erweiterung] :
         {std::pair{angebot.felder, felder}, std::pair{angebot.regeln, regeln},
          std::pair{angebot.leser, leser}}) {
        auto const* plugin = geboten ? anbieter(erweiterung) : nullptr;
        if (plugin != nullptr && std::ranges::count(plugins, plugin) == 0) {
            plugins.push_back(plugin);
        }
    }

    auto const& ausgelassen = ZElKPluginManager::getInstanz()->getAusgelasseneDateien();
    bool const vollstaendig = angebot.felder && angebot.regeln && angebot.leser;
    // With no plug-in to name, or no missing part, unvollstaendig could not form its sentence.
    if (plugins.empty() || vollstaendig) {
        return keinPlugin(id, zelkutil::Einstellungen().basisHomeDir() + "/plugins", ausgelassen);
    }
    return unvollstaendig(id, plugins, angebot, ausgelassen);
}

std::vector<std::string> zumUrteil(SteuerFallId const& id, std::int32_t code, bool fehlerGemeldet) {
    auto const* regeln = ZElKErweiterungsManager::getInstanz()->findeValidierungsServiceErweiterung(
        id.unterfallart, id.veranlagungszeitraum);
    auto const* plugin = anbieter(regeln);
    std::vector<std::string> meldungen;
    // For null regeln anbieter returns null too, so beyond this line regeln can be dereferenced.
    if (plugin == nullptr) return meldungen;
    if (code != service::ZELK_CHECK_OK && code != service::ZELK_CHECK_FEHLER) {
        meldungen.push_back(eigenerCode(*plugin, id, code));
    }
    if (code == service::ZELK_CHECK_OK && fehlerGemeldet) {
        meldungen.push_back(fehlerMitNull(*plugin, id));
    }
    if (!prueftFormate(*regeln)) meldungen.push_back(ohneFormalePruefung(*plugin, id));
    return meldungen;
}

std::vector<std::string> ausgelasseneDateien() {
    std::vector<std::string> meldungen;
    for (auto const& datei : ZElKPluginManager::getInstanz()->getAusgelasseneDateien()) {
        meldungen.push_back(ausgelassen(datei));
    }
    return meldungen;
}

std::vector<std::string> ausgelasseneUndUebergangene() {
    auto meldungen = ausgelasseneDateien();
    std::ranges::move(uebergangene([](auto const&) { return true; }),
                      std::back_inserter(meldungen));
    return meldungen;
}

std::vector<std::string> uebergangeneFuer(SteuerFallId const& id) {
    return uebergangene([&id](UebergangeneErweiterung const& erweiterung) {
        // A year that failed to parse matches nothing, whatever number stands in jahr.
        return erweiterung.unterfallart == id.unterfallart &&
               !id.veranlagungszeitraum.parseFehler &&
               erweiterung.jahr == id.veranlagungszeitraum.jahr;
    });
}

/// The names of the predefined formats that the library found unknown, in the order of its lines.
struct Pluginfehler::Protokoll {
    mutable std::mutex mutex;
    std::vector<std::string> unbekannteFormate;

    // Returns a copy so that the lock is released before the caller goes on. meldungen runs
    // validators between two calls, and their log lines make the callback take the same mutex.
    [[nodiscard]] std::vector<std::string> formate() const {
        std::scoped_lock const lock(mutex);
        return unbekannteFormate;
    }
};

// The callback holds its own share of the Protokoll, so the record lives as long as the callback
// does, even beyond this object.
Pluginfehler::Pluginfehler() : protokoll_(std::make_shared<Protokoll>()) {
    logger::setCallback([protokoll = protokoll_](logger::Entry const& zeile) {
        if (zeile.level != logger::Level::Report || !zeile.text.starts_with(kUnbekanntesFormat)) {
            return;
        }
        std::scoped_lock const lock(protokoll->mutex);
        protokoll->unbekannteFormate.emplace_back(zeile.text.substr(kUnbekanntesFormat.size()));
    });
}

Pluginfehler::~Pluginfehler() {
    logger::setCallback({});
}

std::vector<std::string> Pluginfehler::meldungen(data::SteuerfallListe const& faelle,
                                                 std::exception_ptr const& ausnahme) const {
    // Copied before the checks below, whose own log lines land in the same Protokoll and must not
    // pass for findings of the validation.
    auto const bisher = protokoll_->formate();
    std::optional<Ausnahme> const geworfen =
        ausnahme ? std::optional(ausnahmeAus(ausnahme)) : std::nullopt;
    std::vector<std::string> meldungen;
    if (faelle.empty() || (bisher.empty() && !geworfen)) return meldungen;

    // The library gives the delivery to the plug-in of its first case, and the log names no field.
    // So each field that the cases fill is checked again with the plug-in's format, and a field
    // whose check logs or throws what the validation did is named.
    auto const& id = (*faelle.begin())->getSteuerFallId();
    std::unique_ptr<service::ZElKUfaVzDatenService const> const daten(
        service::getUfaVzDatenService(id.unterfallart, id.veranlagungszeitraum));
    auto const jahr = std::to_string(id.veranlagungszeitraum.jahr);
    std::set<std::string> gesehen, benannteFormate;
    bool ausnahmeBenannt = false;
    auto const pruefeFeld = [&](SteuerFallFeldWerteIterator const& stelle) {
        data::KennzahlMetaInformation feld;
        // insert comes last, so a field is marked as seen only when it proves to have a format. A
        // name that returns in a later case is passed over, so a field is not reported again for
        // each case.
        if (!daten->getKennzahlMetaInformationen(stelle.getFeldSchluessel(), feld) ||
            !feld.format || !gesehen.insert(stelle.getFeldName()).second) {
            return;
        }
        auto const vorher = protokoll_->formate().size();
        // The catch takes every exception, so a failing check of one field does not stop the
        // others. Only one that equals the exception of the validation, from a format with a
        // pattern of its own, is reported.
        try {
            std::unique_ptr<zelkbasis::FeldFormatValidator> const validator(
                feld.format->getValidator());
            (void)validator->pruefeFormat(stelle.getWert(), jahr);
        } catch (...) {
            auto const* muster =
                dynamic_cast<zelkbasis::FeldFormatString const*>(feld.format.get());
            if (geworfen && muster != nullptr &&
                ausnahmeAus(std::current_exception()) == *geworfen) {
                meldungen.push_back(unuebersetzbaresMuster(id, stelle.getFeldName(),
                                                           muster->getMuster(), geworfen->text));
                ausnahmeBenannt = true;
            }
        }
        auto const formate = protokoll_->formate();
        // Growth of the record shows that this check logged: with 3 entries before and 4 after,
        // the last one is this field's. If nothing was added, the first test ends the condition,
        // so back() is not called on an empty list. A name that the validation did not log is
        // passed over.
        if (formate.size() == vorher || std::ranges::count(bisher, formate.back()) == 0) return;
        meldungen.push_back(unbekanntesFormat(id, stelle.getFeldName(), formate.back()));
        benannteFormate.insert(formate.back());
    };
    for (auto const* fall : faelle) {
        // pruefeFeld dereferences daten. Without the service no field is checked, and the messages
        // below name no field.
        if (!daten) break;
        for (auto& stelle = *fall->getFeldWerteIterator(); stelle.istGueltig(); stelle.next()) {
            pruefeFeld(stelle);
        }
    }
    // The set gives each name once, in sorted order, however often it was logged.
    for (auto const& name : std::set(bisher.begin(), bisher.end())) {
        if (!benannteFormate.contains(name)) meldungen.push_back(unbekanntesFormat(id, name));
    }
    if (geworfen && !ausnahmeBenannt) {
        meldungen.push_back(
            pruefe::ausnahme(id, geworfen->typ != nullptr ? geworfen->text.c_str() : nullptr));
    }
    return meldungen;
}

}  // namespace pruefe
