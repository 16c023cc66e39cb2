/*
 * Finds the game's data and content folders from environment variables with fallbacks, creates
 * folders, and empties a folder without following links inside it. DataDir reads the environment
 * and hands the values to ChooseDataDir, which only computes a path, and then has EnsureFolder
 * create it. For deletion, DeleteContents opens the top folder, then RemoveChildren and
 * RemoveFolderAt call each other down the tree, naming each entry relative to an open folder. A
 * failed deletion is logged and turns the result false, but the remaining entries are still tried.
 */
#include "platform/services/DataPaths.h"

#include "platform/core/Log.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace ruckus {

namespace {

constexpr std::string_view Tag = "files";

// An unset variable and an empty one both give an empty view. The view points into the process
// environment, so it must not be kept across a change to that variable.
std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string HomeFolder() {
    if (const std::string_view home = Environment("HOME"); !home.empty()) {
        return std::string(home);
    }
    // Reached only when HOME is unset or empty. The strings of `entry` lie in `buffer`, so pw_dir
    // has to be copied into the result before this function returns.
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    // A user without an entry gives 0 with `found` null, so both are tested; otherwise the
    // temporary folder is used.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
        return found->pw_dir;
    }
    return std::filesystem::temp_directory_path().string();
}

std::string ErrnoText() {
    return std::error_code(errno, std::generic_category()).message();
}

struct FolderCloser {
    void operator()(DIR* folder) const { closedir(folder); }
};
using Folder = std::unique_ptr<DIR, FolderCloser>;

// Opens the folder `name` inside `parent`; fails on a symbolic link instead of following it.
Folder OpenFolderAt(int parent, const char* name) {
    // O_NOFOLLOW looks only at the last component of `name`; links earlier in a longer path are
    // still followed.
    const int descriptor = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        return nullptr;
    }
    // On success the DIR owns the descriptor and closedir closes it; on failure it is still ours
    // to close.
    DIR* folder = fdopendir(descriptor);
    if (!folder) {
        close(descriptor);
    }
    return Folder(folder);
}

// All names are read before the caller deletes anything, because readdir makes no promise about
// entries removed during the walk. Keeping "." or ".." would send the deletion back into the
// folder itself or up to its parent.
std::vector<std::string> EntryNames(DIR* folder) {
    std::vector<std::string> names;
    while (const dirent* entry = readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    return names;
}

// A link to a folder counts as no folder here, and so does an entry that cannot be examined.
bool IsRealFolder(int parent, const std::string& name) {
    struct stat info {};
    return fstatat(parent, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
}

bool Unlink(int parent, const std::string& name, int flags) {
    if (unlinkat(parent, name.c_str(), flags) == 0) {
        return true;
    }
    Log::Warning(Tag, "could not delete {}: {}", name, ErrnoText());
    return false;
}

bool RemoveFolderAt(int parent, const std::string& name);

// Files (and links) first, then sub-folders; every step works relative to an open folder, so a
// folder swapped for a link meanwhile is removed as a link, never entered.
bool RemoveChildren(DIR* folder) {
    // Borrowed from `folder`, which closes it; it must not be closed here.
    const int descriptor = dirfd(folder);
    const std::vector<std::string> names = EntryNames(folder);
    bool ok = true;
    for (const std::string& name : names) {
        if (!IsRealFolder(descriptor, name)) {
            // The call stands left of && so that it runs even after an earlier failure; the other
            // way round, one failure would skip all later entries.
            ok = Unlink(descriptor, name, 0) && ok;
        }
    }
    for (const std::string& name : names) {
        // Asked again because the first pass has changed the folder: with "a.txt" and "sub",
        // "a.txt" is gone by now and fails the test, and only "sub" is entered.
        if (IsRealFolder(descriptor, name)) {
            ok = RemoveFolderAt(descriptor, name) && ok;
        }
    }
    return ok;
}

bool RemoveFolderAt(int parent, const std::string& name) {
    Folder folder = OpenFolderAt(parent, name.c_str());
    if (!folder) {
        // ENOTDIR and ELOOP mean the name is no real folder, so it goes as a file or link. After
        // other errors, such as a folder that may not be read, removal as a folder still works if
        // it is empty.
        return errno == ENOTDIR || errno == ELOOP ? Unlink(parent, name, 0)
                                                  : Unlink(parent, name, AT_REMOVEDIR);
    }
    const bool ok = RemoveChildren(folder.get());
    folder.reset();
    // Tried even when a child could not be deleted; the folder is then not empty, so this fails
    // and is logged as well.
    return Unlink(parent, name, AT_REMOVEDIR) && ok;
}

} // namespace

// `ruckusDataDir` is taken as it is, even when relative. With it empty and a home of "/home/x", an
// `xdgDataHome` of "/data" gives "/data/ruckus", while "data" gives "/home/x/.local/share/ruckus".
std::filesystem::path DataPaths::ChooseDataDir(std::string_view ruckusDataDir, std::string_view xdgDataHome,
                                               std::string_view home) {
    if (!ruckusDataDir.empty()) {
        return ruckusDataDir;
    }
    // A relative XDG_DATA_HOME is invalid and ignored.
    if (!xdgDataHome.empty() && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome) / "ruckus";
    }
    return std::filesystem::path(home) / ".local" / "share" / "ruckus";
}

