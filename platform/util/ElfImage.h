#pragma once

/// @file
/// The reader of library files, which looks at them before the system's loader does.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <link.h>

namespace zelk::zelkutil {

/// A regular file, read in pieces at given offsets.
class RegularFile {
public:
    /// A file that is no regular one stays closed; a FIFO does not block the opening.
    explicit RegularFile(std::string const& path);
    RegularFile(RegularFile const&) = delete;
    RegularFile& operator=(RegularFile const&) = delete;
    ~RegularFile();

    [[nodiscard]] bool isOpen() const noexcept { return descriptor_ >= 0; }
    [[nodiscard]] std::uint64_t size() const noexcept { return size_; }

    /// At most `count` bytes from `offset`, fewer where the file ends or cannot be read.
    [[nodiscard]] std::string read(std::uint64_t offset, std::size_t count) const;

private:
    void release() noexcept;

    int descriptor_;
    std::uint64_t size_ = 0;
};

/// A library file. It reads its headers, the dynamic entries, the records and tables behind them
/// that the system's loader asserts or walks without bounds, and the sections it is asked for,
/// never the rest of the file, and trusts no offset or size in them.
class ElfImage {
public:
    explicit ElfImage(std::string const& path);

    [[nodiscard]] bool isReadable() const noexcept { return file_.isOpen(); }

    /// Whether it is a library for another kind of machine: another word width, byte order or
    /// processor.
    [[nodiscard]] bool isForeign() const noexcept { return foreign_; }

    /// Whether the file holds all that the system's loader maps of it and, when it has a section
    /// table, reaches to the table's end, the last thing a linker writes.
    [[nodiscard]] bool isComplete() const;

    /// The first header that breaks what the system's loader takes for granted of the others, and
    /// dies of where it does not hold; none for a sound library.
    /// @pre the file is complete.
    [[nodiscard]] std::optional<std::string_view> contradiction() const;

    /// The text that begins the named section; empty when there is none or it is longer than
    /// `longest`.
    [[nodiscard]] std::string sectionText(std::string_view name, std::size_t longest) const;

private:
    using Section = ElfW(Shdr);
    using Segment = ElfW(Phdr);

    template <typename Record>
    [[nodiscard]] std::optional<Record> record(std::uint64_t offset) const;
    [[nodiscard]] std::optional<Section> section(std::size_t index) const;
    [[nodiscard]] std::optional<std::vector<Segment>> programHeaders() const;
    [[nodiscard]] bool holdsItsSegments() const;
    [[nodiscard]] std::vector<Segment> loadSegments() const;
    [[nodiscard]] std::optional<std::string_view> segmentContradiction(
        Segment const& segment, std::vector<Segment> const& loads) const;
    [[nodiscard]] std::optional<std::string_view> dynamicContradiction(
        Segment const& dynamic, std::vector<Segment> const& loads) const;
    [[nodiscard]] std::string textIn(Section const& section, std::uint64_t offset,
                                     std::size_t longest) const;

    RegularFile file_;
    bool foreign_ = false;
    std::optional<ElfW(Ehdr)> header_;
    std::optional<std::vector<Segment>> segments_;
};

}  // namespace zelk::zelkutil
