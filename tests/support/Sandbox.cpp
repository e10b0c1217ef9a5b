#include "tests/support/Sandbox.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

#include <zelk/util/Random.h>

namespace zelk::test {

namespace fs = std::filesystem;

namespace {

/// The temporary folders that are still there, with the process that made each. A test that ends
/// its process with `std::exit`, as a death test's child does, skips their destructors: they go
/// at exit then, but only in the process that made them, and not in a child that inherited them.
class LiveFolders {
public:
    static LiveFolders& instance() {
        static auto* const folders = [] {
            auto* const created = new LiveFolders;
            std::atexit([] { instance().removeOwn(); });
            return created;
        }();
        return *folders;
    }

    void add(fs::path const& folder) {
        std::scoped_lock const lock(mutex_);
        folders_.emplace(folder, getpid());
    }
    void remove(fs::path const& folder) {
        std::scoped_lock const lock(mutex_);
        folders_.erase(folder);
    }

private:
    void removeOwn() {
        std::scoped_lock const lock(mutex_);
        for (auto const& [folder, owner] : folders_) {
            std::error_code ignored;
            if (owner == getpid()) fs::remove_all(folder, ignored);
        }
    }

    std::mutex mutex_;
    std::map<fs::path, pid_t> folders_;
};

}  // namespace

ScopedSetting::ScopedSetting(zelkutil::Einstellung einstellung, std::string const& wert)
    : einstellung_(einstellung), previous_(zelkutil::Einstellungen::setze(einstellung, wert)) {}

ScopedSetting::~ScopedSetting() {
    zelkutil::Einstellungen::setze(einstellung_, previous_);
}

TempDir::TempDir()
    : path_(fs::temp_directory_path() / ("zelk-" + common::UUID::create().getStringValue())) {
    fs::create_directory(path_);
    LiveFolders::instance().add(path_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
    LiveFolders::instance().remove(path_);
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
