#include "Ladeprobe.h"

#include <cerrno>
#include <csignal>
#include <system_error>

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

/// @return the child's status as `waitpid` gives it.
int ladeImKind(std::string const& datei) {
    auto const kind = ::fork();
    if (kind < 0) throw std::system_error(errno, std::system_category(), "fork");
    if (kind == 0) {
        // The trial's output is no part of the program's, and a crash leaves no core file.
        if (int const nirgends = ::open("/dev/null", O_WRONLY); nirgends >= 0) {
            ::dup2(nirgends, STDOUT_FILENO);
            ::dup2(nirgends, STDERR_FILENO);
        }
        rlimit const keinKern{0, 0};
        ::setrlimit(RLIMIT_CORE, &keinKern);
        // A handler of the program's own would end the child with an exit code of its choosing.
        for (int const signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) {
            std::signal(signal, SIG_DFL);
        }
        lade(datei);
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(kind, &status, 0) < 0) {
        if (errno != EINTR) throw std::system_error(errno, std::system_category(), "waitpid");
    }
    return status;
}

}  // namespace

std::vector<std::string> ladeabbrueche() {
    auto const ordner = zelkutil::concatPath(zelkutil::Einstellungen().basisHomeDir(), "plugins");
    std::vector<std::string> meldungen;
    for (auto const& name : zelkutil::DirReader(ordner, "*.so").getFiles()) {
        auto const datei = zelkutil::getFullFilename(ordner, name);
        if (auto const status = ladeImKind(datei); status != 0) {
            meldungen.push_back(abbruchBeimLaden(datei, status));
        }
    }
    return meldungen;
}

}  // namespace pruefe
