#pragma once

/// @file
/// Library files damaged as copying and stripping tools leave them.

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

}  // namespace zelk::test
