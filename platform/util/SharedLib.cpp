#include <algorithm>
#include <cstddef>
#include <string_view>

#include <dlfcn.h>

#include <fmt/format.h>

#include <zelk/util/Einstellungen.h>
#include <zelk/util/Files.h>
#include <zelk/util/Latin9.h>
#include <zelk/util/SharedLib.h>
#include <zelk/util/Text.h>
#include <zelk/util/ZelkException.h>

#include "platform/util/ElfImage.h"

namespace {

using namespace zelk::zelkutil;

/// Holds "product;file", as cmake/ZelkStampVersion.cmake writes it.
constexpr std::string_view kStampSection = ".zelk_version";
/// Two versions of up to four numbers and their separators take far less; a longer text is none.
constexpr std::size_t kLongestStamp = 1024;

bool isVersion(std::string_view text) {
    return std::ranges::all_of(splitString(text, "."), isNumeric);
}

[[noreturn]] void refuse(SharedLibMangel mangel, std::string const& text,
                         zelk_fehlercode code = ZELK_ALLGEMEINER_FEHLER) {
    throw SharedLibRefused(mangel, code, text);
}

void* load(std::string const& path) {
    ElfImage const image(path);
    if (!image.isReadable()) {
        refuse(SharedLibMangel::Unlesbar, "Die Datei ist nicht lesbar.", ZELK_DATEI_FEHLT);
    }
    if (image.isForeign()) {
        refuse(SharedLibMangel::FremdeMaschine,
               "Die Datei ist eine Bibliothek für eine andere Maschine."_latin9);
    }
    // The loader maps a truncated library without complaint and then dies of a bus error.
    if (!image.isComplete()) {
        refuse(SharedLibMangel::Unvollstaendig,
               "Die Datei ist keine vollständige Bibliothek."_latin9);
    }
    if (auto const header = image.contradiction()) {
        refuse(SharedLibMangel::Widerspruechlich,
               fmt::format("Die Kopfdaten der Bibliothek widersprechen sich ({}).", *header));
    }
    void* const handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        refuse(SharedLibMangel::VomSystemAbgelehnt, nativeToLatin9(orEmpty(dlerror())));
    }
    return handle;
}

}  // namespace

SharedLibRefused::SharedLibRefused(SharedLibMangel mangel, zelk_fehlercode code,
                                   std::string const& text)
    : ZelkException(code, text), mangel_(mangel) {}

SharedLib::SharedLib(std::string const& path)
    : path_(getAbsolutePath(path)), handle_(load(path_)) {}

void* SharedLib::getSymbol(char const* name) const noexcept {
    return dlsym(handle_, name);
}

bool getSharedLibVersionInfo(std::string const& file, std::string& productVersion,
                             std::string& fileVersion) {
    bool const bare = file.find('/') == std::string::npos;
    ElfImage const image(bare ? getFullFilename(Einstellungen().basisHomeDir(), file) : file);
    auto const versions = splitString(image.sectionText(kStampSection, kLongestStamp), ";");
    if (versions.size() != 2 || !std::ranges::all_of(versions, isVersion)) return false;
    productVersion = versions[0];
    fileVersion = versions[1];
    return true;
}
