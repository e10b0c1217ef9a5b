#include <algorithm>
#include <filesystem>
#include <fstream>

#include <fnmatch.h>

#include <zelk/util/Files.h>

namespace zelk::zelkutil {

namespace fs = std::filesystem;

std::string concatPath(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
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

    std::string bytes(std::min<std::uintmax_t>(size, maxBytes), '\0');
    std::ifstream file(fs::path(path), std::ios::binary);
    if (!file.read(bytes.data(), std::ssize(bytes))) return std::nullopt;
    return bytes;
}

DirReader::DirReader(std::string const& folder, std::string const& pattern) {
    char const* const glob = pattern == "*.*" ? "*" : pattern.c_str();
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; entry != end; entry.increment(error)) {
        std::string name = entry->path().filename();
        bool const listed = entry->is_symlink(error) || entry->is_regular_file(error);
        if (listed && fnmatch(glob, name.c_str(), 0) == 0) files_.push_back(std::move(name));
    }
    std::ranges::sort(files_);
}

}  // namespace zelk::zelkutil
