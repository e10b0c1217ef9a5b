#include "platform/util/ElfImage.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <limits>
#include <map>
#include <span>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelk::zelkutil {
namespace {

constexpr int kClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr int kByteOrder = std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
/// The machine, and the type of its relocations that add the load address.
#if defined(__x86_64__)
constexpr auto kMachine = EM_X86_64;
constexpr ElfW(Xword) kRelative = R_X86_64_RELATIVE;
#elif defined(__aarch64__)
constexpr auto kMachine = EM_AARCH64;
constexpr ElfW(Xword) kRelative = R_AARCH64_RELATIVE;
#elif defined(__powerpc64__)
constexpr auto kMachine = EM_PPC64;
constexpr ElfW(Xword) kRelative = R_PPC64_RELATIVE;
#elif defined(__riscv)
constexpr auto kMachine = EM_RISCV;
constexpr ElfW(Xword) kRelative = R_RISCV_RELATIVE;
#elif defined(__s390x__)
constexpr auto kMachine = EM_S390;
constexpr ElfW(Xword) kRelative = R_390_RELATIVE;
#else
#error "Name the ELF machine of this processor here."
#endif

using Segment = ElfW(Phdr);
using Dynamic = ElfW(Dyn);
using Tag = ElfW(Sxword);

/// Dynamic entries and the records of tables are read in pieces of this many.
constexpr std::size_t kPiece = 64;

/// A stretch of memory, as the headers give it.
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

/// The memory that the loader reserves for a segment.
Span memoryOf(Segment const& segment) {
    return {segment.p_vaddr, segment.p_memsz};
}

/// The part of that memory which it fills from the file.
Span imageOf(Segment const& segment) {
    return {segment.p_vaddr, segment.p_filesz};
}

/// Dynamic entries that the loader reads, without looking, wherever the first is present.
constexpr std::array<std::pair<Tag, Tag>, 12> kNeeded{{
    {DT_RELA, DT_RELASZ},
    {DT_RELA, DT_RELAENT},
    {DT_RELR, DT_RELRSZ},
    {DT_RELR, DT_RELRENT},
    {DT_PLTREL, DT_JMPREL},
    {DT_PLTREL, DT_PLTRELSZ},
    {DT_HASH, DT_STRTAB},
    {DT_GNU_HASH, DT_STRTAB},
    {DT_INIT_ARRAY, DT_INIT_ARRAYSZ},
    {DT_FINI_ARRAY, DT_FINI_ARRAYSZ},
    {DT_VERNEED, DT_VERSYM},
    {DT_VERDEF, DT_VERSYM},
}};

/// Entries that are of use only beside another. Where that one is lost, the loader passes over
/// what the first says is to be done, such as relocations or initialisers, and the library's code
/// runs on unprepared data.
constexpr std::array<std::pair<Tag, Tag>, 7> kCompanions{{
    {DT_RELASZ, DT_RELA},
    {DT_RELACOUNT, DT_RELA},
    {DT_JMPREL, DT_PLTREL},
    {DT_PLTRELSZ, DT_JMPREL},
    {DT_INIT_ARRAYSZ, DT_INIT_ARRAY},
    {DT_FINI_ARRAYSZ, DT_FINI_ARRAY},
    {DT_STRSZ, DT_STRTAB},
}};

/// Values that the loader asserts, and so ends the process where they differ. Every 64-bit
/// machine of this system relocates with addends.
constexpr std::array<std::pair<Tag, ElfW(Xword)>, 3> kAsserted{{
    {DT_RELAENT, sizeof(ElfW(Rela))},
    {DT_RELRENT, sizeof(ElfW(Relr))},
    {DT_PLTREL, DT_RELA},
}};

/// A table in memory that a dynamic entry points to, the entry that gives its size if any, and the
/// alignment of its records, as which the loader reads it.
struct Table {
    Tag address;
    Tag size;
    std::size_t alignment;
    std::string_view name;
    ElfW(Word) access = PF_R;
};

/// The tables that the loader reads, writes or calls into while it loads and relocates the
/// library, or when it unloads it.
constexpr std::array kTables{
    Table{DT_STRTAB, DT_STRSZ, 1, "DT_STRTAB"},
    Table{DT_SYMTAB, DT_NULL, alignof(ElfW(Sym)), "DT_SYMTAB"},
    Table{DT_HASH, DT_NULL, alignof(ElfW(Word)), "DT_HASH"},
    Table{DT_GNU_HASH, DT_NULL, alignof(ElfW(Addr)), "DT_GNU_HASH"},
    Table{DT_RELA, DT_RELASZ, alignof(ElfW(Rela)), "DT_RELA"},
    Table{DT_RELR, DT_RELRSZ, alignof(ElfW(Relr)), "DT_RELR"},
    Table{DT_JMPREL, DT_PLTRELSZ, alignof(ElfW(Rela)), "DT_JMPREL"},
    Table{DT_PLTGOT, DT_NULL, alignof(ElfW(Addr)), "DT_PLTGOT", PF_R | PF_W},
    Table{DT_INIT, DT_NULL, 1, "DT_INIT", PF_X},
    Table{DT_FINI, DT_NULL, 1, "DT_FINI", PF_X},
    Table{DT_INIT_ARRAY, DT_INIT_ARRAYSZ, alignof(ElfW(Addr)), "DT_INIT_ARRAY"},
    Table{DT_FINI_ARRAY, DT_FINI_ARRAYSZ, alignof(ElfW(Addr)), "DT_FINI_ARRAY"},
    Table{DT_VERSYM, DT_NULL, alignof(ElfW(Versym)), "DT_VERSYM"},
    Table{DT_VERDEF, DT_NULL, alignof(ElfW(Verdef)), "DT_VERDEF"},
    Table{DT_VERNEED, DT_NULL, alignof(ElfW(Verneed)), "DT_VERNEED"},
};

/// Entries that name a text in the string table by its offset.
constexpr std::array kNames{DT_NEEDED, DT_SONAME, DT_RPATH, DT_RUNPATH};

/// The dynamic entries that matter here, as the loader keeps them: of two with one tag the later.
/// Of the names it keeps the farthest, and those of the libraries needed.
class DynamicEntries {
public:
    void add(Dynamic const& entry) {
        if (std::ranges::find(kNames, entry.d_tag) != kNames.end()) {
            farthestName_ = std::max(farthestName_.value_or(0), entry.d_un.d_val);
            if (entry.d_tag == DT_NEEDED) needed_.push_back(entry.d_un.d_val);
        } else if (matters(entry.d_tag)) {
            values_[entry.d_tag] = entry.d_un.d_val;
        }
    }

