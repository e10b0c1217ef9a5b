/*
 * Reads a whole file into memory and lets the reader of a plug-in turn its bytes into cases that
 * are added to a Lieferung. lies first gets the bytes through inhaltVon, which opens the file and
 * leaves the reading to liesBis, and only then asks for the reader. Failures on the way leave as
 * an Abbruch built by the functions of Meldungen.h or by fehlendesPlugin.
 */
#include "Eingabe.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <new>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <zelk/util/Latin9.h>

#include "Bericht.h"
#include "Meldungen.h"
#include "Pluginfehler.h"

namespace pruefe {
namespace {

using namespace zelk;

// Must run right after the failed call, before another one can overwrite errno.
std::error_code letzterFehler() {
    return {errno, std::system_category()};
}

/// An open file, closed at the end of its scope.
class Deskriptor {
public:
    explicit Deskriptor(int nummer) : nummer_(nummer) {}
    // A copy would close the same descriptor a second time.
    Deskriptor(Deskriptor const&) = delete;
    Deskriptor& operator=(Deskriptor const&) = delete;
    ~Deskriptor() {
        if (nummer_ >= 0) ::close(nummer_);
    }

    [[nodiscard]] int nummer() const { return nummer_; }

private:
    int nummer_;
};

std::string liesBis(Deskriptor const& datei, std::string const& name, std::size_t hoechstens) {
    struct stat art {};
    if (::fstat(datei.nummer(), &art) != 0) throw unlesbar(name, letzterFehler());
    if (S_ISDIR(art.st_mode)) throw unlesbar(name, make_error_code(std::errc::is_a_directory));
    // A regular file tells its size, and one that is too large is not read at all.
    auto const groesse = S_ISREG(art.st_mode) ? static_cast<std::uintmax_t>(art.st_size) : 0;
    if (groesse > hoechstens) throw zuGross(name, hoechstens);

    std::string inhalt;
    inhalt.reserve(groesse);
    std::array<char, std::size_t{1} << 16> stueck{};
    while (true) {
        auto const gelesen = ::read(datei.nummer(), stueck.data(), stueck.size());
        if (gelesen == 0) return inhalt;
        if (gelesen < 0) {
            if (errno == EINTR) continue;
            throw unlesbar(name, letzterFehler());
        }
        // inhalt never exceeds hoechstens, so the subtraction cannot wrap. With a limit of 100 and
        // 90 bytes held, 10 more pass and 11 throw. This also limits pipes, whose groesse is 0,
        // and files that grow while they are read.
        if (static_cast<std::size_t>(gelesen) > hoechstens - inhalt.size()) {
            throw zuGross(name, hoechstens);
        }
        inhalt.append(stueck.data(), static_cast<std::size_t>(gelesen));
    }
}

}  // namespace

std::string inhaltVon(std::string const& datei, std::size_t hoechstens) {
    Deskriptor const offen(::open(datei.c_str(), O_RDONLY | O_CLOEXEC));
    if (offen.nummer() < 0) throw unlesbar(datei, letzterFehler());
    try {
        return liesBis(offen, datei, hoechstens);
    } catch (std::bad_alloc const&) {
        throw unlesbar(datei, make_error_code(std::errc::not_enough_memory));
    }
}

void lies(std::string const& datei, Lieferung& lieferung) {
    auto const inhalt = inhaltVon(datei);
    auto const& id = lieferung.vorgabe;
    std::unique_ptr<service::DatensatzReaderService> const leser(
        service::getDatensatzReaderService(id.unterfallart, id.veranlagungszeitraum));
    if (!leser) {
        // A reader extension may be registered and still give no reader here, so the flag is
        // cleared to have the reader named as missing.
        auto angebot = angebotFuer(id);
        angebot.leser = false;
        throw fehlendesPlugin(id, angebot);
    }

    // Entered before the reading, so that befundeAus already has this file when its first case
    // fails.
    lieferung.dateien.push_back(datei);
    auto const stelle = [&] {
        std::string zeile;
        return leser->getFeature("Zeile", zeile) ? datei + ':' + zeile : datei;
    };
    imPlugin(id, [&] {
        leser->setFeature("Datei", zelkutil::nativeToLatin9(datei));
        if (leser->setInput(inhalt.data(), static_cast<std::uint32_t>(inhalt.size())) != ZELK_OK ||
            !leser->hasNextDatensatz()) {
            throw keinSteuerfall(datei);
        }
        while (leser->hasNextDatensatz()) {
            auto* const fall = data::ZElKSteuerFallFactory::getFactory()->createSteuerFall(
                data::STEUERFALL_ERKLAERUNG, id);
            lieferung.faelle.push_back(fall);
            lieferung.ergebnis->setSteuerfall(fall);
            auto const anfang = stelle();
            if (leser->readDatensatz(*fall, *lieferung.ergebnis) != ZELK_OK) {
                auto const befunde =
                    befundeAus(lieferung.ergebnis->getText(), lieferung.faelle, lieferung.dateien);
                throw lesefehler(stelle(), befunde.empty() ? "" : befunde.front().text);
            }
            // emplace keeps an entry that is already there. anfang was taken before the read,
            // since the reader's line may have moved on by now.
            lieferung.orte.emplace(nameImBericht(*fall), anfang);
        }
    });
}

}  // namespace pruefe
