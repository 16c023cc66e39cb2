#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace ruckus::test {

/// A throw-away content folder ("<tmp>/ruckus-content-XXXXXX/content") that tests fill with
/// small fixture files; removed with everything in it at the end.
class ContentFolder {
public:
    ContentFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ruckus-content-XXXXXX").string();
        base = mkdtemp(pattern.data());
        std::filesystem::create_directories(base / "content");
    }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;
    ~ContentFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(base, ignored);
    }

    std::filesystem::path Dir() const { return base / "content"; }

    /// Writes a file below the content folder, making its folders.
    void Write(std::string_view relativePath, std::string_view text) const {
        const std::filesystem::path file = Dir() / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path base;
};

} // namespace ruckus::test
