#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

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

#if defined(__x86_64__)
constexpr auto kMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr auto kMachine = EM_AARCH64;
#elif defined(__powerpc64__)
constexpr auto kMachine = EM_PPC64;
#elif defined(__riscv)
constexpr auto kMachine = EM_RISCV;
#elif defined(__s390x__)
constexpr auto kMachine = EM_S390;
#else
#error "Name the ELF machine of this processor here."
#endif

/// A stretch of memory or of the file, as the headers give it.
struct Span {
    std::uint64_t begin;
    std::uint64_t size;

    [[nodiscard]] bool wraps() const noexcept {
        return size > std::numeric_limits<std::uint64_t>::max() - begin;
    }
    [[nodiscard]] std::uint64_t end() const noexcept { return begin + size; }
    /// @param outer does not wrap.
    [[nodiscard]] bool within(Span const& outer) const noexcept {
        return !wraps() && begin >= outer.begin && end() <= outer.end();
    }
};

using Segment = ElfW(Phdr);
using Dynamic = ElfW(Dyn);

/// The memory that the loader reserves for a segment.
Span memoryOf(Segment const& segment) {
    return {segment.p_vaddr, segment.p_memsz};
}

/// The part of that memory which it fills from the file.
Span imageOf(Segment const& segment) {
    return {segment.p_vaddr, segment.p_filesz};
}

/// Dynamic entries that the loader reads, without looking, wherever the first is present.
constexpr std::array<std::pair<ElfW(Sxword), ElfW(Sxword)>, 8> kNeeded{{
    {DT_RELA, DT_RELASZ},
    {DT_RELA, DT_RELAENT},
    {DT_RELR, DT_RELRSZ},
    {DT_RELR, DT_RELRENT},
    {DT_PLTREL, DT_JMPREL},
    {DT_PLTREL, DT_PLTRELSZ},
    {DT_INIT_ARRAY, DT_INIT_ARRAYSZ},
    {DT_FINI_ARRAY, DT_FINI_ARRAYSZ},
}};

/// Values that the loader asserts, and so ends the process where they differ. Every 64-bit
/// machine of this system relocates with addends.
constexpr std::array<std::pair<ElfW(Sxword), ElfW(Xword)>, 3> kAsserted{{
    {DT_RELAENT, sizeof(ElfW(Rela))},
    {DT_RELRENT, sizeof(ElfW(Relr))},
    {DT_PLTREL, DT_RELA},
}};

/// A table in memory that a dynamic entry points to, and the entry that gives its size, if any.
struct Table {
    ElfW(Sxword) address;
    ElfW(Sxword) size;
    std::string_view name;
};

/// The tables that the loader reads or calls into while it loads and relocates the library.
constexpr std::array kTables{
    Table{DT_STRTAB, DT_STRSZ, "DT_STRTAB"},
    Table{DT_SYMTAB, DT_NULL, "DT_SYMTAB"},
    Table{DT_HASH, DT_NULL, "DT_HASH"},
    Table{DT_GNU_HASH, DT_NULL, "DT_GNU_HASH"},
    Table{DT_RELA, DT_RELASZ, "DT_RELA"},
    Table{DT_RELR, DT_RELRSZ, "DT_RELR"},
    Table{DT_JMPREL, DT_PLTRELSZ, "DT_JMPREL"},
    Table{DT_PLTGOT, DT_NULL, "DT_PLTGOT"},
    Table{DT_INIT, DT_NULL, "DT_INIT"},
    Table{DT_FINI, DT_NULL, "DT_FINI"},
    Table{DT_INIT_ARRAY, DT_INIT_ARRAYSZ, "DT_INIT_ARRAY"},
    Table{DT_FINI_ARRAY, DT_FINI_ARRAYSZ, "DT_FINI_ARRAY"},
    Table{DT_VERSYM, DT_NULL, "DT_VERSYM"},
    Table{DT_VERDEF, DT_NULL, "DT_VERDEF"},
    Table{DT_VERNEED, DT_NULL, "DT_VERNEED"},
};

/// Entries that name a text in the string table by its offset.
constexpr std::array kNames{DT_NEEDED, DT_SONAME, DT_RPATH, DT_RUNPATH};

/// The dynamic entries as the loader keeps them: of two with one tag the later, but every name.
class DynamicEntries {
public:
    explicit DynamicEntries(std::vector<Dynamic> const& entries) {
        for (auto const& entry : entries) {
            values_[entry.d_tag] = entry.d_un.d_val;
            if (std::ranges::find(kNames, entry.d_tag) != kNames.end()) {
                names_.push_back(entry.d_un.d_val);
            }
        }
    }