std::filesystem::path DataPaths::DataDir() {
    const std::string_view ruckusDataDir = Environment("RUCKUS_DATA_DIR");
    const std::string_view xdgDataHome = Environment("XDG_DATA_HOME");
    // The home folder is looked up only when it can matter. Its temporary string lives until the
    // end of this statement, long enough for the view passed on, and the result is a path of its
    // own.
    const std::filesystem::path dataDir =
        ChooseDataDir(ruckusDataDir, xdgDataHome, ruckusDataDir.empty() ? HomeFolder() : "");
    EnsureFolder(dataDir);
    return dataDir;
}

std::filesystem::path DataPaths::PersistentDataDir(const std::filesystem::path& dataDir) {
    const std::filesystem::path folder = dataDir / "files";
    EnsureFolder(folder);
    return folder;
}

std::filesystem::path DataPaths::ContentDir() {
    if (const std::string_view contentDir = Environment("RUCKUS_CONTENT_DIR"); !contentDir.empty()) {
        return contentDir;
    }
    // With an error code, an unreadable link gives an empty path instead of an exception; both
    // candidates are then relative to the working directory.
    std::error_code error;
    const std::filesystem::path executableDir =
        std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    const std::filesystem::path beside = executableDir / "content";
    // For an executable in /opt/game/bin this turns /opt/game/bin/../content into
    // /opt/game/content.
    const std::filesystem::path above = (executableDir / ".." / "content").lexically_normal();
    // The folder beside the executable wins when both exist, and is also the answer when neither
    // does.
    if (!std::filesystem::is_directory(beside, error) && std::filesystem::is_directory(above, error)) {
        return above;
    }
    if (!std::filesystem::is_directory(beside, error)) {
        Log::Warning(Tag, "no content folder at {} or {}; set RUCKUS_CONTENT_DIR", beside.string(),
                     above.string());
    }
    return beside;
}

bool DataPaths::EnsureFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // The return value is also false when the folder already exists, so only the error code tells
    // failure.
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Error(Tag, "could not create {}: {}", folder.string(), error.message());
        return false;
    }
    return true;
}

bool DataPaths::DeleteContents(const std::filesystem::path& folder) {
    const Folder opened = OpenFolderAt(AT_FDCWD, folder.c_str());
    if (!opened) {
        // A missing folder has nothing to delete and counts as success.
        if (errno == ENOENT) {
            return true;
        }
        Log::Warning(Tag, "refused to empty {}: it is not a real folder ({})", folder.string(), ErrnoText());
        return false;
    }
    return RemoveChildren(opened.get());
}

} // namespace ruckus