    [[nodiscard]] std::optional<ElfW(Xword)> value(Tag tag) const {
        auto const found = values_.find(tag);
        return found != values_.end() ? std::optional(found->second) : std::nullopt;
    }
    [[nodiscard]] bool has(Tag tag) const { return values_.contains(tag); }
    [[nodiscard]] std::optional<ElfW(Xword)> farthestName() const noexcept { return farthestName_; }
    [[nodiscard]] std::vector<ElfW(Xword)> const& needed() const noexcept { return needed_; }

private:
    static bool matters(Tag tag) {
        auto const named = [tag](auto const& pair) {
            return pair.first == tag || pair.second == tag;
        };
        return std::ranges::any_of(kNeeded, named) || std::ranges::any_of(kCompanions, named) ||
               std::ranges::any_of(kAsserted,
                                   [tag](auto const& pair) { return pair.first == tag; }) ||
               std::ranges::any_of(kTables, [tag](Table const& table) {
                   return table.address == tag || table.size == tag;
               });
    }

    std::map<Tag, ElfW(Xword)> values_;
    std::optional<ElfW(Xword)> farthestName_;
    std::vector<ElfW(Xword)> needed_;
};

/// The loader reserves one stretch from the first segment's start to the last one's end, maps
/// each segment's file bytes into it and clears the rest of its memory.
bool areMappable(std::vector<Segment> const& loads) {
    for (std::size_t index = 0; index < loads.size(); ++index) {
        auto const& segment = loads[index];
        if (segment.p_filesz > segment.p_memsz || memoryOf(segment).wraps()) return false;
        if (index > 0 && memoryOf(loads[index - 1]).end() > segment.p_vaddr) return false;
    }
    return true;
}

/// The loadable segment whose memory, or whose image of the file, holds a stretch of memory, with
/// the access that the loader needs to it.
Segment const* holder(std::vector<Segment> const& loads, Span memory, Span (*part)(Segment const&),
                      ElfW(Word) access = PF_R) {
    auto const found = std::ranges::find_if(loads, [&](Segment const& load) {
        return (load.p_flags & access) == access && memory.within(part(load));
    });
    return found != loads.end() ? &*found : nullptr;
}

/// The loader reads the tables that the dynamic entries point to without bounds.
std::optional<std::string_view> contradictionOf(DynamicEntries const& entries,
                                                std::vector<Segment> const& loads) {
    // It relocates every library with its symbol table at hand.
    if (!entries.has(DT_SYMTAB)) return "DT_SYMTAB";
    using Rows = std::span<std::pair<Tag, Tag> const>;
    for (auto const rows : {Rows(kNeeded), Rows(kCompanions)}) {
        for (auto const& [tag, needed] : rows) {
            if (entries.has(tag) && !entries.has(needed)) return "PT_DYNAMIC";
        }
    }
    // It takes a symbol's version from a table that only these entries fill.
    if (entries.has(DT_VERSYM) && !entries.has(DT_VERNEED) && !entries.has(DT_VERDEF)) {
        return "DT_VERSYM";
    }
    // It takes so many of the first relocations for relative ones, and asserts that they are.
    if (entries.value(DT_RELACOUNT).value_or(0) >
        entries.value(DT_RELASZ).value_or(0) / sizeof(ElfW(Rela))) {
        return "DT_RELACOUNT";
    }
    for (auto const& [tag, value] : kAsserted) {
        if (entries.value(tag).value_or(value) != value) return "PT_DYNAMIC";
    }
    for (auto const& table : kTables) {
        auto const address = entries.value(table.address);
        if (!address) continue;
        Span const memory{*address,
                          table.size != DT_NULL ? entries.value(table.size).value_or(0) : 1};
        if (*address % table.alignment != 0 || !holder(loads, memory, memoryOf, table.access)) {
            return table.name;
        }
    }
    if (auto const name = entries.farthestName();
        name && (!entries.has(DT_STRTAB) || *name >= entries.value(DT_STRSZ).value_or(0))) {
        return "DT_STRTAB";
    }
    return std::nullopt;
}

/// The library as the loader maps it: its loadable segments over the bytes of the file.
/// @pre the file holds the image of each segment.
class Mapping {
public:
    Mapping(RegularFile const& file, std::vector<Segment> const& loads)
        : file_(file), loads_(loads) {}