    [[nodiscard]] std::optional<ElfW(Xword)> value(ElfW(Sxword) tag) const {
        auto const found = values_.find(tag);
        return found != values_.end() ? std::optional(found->second) : std::nullopt;
    }
    [[nodiscard]] bool has(ElfW(Sxword) tag) const { return values_.contains(tag); }
    [[nodiscard]] std::vector<ElfW(Xword)> const& names() const noexcept { return names_; }

private:
    std::map<ElfW(Sxword), ElfW(Xword)> values_;
    std::vector<ElfW(Xword)> names_;
};

/// A library file. It reads only the headers and the sections it is asked for, so that its cost
/// does not grow with the file, and trusts no offset or size in them.
class ElfImage {
public:
    explicit ElfImage(std::string const& path) : file_(path) {
        auto const ident = file_.read(0, EI_NIDENT);
        if (ident.size() < SELFMAG || ident.compare(0, SELFMAG, ELFMAG) != 0) return;
        if (ident.size() > EI_DATA && (static_cast<unsigned char>(ident[EI_CLASS]) != kClass ||
                                       static_cast<unsigned char>(ident[EI_DATA]) != kByteOrder)) {
            foreign_ = true;
            return;
        }
        auto const header = record<ElfW(Ehdr)>(0);
        if (!header) return;
        foreign_ = header->e_machine != kMachine;
        if (!foreign_ && header->e_shoff <= file_.size()) header_ = header;
        if (header_) segments_ = programHeaders();
    }

    [[nodiscard]] bool isReadable() const noexcept { return file_.isOpen(); }

    /// Whether it is a library for another kind of machine: another word width, byte order or
    /// processor.
    [[nodiscard]] bool isForeign() const noexcept { return foreign_; }

    /// Whether the file holds all that the system's loader maps of it and, when it has a section
    /// table, reaches to the table's end, the last thing a linker writes.
    [[nodiscard]] bool isComplete() const {
        return header_ && holdsItsSegments() &&
               (header_->e_shnum == 0 || section(header_->e_shnum - 1U));
    }

