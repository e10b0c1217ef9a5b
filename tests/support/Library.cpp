#include "tests/support/Library.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <link.h>

namespace zelk::test {
namespace {

template <typename Record>
Record recordAt(std::string const& file, std::size_t offset) {
    Record record;
    std::memcpy(&record, file.data() + offset, sizeof record);
    return record;
}

}  // namespace

std::string withDamagedSectionTable(std::string library, SectionTable table) {
    auto header = recordAt<ElfW(Ehdr)>(library, 0);
    header.e_shoff = 0;
    if (table == SectionTable::Gone) {
        header.e_shnum = 0;
        header.e_shstrndx = 0;
    }
    std::memcpy(library.data(), &header, sizeof header);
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