    /// The readable segment whose memory, or its image of the file, holds a stretch whole.
    [[nodiscard]] Segment const* holder(Span memory,
                                        Span (*part)(Segment const&) = memoryOf) const {
        return zelkutil::holder(loads_, memory, part);
    }

    /// The record at an address; none where no readable segment holds it.
    template <typename Record>
    [[nodiscard]] std::optional<Record> record(std::uint64_t address) const {
        auto const* load = holder({address, sizeof(Record)});
        if (load == nullptr) return std::nullopt;
        Record result;
        std::memcpy(&result, bytes(*load, {address, sizeof result}).data(), sizeof result);
        return result;
    }

    /// Hands the records of a table to `visit`, a piece at a time, until it answers false.
    /// @pre the segment's memory holds the table.
    template <typename Record, typename Visit>
    void each(Segment const& load, std::uint64_t address, std::uint64_t count, Visit visit) const {
        for (std::uint64_t done = 0; done < count;) {
            auto const piece = std::min<std::uint64_t>(count - done, kPiece);
            auto const bytes =
                this->bytes(load, {address + done * sizeof(Record), piece * sizeof(Record)});
            for (std::size_t index = 0; index < piece; ++index, ++done) {
                Record record;
                std::memcpy(&record, bytes.data() + index * sizeof record, sizeof record);
                if (!visit(record)) return;
            }
        }
    }

