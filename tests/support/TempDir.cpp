/*
 * Gives each test a folder of its own, named by process id and a counter so parallel runs do not
 * collide.
 */
#include "support/TempDir.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace ruckus::test {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    path = std::filesystem::temp_directory_path() /
           ("ruckus-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // A process id can come round again, so leftovers of an earlier run are cleared first.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error is swallowed because a destructor must not throw.
    std::filesystem::remove_all(path, ignored);
}

void TempDir::Write(const std::filesystem::path& relative, std::string_view text) const {
    const auto file = path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

} // namespace ruckus::test
