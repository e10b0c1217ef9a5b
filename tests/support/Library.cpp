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
