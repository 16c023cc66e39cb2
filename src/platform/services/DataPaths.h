#pragma once

#include <filesystem>
#include <string_view>

namespace ruckus {

/// Where the game keeps its data and finds its content.
class DataPaths {
public:
    /// The game's data folder, created when missing: $RUCKUS_DATA_DIR when set, else
    /// $XDG_DATA_HOME/ruckus, else ~/.local/share/ruckus.
    static std::filesystem::path DataDir();
    /// The same choice from given values (empty means unset); creates nothing.
    static std::filesystem::path ChooseDataDir(std::string_view ruckusDataDir, std::string_view xdgDataHome,
                                               std::string_view home);

    /// The application's own folder for files inside a data folder, created when missing. It is
    /// apart from the settings store, because the profile reset empties it.
    static std::filesystem::path PersistentDataDir(const std::filesystem::path& dataDir);

    /// The content folder: $RUCKUS_CONTENT_DIR when set, else content/ next to the executable,
    /// else ../content from there.
    static std::filesystem::path ContentDir();

    /// Creates `folder` and its parents when missing; false (with a log line) when that fails.
    static bool EnsureFolder(const std::filesystem::path& folder);

    /// Deletes every file directly inside `folder`, then every sub-folder with all it holds.
    /// Symbolic links are removed, never followed, so nothing outside `folder` is touched; a
    /// `folder` that is itself a link is refused. Returns true when `folder` is left empty.
    static bool DeleteContents(const std::filesystem::path& folder);
};

} // namespace ruckus
