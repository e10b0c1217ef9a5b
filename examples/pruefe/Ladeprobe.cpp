#include "Ladeprobe.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <limits>
#include <optional>
#include <system_error>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <zelk/util/Einstellungen.h>
#include <zelk/util/Files.h>
#include <zelk/zelk.h>

#include "Meldungen.h"

namespace pruefe {
namespace {

using namespace zelk;

/// Loads a file as the library loads a plug-in: the file, then its entry point, which registers
/// the plug-in. What the library refuses or catches, it leaves out and names itself.
void lade(std::string const& datei) noexcept {
    try {
        SharedLib const bibliothek(datei);
        using Einstiegspunkt = ZelkPluginEinstieg const* (*)();
        auto const einstieg =
            reinterpret_cast<Einstiegspunkt>(bibliothek.getSymbol("zelk_plugin_einstieg"));
        auto const* angaben = einstieg != nullptr ? einstieg() : nullptr;
        if (angaben == nullptr ||
            angaben->schnittstellenVersion != ZElKPluginV1::kSchnittstellenVersion) {
            return;
        }
        ZElKPluginV1 plugin(angaben->name, bibliothek);
        angaben->registriere(plugin);
    } catch (...) {
    }
}

/// Unloads a file that was loaded, which runs its finalisers as the end of the process would.
void entlade(std::string const& datei) noexcept {
    void* const bibliothek = ::dlopen(datei.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (bibliothek == nullptr) return;
    // The reference just taken, and that of the library, which never gives its own back.
    ::dlclose(bibliothek);
    ::dlclose(bibliothek);
}

std::system_error systemfehler(char const* aufruf) {
    return {errno, std::system_category(), aufruf};
}

/// How the loading of files ended the child that loaded them.
struct Abbruch {
    std::optional<std::size_t> datei;  ///< the index of the file that it was loading or unloading
    bool entladen;
    int status;  ///< as `waitpid` gives it
};

/// The step in which the library loads them all.
constexpr auto kBibliothek = std::numeric_limits<std::size_t>::max();

/// Loads the files in a child: by the library, or each in their order beside the earlier ones, as
/// the library does. Then it unloads them in the opposite order, as the end of the process does.
std::optional<Abbruch> ladeImKind(std::vector<std::string> const& dateien, bool durchBibliothek) {
    std::array<int, 2> rohr{};
    if (::pipe2(rohr.data(), O_CLOEXEC) != 0) throw systemfehler("pipe2");
    auto const kind = ::fork();
    if (kind < 0) throw systemfehler("fork");
    if (kind == 0) {
        // The trial's output and log are no part of the program's, and a crash leaves no core file.
        if (int const nirgends = ::open("/dev/null", O_WRONLY); nirgends >= 0) {
            ::dup2(nirgends, STDOUT_FILENO);
            ::dup2(nirgends, STDERR_FILENO);
        }
        zelkutil::Einstellungen::setze(zelkutil::Einstellung::LogFile, "");
        rlimit const keinKern{0, 0};
        ::setrlimit(RLIMIT_CORE, &keinKern);
        // A handler of the program's own would end the child with an exit code of its choosing.
        for (int const signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) {
            std::signal(signal, SIG_DFL);
        }
        // Each step sends its number first: a file's index for its loading, the count of files more
        // for its unloading.
        auto const schritt = [&](std::size_t nummer, auto const& tue) {
            if (::write(rohr[1], &nummer, sizeof nummer) != sizeof nummer) ::_exit(0);
            tue(nummer);
        };
        if (durchBibliothek) {
            schritt(kBibliothek, [](std::size_t) { (void)ZElKErweiterungsManager::getInstanz(); });
        } else {
            for (std::size_t datei = 0; datei < dateien.size(); ++datei) {
                schritt(datei, [&](std::size_t) { lade(dateien[datei]); });
            }
        }
        for (auto datei = dateien.size(); datei-- > 0;) {
            schritt(dateien.size() + datei, [&](std::size_t) { entlade(dateien[datei]); });
        }
        ::_exit(0);
    }
    ::close(rohr[1]);
    // The last step that the child sent is the one in which it ended.
    std::size_t letzter = kBibliothek;
    for (std::size_t gelesen = 0;;) {
        auto const anzahl = ::read(rohr[0], &gelesen, sizeof gelesen);
        if (anzahl == sizeof gelesen) letzter = gelesen;
        if (anzahl == 0 || (anzahl < 0 && errno != EINTR)) break;
    }
    ::close(rohr[0]);
    int status = 0;
    while (::waitpid(kind, &status, 0) < 0) {
        if (errno != EINTR) throw systemfehler("waitpid");
    }
    if (status == 0) return std::nullopt;
    if (letzter == kBibliothek) return Abbruch{std::nullopt, false, status};
    return Abbruch{letzter % dateien.size(), letzter >= dateien.size(), status};
}

}  // namespace

std::vector<std::string> ladeabbrueche() {
    auto const ordner = zelkutil::concatPath(zelkutil::Einstellungen().basisHomeDir(), "plugins");
    std::vector<std::string> dateien;
    for (auto const& name : zelkutil::DirReader(ordner, "*.so").getFiles()) {
        dateien.push_back(zelkutil::getFullFilename(ordner, name));
    }
    // Where a damaged file reaches depends on what the library did before, so the library loads
    // them first in a child forked from this process as it is.
    auto const probe = ladeImKind(dateien, true);
    if (!probe) return {};
    // Then the files are loaded one by one to find which ends it, and after one that does, the
    // trial goes on without it, to name the others too.
    std::vector<std::string> meldungen;
    while (auto const abbruch = ladeImKind(dateien, false)) {
        auto const datei = dateien.begin() + static_cast<std::ptrdiff_t>(*abbruch->datei);
        meldungen.push_back(abbruchBeimLaden(*datei, abbruch->entladen, abbruch->status));
        dateien.erase(datei);
    }
    if (meldungen.empty()) {
        meldungen.push_back(
            probe->datei ? abbruchBeimLaden(dateien[*probe->datei], probe->entladen, probe->status)
                         : abbruchDerPlugins(ordner, probe->status));
    }
    return meldungen;
}

}  // namespace pruefe
