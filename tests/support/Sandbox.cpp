#include "tests/support/Sandbox.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include <sys/wait.h>

#include <zelk/util/Random.h>

namespace zelk::test {

namespace fs = std::filesystem;

ScopedSetting::ScopedSetting(zelkutil::Einstellung einstellung, std::string const& wert)
    : einstellung_(einstellung), previous_(zelkutil::Einstellungen::setze(einstellung, wert)) {}

ScopedSetting::~ScopedSetting() {
    zelkutil::Einstellungen::setze(einstellung_, previous_);
}

TempDir::TempDir()
    : path_(fs::temp_directory_path() / ("zelk-" + common::UUID::create().getStringValue())) {
    fs::create_directory(path_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string TempDir::write(std::string_view name, std::string_view content) const {
    auto const file = path_ / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file;
}

std::string TempDir::writeSparse(std::string_view name, std::string_view content,
                                 std::uintmax_t size) const {
    auto const file = write(name, content);
    fs::resize_file(file, size);
    return file;
}

Outcome run(std::string const& command) {
    std::FILE* const pipe = popen(("exec 2>&1; " + command).c_str(), "r");
    if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
    std::string output;
    for (int c = 0; (c = std::fgetc(pipe)) != EOF;) output += static_cast<char>(c);
    int const status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace zelk::test
