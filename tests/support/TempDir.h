#pragma once

#include <filesystem>
#include <string_view>

namespace ruckus::test {

/// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path; }

    /// Writes text to a file below the folder, making the folders on the way.
    void Write(const std::filesystem::path& relative, std::string_view text) const;

private:
    std::filesystem::path path;
};

} // namespace ruckus::test
