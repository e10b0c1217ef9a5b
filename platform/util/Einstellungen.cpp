#include <array>
#include <charconv>
#include <cstdlib>
#include <mutex>
#include <utility>

#include <dlfcn.h>
#include <unistd.h>

#include <zelk/util/Einstellungen.h>
#include <zelk/util/Files.h>
#include <zelk/util/Latin9.h>
#include <zelk/util/Text.h>

#include "platform/util/Immortal.h"
#include "platform/util/Log.h"
#include "platform/util/LogSettings.h"

namespace zelk::zelkutil {
namespace {

constexpr logger::Log kLog{"zelk.zelkutil.Einstellungen"};

/// In the order of `Einstellung`.
constexpr std::array kVariables{
    "ZELK_HOME",
    "ZELK_BETRIEBSMODUS",
    "ZELK_FEHLER_MAX",
    "ZELK_TESTFINANZAEMTER",
    "ZELK_SYSTEMCHECK_LABELS",
    "ZELK_DUMP_OPEN",
    "ZELK_OVERRIDE_CODE",
    "ZELK_LOG_FILE",
    "ZELK_LOG_LEVEL",
};
static_assert(kVariables.size() == static_cast<std::size_t>(Einstellung::LogLevel) + 1);

constexpr std::uint32_t kDefaultFehlerMax = 10'000;

char const* variableOf(Einstellung einstellung) {
    return kVariables.at(static_cast<std::size_t>(einstellung));
}

std::string_view fromEnvironment(Einstellung einstellung) {
    return orEmpty(std::getenv(variableOf(einstellung)));
}

struct State {
    std::mutex mutex;
    std::map<Einstellung, std::optional<std::string>> setByHost;
    std::map<Einstellung, std::string> lastRefused;
};

/// Warns once of each unreadable value, not on each of the many reads.
void refuse(Einstellung einstellung, std::string const& text) {
    if (!logger::isEnabled(logger::Level::Warn)) return;
    {
        auto& state = immortal<State>();
        std::scoped_lock const lock(state.mutex);
        if (std::exchange(state.lastRefused[einstellung], text) == text) return;
    }
    kLog.warn("{}: Der Wert \"{}\" ist nicht lesbar, es gilt die Voreinstellung.",
              variableOf(einstellung), nativeToLatin9(text));
}

template <typename T>
T read(Einstellung einstellung, std::optional<T> (*parse)(std::string_view), T fallback) {
    auto const text = rawSetting(einstellung);
    if (text.empty()) return fallback;
    auto const value = parse(trimmed(text));
    if (!value) refuse(einstellung, text);
    return value.value_or(fallback);
}

std::optional<std::uint32_t> parseCount(std::string_view text) {
    std::uint32_t count = 0;
    auto const [end, error] = std::from_chars(text.begin(), text.end(), count);
    if (error != std::errc{} || end != text.end()) return std::nullopt;
    return count;
}

std::optional<bool> parseSwitch(std::string_view text) {
    auto const word = tolower(text);
    if (word == "1" || word == "true" || word == "ja") return true;
    if (word == "0" || word == "false" || word == "nein") return false;
    return std::nullopt;
}

struct DefaultHome {
    DefaultHome() {
        Dl_info library{};
        dladdr(&kVariables, &library);
        auto const file = getAbsolutePath(orEmpty(library.dli_fname));
        path = concatPath(getOnlyPathOfFullFilename(file), "zelk");
    }

    std::string path;
};

/// The loader may know the library by a relative path, which holds only until the host changes its
/// working folder.
[[gnu::constructor]] void findDefaultHome() {
    immortal<DefaultHome>();
}

std::string showSecret(std::string_view secret) {
    return secret.empty() ? "nicht gesetzt" : "gesetzt";
}

std::string showSwitch(bool on) {
    return on ? "ja" : "nein";
}

}  // namespace

std::string rawSetting(Einstellung einstellung) {
    auto& state = immortal<State>();
    std::scoped_lock const lock(state.mutex);
    auto const& wert = state.setByHost[einstellung];
    return wert ? *wert : std::string(fromEnvironment(einstellung));
}

std::optional<std::string> Einstellungen::setze(Einstellung einstellung,
                                                std::optional<std::string> wert) {
    {
        auto& state = immortal<State>();
        std::scoped_lock const lock(state.mutex);
        state.setByHost[einstellung].swap(wert);
    }
    if (einstellung == Einstellung::LogFile || einstellung == Einstellung::LogLevel) {
        logger::applySettings();
    }
    return wert;
}

std::string Einstellungen::basisHomeDir() const {
    auto const home = rawSetting(Einstellung::HomeDir);
    return home.empty() ? immortal<DefaultHome>().path : home;
}

std::string Einstellungen::basisBetriebsmodus() const {
    return rawSetting(Einstellung::Betriebsmodus);
}

std::uint32_t Einstellungen::validierenFehlerMax() const {
    return read(Einstellung::FehlerMax, parseCount, kDefaultFehlerMax);
}

bool Einstellungen::testTestfa() const {
    return read(Einstellung::TestFinanzaemter, parseSwitch, false);
}

bool Einstellungen::testSystemcheckMitLabelInformationen() const {
    return read(Einstellung::SystemcheckLabels, parseSwitch, false);
}

std::string Einstellungen::dumpOpen() const {
    return rawSetting(Einstellung::DumpOpen);
}

std::string Einstellungen::overrideCode() const {
    return rawSetting(Einstellung::OverrideCode);
}

std::map<std::string, std::string> Einstellungen::holeZelkEinstellungenWerte() {
    Einstellungen const einstellungen;
    return {
        {"basisBetriebsmodus", einstellungen.basisBetriebsmodus()},
        {"basisHomeDir", einstellungen.basisHomeDir()},
        {"dumpOpen", showSecret(einstellungen.dumpOpen())},
        {"logFile", rawSetting(Einstellung::LogFile)},
        {"logLevel", std::string(logger::levelName())},
        {"overrideCode", showSecret(einstellungen.overrideCode())},
        {"testSystemcheckMitLabelInformationen",
         showSwitch(einstellungen.testSystemcheckMitLabelInformationen())},
        {"testTestfa", showSwitch(einstellungen.testTestfa())},
        {"validierenFehlerMax", std::to_string(einstellungen.validierenFehlerMax())},
    };
}

std::map<std::string, std::string> Einstellungen::holeZelkUmgebungsvariablenWerte() {
    std::map<std::string, std::string> variables;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        std::string value = *entry;
        auto const name = extractLeftToken(value, '=');
        if (name == "PATH" || name == "LD_LIBRARY_PATH" || name.starts_with("ZELK_")) {
            variables.emplace(name, value);
        }
    }
    for (auto const secret : {Einstellung::DumpOpen, Einstellung::OverrideCode}) {
        variables[variableOf(secret)] = showSecret(fromEnvironment(secret));
    }
    return variables;
}

}  // namespace zelk::zelkutil