    /// The text at an offset into the string table, up to the zero byte that ends it or the
    /// table's end.
    /// @pre a readable segment holds the string table, and the offset lies in it.
    [[nodiscard]] std::string text(DynamicEntries const& entries, std::uint64_t offset) const {
        Span const table{entries.value(DT_STRTAB).value_or(0), entries.value(DT_STRSZ).value_or(0)};
        auto const& load = *holder(table);
        std::string result;
        for (auto at = offset; at < table.size; at += kPiece) {
            auto const piece =
                bytes(load, {table.begin + at, std::min<std::uint64_t>(kPiece, table.size - at)});
            auto const end = piece.find('\0');
            result.append(piece, 0, end);
            if (end != std::string::npos) break;
        }
        return result;
    }

private:
    /// What the loader maps at a stretch of a segment's memory: the bytes of the file, and zeros
    /// past its image.
    [[nodiscard]] std::string bytes(Segment const& load, Span memory) const {
        auto const into = memory.begin - load.p_vaddr;
        auto bytes =
            file_.read(load.p_offset + into,
                       into < load.p_filesz ? std::min(memory.size, load.p_filesz - into) : 0);
        bytes.resize(memory.size, '\0');
        return bytes;
    }

    RegularFile const& file_;
    std::vector<Segment> const& loads_;
};

/// The loader takes a symbol that a hash table names from the symbol table, and its version from
/// the version table.
std::optional<std::string_view> symbolsContradiction(DynamicEntries const& entries,
                                                     std::uint64_t count, Mapping const& mapping) {
    if (count > std::numeric_limits<std::uint64_t>::max() / sizeof(ElfW(Sym)) ||
        !mapping.holder({entries.value(DT_SYMTAB).value_or(0), count * sizeof(ElfW(Sym))})) {
        return "DT_SYMTAB";
    }
    if (auto const versions = entries.value(DT_VERSYM);
        versions && !mapping.holder({*versions, count * sizeof(ElfW(Versym))})) {
        return "DT_VERSYM";
    }
    return std::nullopt;
}

/// The loader asserts that the filter of the symbol hash table has a power of two words, and reads
/// it, the buckets behind it and the chains behind them without bounds. A bucket holds the index of
/// the first symbol of its chain, counted among the symbols that the table holds; a chain ends at a
/// word with its lowest bit set.
std::optional<std::string_view> gnuHashContradiction(DynamicEntries const& entries,
                                                     Mapping const& mapping) {
    struct Head {
        std::uint32_t buckets;
        std::uint32_t firstSymbol;
        std::uint32_t filterWords;
        std::uint32_t shift;
    };
    auto const address = entries.value(DT_GNU_HASH);
    if (!address) return std::nullopt;
    auto const head = mapping.record<Head>(*address);
    if (!head || !std::has_single_bit(head->filterWords)) return "DT_GNU_HASH";
    auto const filter = sizeof(Head) + std::uint64_t{head->filterWords} * sizeof(ElfW(Addr));
    Span const table{*address, filter + std::uint64_t{head->buckets} * sizeof(std::uint32_t)};
    auto const* load = mapping.holder(table);
    if (load == nullptr) return "DT_GNU_HASH";

    std::uint32_t last = 0;
    bool before = false;
    mapping.each<std::uint32_t>(*load, *address + filter, head->buckets, [&](std::uint32_t first) {
        before = first != 0 && first < head->firstSymbol;
        last = std::max(last, first);
        return !before;
    });
    if (before) return "DT_GNU_HASH";
    if (last == 0) return std::nullopt;
    // The chain of the highest bucket ends last; past the file's bytes none ends.
    auto const skipped = std::uint64_t{last - head->firstSymbol} * sizeof(std::uint32_t);
    auto const* chains = mapping.holder({table.end(), skipped + sizeof(std::uint32_t)}, imageOf);
    if (chains == nullptr) return "DT_GNU_HASH";
    auto const start = table.end() + skipped;
    auto symbols = std::uint64_t{last};
    bool ended = false;
    mapping.each<std::uint32_t>(*chains, start,
                                (imageOf(*chains).end() - start) / sizeof(std::uint32_t),
                                [&](std::uint32_t word) {
                                    ++symbols;
                                    ended = (word & 1U) != 0;
                                    return !ended;
                                });
    if (!ended) return "DT_GNU_HASH";
    return symbolsContradiction(entries, symbols, mapping);
}

/// The older symbol hash table counts its buckets and, as many as there are symbols, the links of
/// their chains, and holds them behind the two counts; a bucket holds the index of a symbol. The
/// loader reads them without bounds.
std::optional<std::string_view> sysvHashContradiction(DynamicEntries const& entries,
                                                      Mapping const& mapping) {
    auto const address = entries.value(DT_HASH);
    if (!address) return std::nullopt;
    auto const head = mapping.record<std::array<Elf_Symndx, 2>>(*address);
    if (!head) return "DT_HASH";
    auto const* load = mapping.holder({*address, sizeof *head});
    auto const words = (memoryOf(*load).end() - *address) / sizeof(Elf_Symndx) - head->size();
    auto const buckets = (*head)[0];
    auto const chains = (*head)[1];
    if (buckets > words || chains > words - buckets) return "DT_HASH";
    bool held = true;
    mapping.each<Elf_Symndx>(*load, *address + sizeof *head, buckets, [&](Elf_Symndx symbol) {
        held = symbol < chains;
        return held;
    });
    if (!held) return "DT_HASH";
    return symbolsContradiction(entries, chains, mapping);
}

/// The loader walks the versions that the library needs of others, by file and then by version,
/// and asserts that it has loaded each file for the library. Each record gives the distance to the
/// next one, and the last none.
std::optional<std::string_view> versionContradiction(DynamicEntries const& entries,
                                                     Mapping const& mapping) {
    // Without a string table it leaves versions aside.
    auto const address = entries.value(DT_VERNEED);
    if (!address || !entries.has(DT_STRTAB)) return std::nullopt;
    std::vector<std::string> needed;
    std::ranges::transform(entries.needed(), std::back_inserter(needed),
                           [&](ElfW(Xword) name) { return mapping.text(entries, name); });
    auto const names = entries.value(DT_STRSZ).value_or(0);
    auto const next = [](std::uint64_t at, std::uint32_t distance) {
        return Span{at, distance}.wraps() ? std::nullopt : std::optional(at + distance);
    };
    for (std::optional<std::uint64_t> at = *address; at;) {
        auto const need = mapping.record<ElfW(Verneed)>(*at);
        if (!need || need->vn_file >= names ||
            std::ranges::find(needed, mapping.text(entries, need->vn_file)) == needed.end()) {
            return "DT_VERNEED";
        }
        for (auto version = next(*at, need->vn_aux);;) {
            auto const aux = version ? mapping.record<ElfW(Vernaux)>(*version) : std::nullopt;
            if (!aux || aux->vna_name >= names) return "DT_VERNEED";
            if (aux->vna_next == 0) break;
            version = next(*version, aux->vna_next);
        }
        if (need->vn_next == 0) return std::nullopt;
        at = next(*at, need->vn_next);
    }
    return "DT_VERNEED";
}

/// The loader takes the first relocations for relative ones, as many as the count says, and
/// asserts their type.
/// @pre the relocations hold that many.
std::optional<std::string_view> relativeContradiction(DynamicEntries const& entries,
                                                      Mapping const& mapping) {
    auto const count = entries.value(DT_RELACOUNT).value_or(0);
    if (count == 0) return std::nullopt;
    auto const address = entries.value(DT_RELA).value_or(0);
    auto const* load = mapping.holder({address, count * sizeof(ElfW(Rela))}, imageOf);
    if (load == nullptr) return "DT_RELACOUNT";
    bool relative = true;
    mapping.each<ElfW(Rela)>(*load, address, count, [&relative](ElfW(Rela) const& relocation) {
        relative = ELF64_R_TYPE(relocation.r_info) == kRelative;
        return relative;
    });
    if (!relative) return "DT_RELACOUNT";
    return std::nullopt;
}

}  // namespace

