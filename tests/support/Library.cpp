#include "tests/support/Library.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <link.h>

namespace zelk::test {
namespace {

template <typename Record>
Record recordAt(std::string const& file, std::size_t offset) {
    Record record;
    std::memcpy(&record, file.data() + offset, sizeof record);
    return record;
}

template <typename Record>
void writeAt(std::string& file, std::size_t offset, Record const& record) {
    std::memcpy(file.data() + offset, &record, sizeof record);
}

/// The offsets of the program headers of a type, in the order of the table.
std::vector<std::size_t> segmentsOf(std::string const& library, ElfW(Word) type) {
    auto const header = recordAt<ElfW(Ehdr)>(library, 0);
    std::vector<std::size_t> offsets;
    for (std::size_t index = 0; index < header.e_phnum; ++index) {
        auto const offset = header.e_phoff + index * sizeof(ElfW(Phdr));
        if (recordAt<ElfW(Phdr)>(library, offset).p_type == type) offsets.push_back(offset);
    }
    if (offsets.empty()) throw std::invalid_argument("no segment of type " + std::to_string(type));
    return offsets;
}

std::size_t segmentAt(std::string const& library, ElfW(Word) type) {
    return segmentsOf(library, type).front();
}

/// Changes a program header.
template <typename Change>
void changeSegment(std::string& library, std::size_t offset, Change change) {
    auto segment = recordAt<ElfW(Phdr)>(library, offset);
    change(segment);
    writeAt(library, offset, segment);
}

/// Changes each dynamic entry of a tag.
template <typename Change>
void changeEntries(std::string& library, ElfW(Sxword) tag, Change change) {
    auto const dynamic = recordAt<ElfW(Phdr)>(library, segmentAt(library, PT_DYNAMIC));
    for (auto offset = dynamic.p_offset; offset < dynamic.p_offset + dynamic.p_filesz;
         offset += sizeof(ElfW(Dyn))) {
        auto entry = recordAt<ElfW(Dyn)>(library, offset);
        if (entry.d_tag != tag) continue;
        change(entry);
        writeAt(library, offset, entry);
    }
}

/// The offset of the first dynamic entry of a tag.
std::size_t entryAt(std::string const& library, ElfW(Sxword) tag) {
    auto const dynamic = recordAt<ElfW(Phdr)>(library, segmentAt(library, PT_DYNAMIC));
    for (auto offset = dynamic.p_offset; offset < dynamic.p_offset + dynamic.p_filesz;
         offset += sizeof(ElfW(Dyn))) {
        if (recordAt<ElfW(Dyn)>(library, offset).d_tag == tag) return offset;
    }
    throw std::invalid_argument("no dynamic entry of tag " + std::to_string(tag));
}

ElfW(Xword) entryValue(std::string const& library, ElfW(Sxword) tag) {
    return recordAt<ElfW(Dyn)>(library, entryAt(library, tag)).d_un.d_val;
}

/// The loadable segment whose memory holds an address.
ElfW(Phdr) segmentOf(std::string const& library, ElfW(Addr) address) {
    for (auto const offset : segmentsOf(library, PT_LOAD)) {
        auto const segment = recordAt<ElfW(Phdr)>(library, offset);
        if (address >= segment.p_vaddr && address - segment.p_vaddr < segment.p_memsz) {
            return segment;
        }
    }
    throw std::invalid_argument("no segment at address " + std::to_string(address));
}

/// The offset of the file's bytes that a loadable segment maps to an address.
std::size_t offsetOf(std::string const& library, ElfW(Addr) address) {
    auto const segment = segmentOf(library, address);
    if (address - segment.p_vaddr >= segment.p_filesz) {
        throw std::invalid_argument("no file bytes at address " + std::to_string(address));
    }
    return segment.p_offset + (address - segment.p_vaddr);
}

ElfW(Addr) endOfSegment(std::string const& library, ElfW(Addr) address) {
    auto const segment = segmentOf(library, address);
    return segment.p_vaddr + segment.p_memsz;
}

/// Changes a record at an address of the library's memory.
template <typename Record, typename Change>
void changeAt(std::string& library, ElfW(Addr) address, Change change) {
    auto const offset = offsetOf(library, address);
    auto record = recordAt<Record>(library, offset);
    change(record);
    writeAt(library, offset, record);
}

/// The head of a GNU hash table.
struct GnuHash {
    std::uint32_t buckets;
    std::uint32_t firstSymbol;
    std::uint32_t filterWords;
    std::uint32_t shift;
};

/// Far beyond every segment of a plug-in.
constexpr ElfW(Addr) kNowhere = ElfW(Addr){1} << 40;
/// A tag that the loader passes over.
constexpr ElfW(Sxword) kIgnored = DT_LOOS;

}  // namespace

std::string withContradiction(std::string library, Contradiction contradiction) {
    // A note segment turned into another kind points to bytes of the file that the loader maps.
    auto const note = [&library](ElfW(Word) type, auto change) {
        changeSegment(library, segmentAt(library, PT_NOTE), [&](ElfW(Phdr) & segment) {
            segment.p_type = type;
            change(segment);
        });
    };
    auto const entry = [&library](ElfW(Sxword) tag, auto change) {
        changeEntries(library, tag, change);
    };
    switch (contradiction) {
    case Contradiction::DynamicOutsideEverySegment:
        changeSegment(library, segmentAt(library, PT_DYNAMIC),
                      [](ElfW(Phdr) & segment) { segment.p_vaddr = kNowhere; });
        break;
    case Contradiction::RelroOfHalfTheAddressSpace:
        changeSegment(library, segmentAt(library, PT_GNU_RELRO),
                      [](ElfW(Phdr) & segment) { segment.p_memsz = ElfW(Xword){1} << 63; });
        break;
    case Contradiction::MoreFileThanMemory:
        changeSegment(library, segmentsOf(library, PT_LOAD).back(),
                      [](ElfW(Phdr) & segment) { segment.p_memsz = segment.p_filesz / 2; });
        break;
    case Contradiction::EndWraps:
        changeSegment(library, segmentsOf(library, PT_LOAD).back(), [](ElfW(Phdr) & segment) {
            segment.p_memsz = std::numeric_limits<ElfW(Xword)>::max() - segment.p_vaddr + 0x10;
        });
        break;
    case Contradiction::OverlappingSegments: {
        auto const first = recordAt<ElfW(Phdr)>(library, segmentAt(library, PT_LOAD));
        changeSegment(library, segmentsOf(library, PT_LOAD).at(1),
                      [&first](ElfW(Phdr) & segment) { segment.p_vaddr = first.p_vaddr; });
        break;
    }
    case Contradiction::DynamicWithoutEnd:
        entry(DT_NULL, [](ElfW(Dyn) & end) { end.d_tag = kIgnored; });
        break;
    case Contradiction::RelocationsWithoutEntrySize:
        entry(DT_RELAENT, [](ElfW(Dyn) & size) { size.d_tag = kIgnored; });
        break;
    case Contradiction::NeededNameOutsideTheStrings:
        entry(DT_NEEDED, [](ElfW(Dyn) & name) { name.d_un.d_val = kNowhere; });
        break;
    case Contradiction::InitialisersOutsideEverySegment:
        entry(DT_INIT_ARRAY, [](ElfW(Dyn) & table) { table.d_un.d_ptr = kNowhere; });
        break;
    case Contradiction::ProgramHeadersElsewhere: note(PT_PHDR, [](ElfW(Phdr)&) {}); break;
    case Contradiction::ThreadDataAboveItsBlock:
        note(PT_TLS, [](ElfW(Phdr) & segment) { segment.p_memsz = segment.p_filesz / 2; });
        break;
    case Contradiction::PropertiesOutsideEverySegment:
        note(PT_GNU_PROPERTY, [](ElfW(Phdr) & segment) {
            segment.p_vaddr = kNowhere;
            segment.p_align = sizeof(void*);
        });
        break;
    case Contradiction::UnwindTableOutsideEverySegment:
        changeSegment(library, segmentAt(library, PT_GNU_EH_FRAME),
                      [](ElfW(Phdr) & segment) { segment.p_vaddr = kNowhere; });
        break;
    case Contradiction::SymbolTableLost:
        entry(DT_SYMTAB, [](ElfW(Dyn) & table) { table.d_tag = kIgnored; });
        break;
    case Contradiction::MoreRelativeThanRelocations:
        entry(DT_RELACOUNT, [](ElfW(Dyn) & count) { count.d_un.d_val = kNowhere; });
        break;
    case Contradiction::InitialisersOffTheirAlignment:
        entry(DT_INIT_ARRAY, [](ElfW(Dyn) & table) { ++table.d_un.d_ptr; });
        break;
    case Contradiction::DataSegmentReadOnly:
        changeSegment(library, segmentsOf(library, PT_LOAD).back(),
                      [](ElfW(Phdr) & segment) { segment.p_flags = PF_R; });
        break;
    case Contradiction::SysvBucketsPastTheirSegment:
    case Contradiction::SysvChainsPastTheirSegment: {
        entry(DT_GNU_HASH, [](ElfW(Dyn) & table) { table.d_tag = kIgnored; });
        bool const buckets = contradiction == Contradiction::SysvBucketsPastTheirSegment;
        changeAt<Elf_Symndx>(library,
                             entryValue(library, DT_HASH) + (buckets ? 0 : sizeof(Elf_Symndx)),
                             [](Elf_Symndx& count) { count = Elf_Symndx{1} << 30; });
        break;
    }
    case Contradiction::SysvBucketsPastTheChains: {
        entry(DT_GNU_HASH, [](ElfW(Dyn) & table) { table.d_tag = kIgnored; });
        auto const table = entryValue(library, DT_HASH);
        auto const buckets = recordAt<Elf_Symndx>(library, offsetOf(library, table));
        for (std::size_t index = 0; index < buckets; ++index) {
            changeAt<Elf_Symndx>(library, table + (2 + index) * sizeof(Elf_Symndx),
                                 [](Elf_Symndx& symbol) { symbol = Elf_Symndx{1} << 30; });
        }
        break;
    }
    case Contradiction::GnuBucketsPastTheChains:
    case Contradiction::GnuBucketBeforeItsFirstSymbol: {
        auto const table = entryValue(library, DT_GNU_HASH);
        auto const head = recordAt<GnuHash>(library, offsetOf(library, table));
        auto const buckets = table + sizeof head + head.filterWords * sizeof(ElfW(Addr));
        if (contradiction == Contradiction::GnuBucketBeforeItsFirstSymbol) {
            changeAt<std::uint32_t>(library, buckets, [](std::uint32_t& first) { first = 1; });
            break;
        }
        for (std::size_t index = 0; index < head.buckets; ++index) {
            changeAt<std::uint32_t>(library, buckets + index * sizeof(std::uint32_t),
                                    [](std::uint32_t& first) { first = 1U << 30; });
        }
        break;
    }
    case Contradiction::GnuChainWithoutEnd: {
        auto const table = entryValue(library, DT_GNU_HASH);
        auto const head = recordAt<GnuHash>(library, offsetOf(library, table));
        auto const buckets = table + sizeof head + head.filterWords * sizeof(ElfW(Addr));
        auto const chains = buckets + head.buckets * sizeof(std::uint32_t);
        auto const segment = segmentOf(library, table);
        auto const lastWord = segment.p_vaddr + segment.p_filesz - sizeof(std::uint32_t);
        changeAt<std::uint32_t>(
            library, buckets + (head.buckets - 1) * sizeof(std::uint32_t),
            [&](std::uint32_t& first) {
                first = head.firstSymbol +
                        static_cast<std::uint32_t>((lastWord - chains) / sizeof first);
            });
        changeAt<std::uint32_t>(library, lastWord, [](std::uint32_t& word) { word = 0; });
        break;
    }
    case Contradiction::SymbolsPastTheirSegment:
        entry(DT_SYMTAB, [&library](ElfW(Dyn) & table) {
            table.d_un.d_ptr = endOfSegment(library, table.d_un.d_ptr) - sizeof(ElfW(Sym));
        });
        break;
    case Contradiction::VersionsPastTheirSegment:
        entry(DT_VERSYM, [&library](ElfW(Dyn) & table) {
            table.d_un.d_ptr = endOfSegment(library, table.d_un.d_ptr) - sizeof(ElfW(Versym));
        });
        break;
    case Contradiction::VersionNameOutsideTheStrings:
        changeAt<ElfW(Verneed)>(
            library, entryValue(library, DT_VERNEED), [&](ElfW(Verneed) & need) {
                changeAt<ElfW(Vernaux)>(
                    library, entryValue(library, DT_VERNEED) + need.vn_aux,
                    [](ElfW(Vernaux) & version) { version.vna_name = 1U << 30; });
            });
        break;
    case Contradiction::GnuFilterOfThreeWords:
        changeAt<GnuHash>(library, entryValue(library, DT_GNU_HASH), [](GnuHash& head) {
            head.buckets = 0;
            head.filterWords = 3;
        });
        break;
    case Contradiction::VersionNeedOfAFileNotNeeded:
        changeAt<ElfW(Verneed)>(library, entryValue(library, DT_VERNEED),
                                [](ElfW(Verneed) & need) { need.vn_file += 3; });
        break;
    case Contradiction::FirstRelativeOfAnotherType:
        changeAt<ElfW(Rela)>(library, entryValue(library, DT_RELA),
                             [](ElfW(Rela) & relocation) { relocation.r_info = 0; });
        break;
    case Contradiction::RelocationsFewerThanTheirRelativeCount: {
        auto const relative = entryValue(library, DT_RELACOUNT);
        entry(DT_RELASZ, [relative](ElfW(Dyn) & size) {
            size.d_un.d_val = (relative - 1) * sizeof(ElfW(Rela));
        });
        break;
    }
    case Contradiction::PltRelocationsWithoutAddends:
        entry(DT_PLTREL, [](ElfW(Dyn) & kind) { kind.d_un.d_val = DT_REL; });
        break;
    case Contradiction::LaterRelocationSizeOfAnotherSize: {
        // The linker leaves spare end entries behind the first.
        auto const end = entryAt(library, DT_NULL);
        if (recordAt<ElfW(Dyn)>(library, end + sizeof(ElfW(Dyn))).d_tag != DT_NULL) {
            throw std::invalid_argument("no spare end entry");
        }
        writeAt(library, end, ElfW(Dyn){DT_RELAENT, {sizeof(ElfW(Rel))}});
        break;
    }
    }
    return library;
}

std::string forOtherMachine(std::string library, OtherMachine machine) {
    switch (machine) {
    case OtherMachine::Class32: library[EI_CLASS] = ELFCLASS32; break;
    case OtherMachine::BigEndian: library[EI_DATA] = ELFDATA2MSB; break;
    case OtherMachine::Processor: {
        auto header = recordAt<ElfW(Ehdr)>(library, 0);
        header.e_machine = header.e_machine == EM_S390 ? EM_X86_64 : EM_S390;
        writeAt(library, 0, header);
        break;
    }
    }
    return library;
}

std::string withDamagedSectionTable(std::string library, SectionTable table) {
    auto header = recordAt<ElfW(Ehdr)>(library, 0);
    header.e_shoff = 0;
    if (table == SectionTable::Gone) {
        header.e_shnum = 0;
        header.e_shstrndx = 0;
    }
    writeAt(library, 0, header);
    return library;
}

std::size_t startOfTheLastSegment(std::string const& library) {
    return recordAt<ElfW(Phdr)>(library, segmentsOf(library, PT_LOAD).back()).p_offset;
}

std::size_t halfOfTheSegments(std::string const& library) {
    auto const header = recordAt<ElfW(Ehdr)>(library, 0);
    std::uint64_t mapped = 0;
    for (std::size_t index = 0; index < header.e_phnum; ++index) {
        auto const segment =
            recordAt<ElfW(Phdr)>(library, header.e_phoff + index * sizeof(ElfW(Phdr)));
        if (segment.p_type == PT_LOAD) {
            mapped = std::max<std::uint64_t>(mapped, segment.p_offset + segment.p_filesz);
        }
    }
    return mapped / 2;
}

}  // namespace zelk::test