    /// The first header that breaks what the system's loader takes for granted of the others, and
    /// dies of where it does not hold; none for a sound library.
    /// @pre the file is complete.
    [[nodiscard]] std::optional<std::string_view> contradiction() const {
        auto const loads = loadSegments();
        if (!areMappable(loads)) return "PT_LOAD";
        Segment const* dynamic = nullptr;
        for (auto const& segment : *segments_) {
            if (auto const fault = segmentContradiction(segment, loads)) return fault;
            if (segment.p_type == PT_DYNAMIC && segment.p_filesz != 0) dynamic = &segment;
        }
        // The loader refuses a library without a dynamic segment by itself.
        return dynamic != nullptr ? dynamicContradiction(*dynamic, loads) : std::nullopt;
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

    static constexpr int kClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
    static constexpr int kByteOrder =
        std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
    /// Dynamic entries are read in pieces of this many, since only the end entry tells how many.
    static constexpr std::size_t kDynamicPiece = 64;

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

    /// The program header table; none when the file is cut inside it. A table of records of
    /// another size is the loader's to refuse, which it does before it maps anything: it counts as
    /// empty.
    [[nodiscard]] std::optional<std::vector<Segment>> programHeaders() const {
        if (header_->e_phentsize != sizeof(Segment)) return std::vector<Segment>();
        auto const length = header_->e_phnum * sizeof(Segment);
        auto const table = file_.read(header_->e_phoff, length);
        if (table.size() < length) return std::nullopt;
        std::vector<Segment> segments(header_->e_phnum);
        std::memcpy(segments.data(), table.data(), length);
        return segments;
    }

    /// Whether the program header table and every loadable segment lie inside the file.
    [[nodiscard]] bool holdsItsSegments() const {
        return segments_ && std::ranges::all_of(*segments_, [this](Segment const& segment) {
                   return segment.p_type != PT_LOAD ||
                          (segment.p_offset <= file_.size() &&
                           segment.p_filesz <= file_.size() - segment.p_offset);
               });
    }

    [[nodiscard]] std::vector<Segment> loadSegments() const {
        std::vector<Segment> loads;
        std::ranges::copy_if(*segments_, std::back_inserter(loads),
                             [](Segment const& segment) { return segment.p_type == PT_LOAD; });
        return loads;
    }

    /// The loader reserves one stretch from the first segment's start to the last one's end, maps
    /// each segment's file bytes into it and clears the rest of its memory.
    [[nodiscard]] static bool areMappable(std::vector<Segment> const& loads) {
        for (std::size_t index = 0; index < loads.size(); ++index) {
            auto const& segment = loads[index];
            if (segment.p_filesz > segment.p_memsz || memoryOf(segment).wraps()) return false;
            if (index > 0 && memoryOf(loads[index - 1]).end() > segment.p_vaddr) return false;
        }
        return true;
    }

    /// The loadable segment whose memory, or whose image of the file, holds a stretch of memory.
    [[nodiscard]] static Segment const* holder(std::vector<Segment> const& loads, Span memory,
                                               Span (*part)(Segment const&)) {
        auto const found = std::ranges::find_if(
            loads, [&](Segment const& load) { return memory.within(part(load)); });
        return found != loads.end() ? &*found : nullptr;
    }

    /// The loader reads each of these segments in the memory of the loadable ones.
    [[nodiscard]] std::optional<std::string_view> segmentContradiction(
        Segment const& segment, std::vector<Segment> const& loads) const {
        switch (segment.p_type) {
        case PT_DYNAMIC:
            if (segment.p_filesz != 0 && !holder(loads, imageOf(segment), imageOf)) {
                return "PT_DYNAMIC";
            }
            break;
        case PT_GNU_RELRO:
            if (!holder(loads, memoryOf(segment), memoryOf)) return "PT_GNU_RELRO";
            break;
        case PT_GNU_PROPERTY:
            if (!holder(loads, memoryOf(segment), memoryOf)) return "PT_GNU_PROPERTY";
            break;
        case PT_TLS:
            // It copies the image of each thread's variables into a block of the segment's size.
            if (segment.p_memsz != 0 &&
                (segment.p_filesz > segment.p_memsz || !holder(loads, imageOf(segment), imageOf))) {
                return "PT_TLS";
            }
            break;
        case PT_PHDR:
            // It reads the program headers there once the file is mapped.
            if (auto const* load = holder(loads, {segment.p_vaddr, tableSize()}, imageOf);
                load == nullptr ||
                load->p_offset + (segment.p_vaddr - load->p_vaddr) != header_->e_phoff) {
                return "PT_PHDR";
            }
            break;
        default: break;
        }
        return std::nullopt;
    }

    /// The loader walks the dynamic entries up to the end entry, and reads the tables that they
    /// point to, without bounds.
    [[nodiscard]] std::optional<std::string_view> dynamicContradiction(
        Segment const& dynamic, std::vector<Segment> const& loads) const {
        auto const entries = dynamicEntries(dynamic, *holder(loads, imageOf(dynamic), imageOf));
        if (!entries) return "PT_DYNAMIC";
        for (auto const& [tag, needed] : kNeeded) {
            if (entries->has(tag) && !entries->has(needed)) return "PT_DYNAMIC";
        }
        for (auto const& [tag, value] : kAsserted) {
            if (entries->value(tag).value_or(value) != value) return "PT_DYNAMIC";
        }
        for (auto const& table : kTables) {
            auto const address = entries->value(table.address);
            if (!address) continue;
            Span const memory{*address,
                              table.size != DT_NULL ? entries->value(table.size).value_or(0) : 1};
            if (!holder(loads, memory, memoryOf)) return table.name;
        }
        auto const strings = entries->value(DT_STRSZ);
        if (!entries->names().empty() &&
            (!entries->has(DT_STRTAB) || !strings ||
             !std::ranges::all_of(entries->names(),
                                  [&](ElfW(Xword) offset) { return offset < *strings; }))) {
            return "DT_STRTAB";
        }
        return std::nullopt;
    }

    /// The entries up to the end entry, read from where the loader finds them in memory; none when
    /// the segment holds no end entry.
    [[nodiscard]] std::optional<DynamicEntries> dynamicEntries(Segment const& dynamic,
                                                               Segment const& load) const {
        auto const start = load.p_offset + (dynamic.p_vaddr - load.p_vaddr);
        auto const count = dynamic.p_filesz / sizeof(Dynamic);
        std::vector<Dynamic> entries;
        while (entries.size() < count) {
            auto const piece = std::min(count - entries.size(), kDynamicPiece);
            auto const bytes =
                file_.read(start + entries.size() * sizeof(Dynamic), piece * sizeof(Dynamic));
            if (bytes.size() < piece * sizeof(Dynamic)) return std::nullopt;
            for (std::size_t index = 0; index < piece; ++index) {
                auto& entry = entries.emplace_back();
                std::memcpy(&entry, bytes.data() + index * sizeof entry, sizeof entry);
                if (entry.d_tag == DT_NULL) return DynamicEntries(entries);
            }
        }
        return std::nullopt;
    }

    [[nodiscard]] std::uint64_t tableSize() const noexcept {
        return std::uint64_t{header_->e_phnum} * sizeof(Segment);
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
    bool foreign_ = false;
    std::optional<ElfW(Ehdr)> header_;
    std::optional<std::vector<Segment>> segments_;
};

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
