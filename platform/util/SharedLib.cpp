#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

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
/// Two versions of up to four numbers and their separators take far less; a longer text is none.
constexpr std::size_t kLongestStamp = 1024;

/// A regular file, read in pieces at given offsets.
class RegularFile {
public:
    /// A file that is no regular one stays closed; a FIFO does not block the opening.
    explicit RegularFile(std::string const& path)
        : descriptor_(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
        struct stat status {};
        if (descriptor_ >= 0 && fstat(descriptor_, &status) == 0 && S_ISREG(status.st_mode)) {
            size_ = static_cast<std::uint64_t>(status.st_size);
        } else {
            release();
        }
    }
    RegularFile(RegularFile const&) = delete;
    RegularFile& operator=(RegularFile const&) = delete;
    ~RegularFile() { release(); }

    [[nodiscard]] bool isOpen() const noexcept { return descriptor_ >= 0; }
    [[nodiscard]] std::uint64_t size() const noexcept { return size_; }

    /// At most `count` bytes from `offset`, fewer where the file ends or cannot be read.
    [[nodiscard]] std::string read(std::uint64_t offset, std::size_t count) const {
        auto const available = isOpen() && offset < size_ ? size_ - offset : 0;
        std::string bytes(std::min<std::uint64_t>(count, available), '\0');
        std::size_t done = 0;
        while (done < bytes.size()) {
            auto const got = pread(descriptor_, bytes.data() + done, bytes.size() - done,
                                   static_cast<off_t>(offset + done));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            done += static_cast<std::size_t>(got);
        }
        bytes.resize(done);
        return bytes;
    }

private:
    void release() noexcept {
        if (descriptor_ >= 0) close(descriptor_);
        descriptor_ = -1;
    }

    int descriptor_;
    std::uint64_t size_ = 0;
};

/// A library file of this machine's kind. It reads only the headers and the sections it is asked
/// for, so that its cost does not grow with the file, and trusts no offset or size in them.
class ElfImage {
public:
    explicit ElfImage(std::string const& path) : file_(path) {
        auto const header = record<ElfW(Ehdr)>(0);
        if (header && std::memcmp(header->e_ident, ELFMAG, SELFMAG) == 0 &&
            header->e_ident[EI_CLASS] == kClass && header->e_ident[EI_DATA] == kByteOrder &&
            header->e_shoff <= file_.size()) {
            header_ = header;
        }
    }

    [[nodiscard]] bool isReadable() const noexcept { return file_.isOpen(); }

    /// Whether the file holds all that the system's loader maps of it and, when it has a section
    /// table, reaches to the table's end, the last thing a linker writes.
    [[nodiscard]] bool isComplete() const {
        return header_ && holdsItsSegments() &&
               (header_->e_shnum == 0 || section(header_->e_shnum - 1U));
    }

    /// The text that begins the named section; empty when there is none or it is longer than
    /// `longest`.
    [[nodiscard]] std::string sectionText(std::string_view name, std::size_t longest) const {
        auto const names = isComplete() ? section(header_->e_shstrndx) : std::nullopt;
        if (!names) return {};
        for (std::size_t index = 0; index < header_->e_shnum; ++index) {
            auto const candidate = section(index);
            if (!candidate) return {};
            if (textIn(*names, candidate->sh_name, name.size()) == name) {
                return textIn(*candidate, 0, longest);
            }
        }
        return {};
    }

private:
    using Section = ElfW(Shdr);
    using Segment = ElfW(Phdr);

    static constexpr int kClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
    static constexpr int kByteOrder =
        std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;

    template <typename Record>
    [[nodiscard]] std::optional<Record> record(std::uint64_t offset) const {
        auto const bytes = file_.read(offset, sizeof(Record));
        if (bytes.size() < sizeof(Record)) return std::nullopt;
        Record result;
        std::memcpy(&result, bytes.data(), sizeof result);
        return result;
    }

    [[nodiscard]] std::optional<Section> section(std::size_t index) const {
        return record<Section>(header_->e_shoff + index * sizeof(Section));
    }

    /// Whether the program header table and every loadable segment lie inside the file. A table of
    /// records of another size is the loader's to refuse, which it does before it maps anything.
    [[nodiscard]] bool holdsItsSegments() const {
        if (header_->e_phentsize != sizeof(Segment)) return true;
        auto const length = header_->e_phnum * sizeof(Segment);
        auto const table = file_.read(header_->e_phoff, length);
        if (table.size() < length) return false;
        for (std::size_t index = 0; index < header_->e_phnum; ++index) {
            Segment segment;
            std::memcpy(&segment, table.data() + index * sizeof segment, sizeof segment);
            if (segment.p_type == PT_LOAD && (segment.p_offset > file_.size() ||
                                              segment.p_filesz > file_.size() - segment.p_offset)) {
                return false;
            }
        }
        return true;
    }

    /// The text at an offset into a section, up to a NUL or the end of the section; empty when
    /// that is more than `longest` bytes away.
    [[nodiscard]] std::string textIn(Section const& section, std::uint64_t offset,
                                     std::size_t longest) const {
        auto const start = std::min<std::uint64_t>(section.sh_offset, file_.size());
        auto const length = std::min<std::uint64_t>(section.sh_size, file_.size() - start);
        auto const rest = length - std::min(offset, length);
        auto bytes = file_.read(start + length - rest, std::min<std::uint64_t>(rest, longest + 1));
        auto const end = bytes.find('\0');
        if (end == std::string::npos && bytes.size() > longest) return {};
        bytes.resize(std::min(end, bytes.size()));
        return bytes;
    }

    RegularFile file_;
    std::optional<ElfW(Ehdr)> header_;
};

bool isVersion(std::string_view text) {
    return std::ranges::all_of(splitString(text, "."), isNumeric);
}

void* load(std::string const& path) {
    ElfImage const image(path);
    if (!image.isReadable()) throw ZelkException(ZELK_DATEI_FEHLT, "Die Datei ist nicht lesbar.");
    // The loader maps a truncated library without complaint and then dies of a bus error.
    if (!image.isComplete()) {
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
    ElfImage const image(bare ? getFullFilename(Einstellungen().basisHomeDir(), file) : file);
    auto const versions = splitString(image.sectionText(kStampSection, kLongestStamp), ";");
    if (versions.size() != 2 || !std::ranges::all_of(versions, isVersion)) return false;
    productVersion = versions[0];
    fileVersion = versions[1];
    return true;
}
