#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <string_view>

#include <dlfcn.h>
#include <link.h>

#include <zelk/util/Einstellungen.h>
#include <zelk/util/Files.h>
#include <zelk/util/Latin9.h>
#include <zelk/util/SharedLib.h>
#include <zelk/util/Text.h>
#include <zelk/util/ZelkException.h>

namespace {

using namespace zelk::zelkutil;
using zelk::exception::ZelkException;

/// Holds "product;file", as cmake/ZelkStampVersion.cmake writes it.
constexpr std::string_view kStampSection = ".zelk_version";

/// The bytes of a library file of this machine's kind. It trusts no offset or size in them.
class ElfImage {
public:
    explicit ElfImage(std::string_view bytes) : bytes_(bytes) {
        auto const header = record<ElfW(Ehdr)>(0);
        if (header && bytes.starts_with(ELFMAG) && header->e_ident[EI_CLASS] == kClass &&
            header->e_ident[EI_DATA] == kByteOrder && header->e_shoff <= bytes.size()) {
            header_ = header;
        }
    }

    /// Whether the file reaches to the end of its section table, the last thing a linker writes.
    [[nodiscard]] bool isComplete() const {
        return header_ && (header_->e_shnum == 0 || section(header_->e_shnum - 1U));
    }

    /// The text that begins the named section; empty when there is none.
    [[nodiscard]] std::string_view sectionText(std::string_view name) const {
        auto const names = isComplete() ? section(header_->e_shstrndx) : std::nullopt;
        if (!names) return {};
        for (std::size_t index = 0; index < header_->e_shnum; ++index) {
            auto const candidate = section(index);
            if (textIn(*names, candidate->sh_name) == name) return textIn(*candidate, 0);
        }
        return {};
    }

private:
    using Section = ElfW(Shdr);

    static constexpr int kClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
    static constexpr int kByteOrder =
        std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;

    static std::string_view from(std::string_view bytes, std::size_t offset) {
        return bytes.substr(std::min(offset, bytes.size()));
    }

    template <typename Record>
    [[nodiscard]] std::optional<Record> record(std::size_t offset) const {
        auto const rest = from(bytes_, offset);
        if (rest.size() < sizeof(Record)) return std::nullopt;
        Record result;
        std::memcpy(&result, rest.data(), sizeof result);
        return result;
    }

    [[nodiscard]] std::optional<Section> section(std::size_t index) const {
        return record<Section>(header_->e_shoff + index * sizeof(Section));
    }

    [[nodiscard]] std::string_view textIn(Section const& section, std::size_t offset) const {
        auto const rest = from(from(bytes_, section.sh_offset).substr(0, section.sh_size), offset);
        return rest.substr(0, rest.find('\0'));
    }

    std::string_view bytes_;
    std::optional<ElfW(Ehdr)> header_;
};

bool isVersion(std::string_view text) {
    return std::ranges::all_of(splitString(text, "."), isNumeric);
}

void* load(std::string const& path) {
    auto const bytes = readBinaryFromFile(path);
    if (!bytes) throw ZelkException(ZELK_DATEI_FEHLT, "Die Datei ist nicht lesbar.");
    // The loader maps a truncated library without complaint and then dies of a bus error.
    if (!ElfImage(*bytes).isComplete()) {
        throw ZelkException("Die Datei ist keine vollständige Bibliothek."_latin9);
    }
    void* const handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        throw ZelkException(ZELK_ALLGEMEINER_FEHLER, nativeToLatin9(orEmpty(dlerror())));
    }
    return handle;
}

}  // namespace

SharedLib::SharedLib(std::string const& path)
    : path_(getAbsolutePath(path)), handle_(load(path_)) {}

void* SharedLib::getSymbol(char const* name) const noexcept {
    return dlsym(handle_, name);
}

bool getSharedLibVersionInfo(std::string const& file, std::string& productVersion,
                             std::string& fileVersion) {
    bool const bare = file.find('/') == std::string::npos;
    auto const bytes =
        readBinaryFromFile(bare ? getFullFilename(Einstellungen().basisHomeDir(), file) : file);
    if (!bytes) return false;

    auto const versions = splitString(ElfImage(*bytes).sectionText(kStampSection), ";");
    if (versions.size() != 2 || !std::ranges::all_of(versions, isVersion)) return false;
    productVersion = versions[0];
    fileVersion = versions[1];
    return true;
}