RegularFile::RegularFile(std::string const& path)
    : descriptor_(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
    struct stat status {};
    if (descriptor_ >= 0 && fstat(descriptor_, &status) == 0 && S_ISREG(status.st_mode)) {
        size_ = static_cast<std::uint64_t>(status.st_size);
    } else {
        release();
    }
}

RegularFile::~RegularFile() {
    release();
}

std::string RegularFile::read(std::uint64_t offset, std::size_t count) const {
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

void RegularFile::release() noexcept {
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = -1;
}

ElfImage::ElfImage(std::string const& path) : file_(path) {
    auto const ident = file_.read(0, EI_NIDENT);
    if (ident.size() < SELFMAG || ident.compare(0, SELFMAG, ELFMAG) != 0) return;
    if (ident.size() > EI_DATA && (static_cast<unsigned char>(ident[EI_CLASS]) != kClass ||
                                   static_cast<unsigned char>(ident[EI_DATA]) != kByteOrder)) {
        foreign_ = true;
        return;
    }
    auto const header = record<ElfW(Ehdr)>(0);
    if (!header) return;
    // A processor of its own does not keep its stamp from being read.
    foreign_ = header->e_machine != kMachine;
    if (header->e_shoff <= file_.size()) header_ = header;
    if (header_) segments_ = programHeaders();
}

bool ElfImage::isComplete() const {
    return header_ && holdsItsSegments() &&
           (header_->e_shnum == 0 || section(header_->e_shnum - 1U));
}

std::optional<std::string_view> ElfImage::contradiction() const {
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

std::string ElfImage::sectionText(std::string_view name, std::size_t longest) const {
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

template <typename Record>
std::optional<Record> ElfImage::record(std::uint64_t offset) const {
    auto const bytes = file_.read(offset, sizeof(Record));
    if (bytes.size() < sizeof(Record)) return std::nullopt;
    Record result;
    std::memcpy(&result, bytes.data(), sizeof result);
    return result;
}

std::optional<ElfImage::Section> ElfImage::section(std::size_t index) const {
    return record<Section>(header_->e_shoff + index * sizeof(Section));
}

/// None when the file is cut inside the table. A table of records of another size is the loader's
/// to refuse, which it does before it maps anything: it counts as empty.
std::optional<std::vector<Segment>> ElfImage::programHeaders() const {
    if (header_->e_phentsize != sizeof(Segment)) return std::vector<Segment>();
    auto const length = header_->e_phnum * sizeof(Segment);
    auto const table = file_.read(header_->e_phoff, length);
    if (table.size() < length) return std::nullopt;
    std::vector<Segment> segments(header_->e_phnum);
    for (std::size_t index = 0; index < segments.size(); ++index) {
        std::memcpy(&segments[index], table.data() + index * sizeof(Segment), sizeof(Segment));
    }
    return segments;
}

/// Whether the program header table and every loadable segment lie inside the file.
bool ElfImage::holdsItsSegments() const {
    return segments_ && std::ranges::all_of(*segments_, [this](Segment const& segment) {
               return segment.p_type != PT_LOAD ||
                      (segment.p_offset <= file_.size() &&
                       segment.p_filesz <= file_.size() - segment.p_offset);
           });
}

std::vector<Segment> ElfImage::loadSegments() const {
    std::vector<Segment> loads;
    std::ranges::copy_if(*segments_, std::back_inserter(loads),
                         [](Segment const& segment) { return segment.p_type == PT_LOAD; });
    return loads;
}

/// The loader reads each of these segments in the memory of the loadable ones.
std::optional<std::string_view> ElfImage::segmentContradiction(
    Segment const& segment, std::vector<Segment> const& loads) const {
    switch (segment.p_type) {
    case PT_DYNAMIC:
        // It reads the entries as records in their own alignment, and adds the load address to
        // those that hold one where the segment says it is writable.
        if (segment.p_filesz != 0 &&
            (segment.p_vaddr % alignof(Dynamic) != 0 ||
             !holder(loads, imageOf(segment), imageOf, PF_R | (segment.p_flags & PF_W)))) {
            return "PT_DYNAMIC";
        }
        break;
    case PT_GNU_RELRO:
        // It relocates what the segment holds before it makes it read-only.
        if (!holder(loads, memoryOf(segment), memoryOf, PF_R | PF_W)) return "PT_GNU_RELRO";
        break;
    case PT_GNU_EH_FRAME:
        // The unwinder reads it when an exception leaves a function of the library.
        if (!holder(loads, memoryOf(segment), memoryOf)) return "PT_GNU_EH_FRAME";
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
        if (auto const* load =
                holder(loads, {segment.p_vaddr, std::uint64_t{header_->e_phnum} * sizeof(Segment)},
                       imageOf);
            load == nullptr ||
            load->p_offset + (segment.p_vaddr - load->p_vaddr) != header_->e_phoff) {
            return "PT_PHDR";
        }
        break;
    default: break;
    }
    return std::nullopt;
}

/// The loader walks the dynamic entries up to the end entry, where it finds them in memory.
/// @pre the segment lies in the image of a loadable one.
std::optional<std::string_view> ElfImage::dynamicContradiction(
    Segment const& dynamic, std::vector<Segment> const& loads) const {
    auto const& load = *holder(loads, imageOf(dynamic), imageOf);
    auto const start = load.p_offset + (dynamic.p_vaddr - load.p_vaddr);
    auto const count = dynamic.p_filesz / sizeof(Dynamic);
    DynamicEntries entries;
    for (std::size_t done = 0; done < count;) {
        auto const piece = std::min(count - done, kPiece);
        auto const bytes = file_.read(start + done * sizeof(Dynamic), piece * sizeof(Dynamic));
        if (bytes.size() < piece * sizeof(Dynamic)) break;
        for (std::size_t index = 0; index < piece; ++index, ++done) {
            Dynamic entry;
            std::memcpy(&entry, bytes.data() + index * sizeof entry, sizeof entry);
            if (entry.d_tag == DT_NULL) {
                if (auto const fault = contradictionOf(entries, loads)) return fault;
                Mapping const mapping{file_, loads};
                for (auto const check : {gnuHashContradiction, sysvHashContradiction,
                                         versionContradiction, relativeContradiction}) {
                    if (auto const fault = check(entries, mapping)) return fault;
                }
                return std::nullopt;
            }
            entries.add(entry);
        }
    }
    return "PT_DYNAMIC";
}

/// The text at an offset into a section, up to a NUL or the end of the section; empty when that is
/// more than `longest` bytes away.
std::string ElfImage::textIn(Section const& section, std::uint64_t offset,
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

}  // namespace zelk::zelkutil
