#pragma once

/// @file
/// Library files damaged as copying and stripping tools leave them, or as bits that flip on the
/// way.

#include <cstddef>
#include <string>

namespace zelk::test {

/// What a damaged library keeps of the header fields that find its section table.
enum class SectionTable {
    Gone,        ///< offset, count and index of the names 0, as stripping tools can leave them
    OffsetGone,  ///< only the offset 0
};

/// A library of this machine's kind with the fields of its section table damaged.
[[nodiscard]] std::string withDamagedSectionTable(std::string library, SectionTable table);

/// The length at which a library of this machine's kind holds half of what the loader maps of it.
[[nodiscard]] std::size_t halfOfTheSegments(std::string const& library);

/// Where the last loadable segment of a library of this machine's kind begins in the file.
[[nodiscard]] std::size_t startOfTheLastSegment(std::string const& library);

/// Headers of a library that contradict each other, each of them the system's loader's death.
enum class Contradiction {
    DynamicOutsideEverySegment,
    RelroOfHalfTheAddressSpace,  ///< 2^63 bytes
    MoreFileThanMemory,          ///< a segment's file bytes exceed its memory
    EndWraps,                    ///< a segment's memory ends past the highest address
    OverlappingSegments,
    DynamicWithoutEnd,  ///< no end entry among the dynamic entries
    RelocationsWithoutEntrySize,
    NeededNameOutsideTheStrings,
    InitialisersOutsideEverySegment,
    ProgramHeadersElsewhere,  ///< PT_PHDR names other bytes than the program header table
    ThreadDataAboveItsBlock,  ///< PT_TLS with more file bytes than memory
    PropertiesOutsideEverySegment,
    UnwindTableOutsideEverySegment,
    SymbolTableLost,  ///< its entry's tag damaged, while relocations and hash refer to it
    MoreRelativeThanRelocations,
    InitialisersOffTheirAlignment,
    DataSegmentReadOnly,    ///< the segment that holds the dynamic entries, without write access
    GnuFilterOfThreeWords,  ///< in a table without buckets, whose filter alone is wrong
    FirstRelativeOfAnotherType,
    RelocationsFewerThanTheirRelativeCount,
    PltRelocationsWithoutAddends,
    LaterRelocationSizeOfAnotherSize,  ///< a second entry of the relocation size, after the first
    SysvBucketsPastTheirSegment,  ///< @pre a SysV hash table, which alone is left to the loader
    SysvChainsPastTheirSegment,   ///< @pre a SysV hash table, which alone is left to the loader
    SysvBucketsPastTheChains,     ///< @pre a SysV hash table, which alone is left to the loader
    GnuBucketsPastTheChains,
    GnuBucketBeforeItsFirstSymbol,
    GnuChainWithoutEnd,        ///< the last bucket's chain runs to the end of its segment's bytes
    SymbolsPastTheirSegment,   ///< the symbol table moved to the end of its segment
    VersionsPastTheirSegment,  ///< the table of symbol versions likewise
    VersionNameOutsideTheStrings,
    VersionNeedOfAFileNotNeeded,
};

/// A library of this machine's kind with two of its headers at odds.
[[nodiscard]] std::string withContradiction(std::string library, Contradiction contradiction);

/// What makes a library one for another machine.
enum class OtherMachine { Class32, BigEndian, Processor };

/// A library of this machine's kind, marked as one of another.
[[nodiscard]] std::string forOtherMachine(std::string library, OtherMachine machine);

}  // namespace zelk::test
