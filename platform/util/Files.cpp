/*
 * Joins and takes apart paths, reads whole files into memory and lists the files of a folder. Most
 * path functions pass an error_code, so a failed lookup gives an empty path or false instead of an
 * exception. Reading checks the expected size against memoryLimit() before it allocates, while
 * DirReader keeps its error in fehler_.
 */
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <limits>
#include <new>
#include <stdexcept>

#include <fnmatch.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>

#include <zelk/util/Files.h>

namespace zelk::zelkutil {

namespace fs = std::filesystem;

namespace {

/// The most bytes the process could ever hold: the machine's memory and swap, or less where the
/// address space of the process is limited. Asking for more would end the process, not fail.
std::uintmax_t memoryLimit() {
    auto limit = std::numeric_limits<std::uintmax_t>::max();
    struct sysinfo memory {};
    if (sysinfo(&memory) == 0) {
        // The counts are in units of mem_unit bytes; widening comes first so that the sum cannot
        // overflow a narrower long.
        limit = (std::uintmax_t{memory.totalram} + memory.totalswap) * memory.mem_unit;
    }
    rlimit space{};
    if (getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY) {
        limit = std::min<std::uintmax_t>(limit, space.rlim_cur);
    }
    return limit;
}

}  // namespace

std::string concatPath(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    // An absolute right-hand side would replace the folder, so the root is stripped: "/a" and
    // "/b/c" give "/a/b/c".
    return fs::path(folder) / fs::path(name).relative_path();
}

std::string getFullFilename(std::string_view folder, std::string_view name) {
    return concatPath(folder, name);
}

bool isAbsolutePath(std::string_view path) {
    return fs::path(path).is_absolute();
}

std::string getAbsolutePath(std::string_view path) {
    std::error_code ignored;
    return fs::absolute(path, ignored);
}

std::string getOnlyPathOfFullFilename(std::string_view path) {
    return fs::path(path).parent_path();
}

std::string getOnlyFilenameOfFullFilename(std::string_view path) {
    return fs::path(path).filename();
}

std::string getCurrentDirectory() {
    std::error_code ignored;
    return fs::current_path(ignored);
}

std::string getApplicationDirectory() {
    std::error_code ignored;
    return fs::read_symlink("/proc/self/exe", ignored).parent_path();
}

bool fileExists(std::string_view path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

std::optional<std::string> readBinaryFromFile(std::string_view path, std::size_t maxBytes) {
    std::error_code error;
    auto const size = fs::file_size(path, error);  // fails for all but regular files
    if (error) return std::nullopt;
    // The size is only where reading starts: a file of /proc reports 0 and holds more.
    auto const expected = std::min<std::uintmax_t>(size, maxBytes);
    if (expected > memoryLimit()) return std::nullopt;

    std::ifstream file(fs::path(path), std::ios::binary);
    if (!file) return std::nullopt;
    try {
        std::string bytes(expected, '\0');
        file.read(bytes.data(), std::ssize(bytes));
        // A file that shrank since its size was taken yields fewer bytes; the zero padding is cut
        // off.
        bytes.resize(static_cast<std::size_t>(file.gcount()));
        std::array<char, 4096> more{};
        // A full first read leaves the stream good, so this looks for more. With size 0 and
        // maxBytes 5000 it asks for 4096 bytes, then 904.
        while (file && bytes.size() < maxBytes) {
            auto const wanted = std::min(more.size(), maxBytes - bytes.size());
            file.read(more.data(), static_cast<std::streamsize>(wanted));
            bytes.append(more.data(), static_cast<std::size_t>(file.gcount()));
        }
        // Reaching the end sets only the eof and fail bits, which is no error here.
        if (file.bad()) return std::nullopt;
        return bytes;
    } catch (std::bad_alloc const&) {
        return std::nullopt;
    } catch (std::length_error const&) {
        return std::nullopt;
    }
}

DirReader::DirReader(std::string const& folder, std::string const& pattern) {
    // To fnmatch, "*.*" demands a dot and would miss names without one.
    char const* const glob = pattern == "*.*" ? "*" : pattern.c_str();
    fs::directory_iterator entry(folder, fehler_);
    // A missing folder counts as an empty one; the failed iterator equals end, so the loop is
    // skipped.
    if (fehler_ == std::errc::no_such_file_or_directory) fehler_.clear();
    for (fs::directory_iterator const end; entry != end; entry.increment(fehler_)) {
        std::string name = entry->path().filename();
        std::error_code ignored;
        // A symbolic link is listed whatever it points to, even a folder or nothing.
        bool const listed = entry->is_symlink(ignored) || entry->is_regular_file(ignored);
        if (listed && fnmatch(glob, name.c_str(), 0) == 0) files_.push_back(std::move(name));
    }
    // Directory iteration has no specified order.
    std::ranges::sort(files_);
}

}  // namespace zelk::zelkutil
