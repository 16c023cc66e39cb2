#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace ruckus {

/// The persistent key-value store of one player profile: a flat map from string keys to int,
/// float or string values, kept in an SQLite file.
///
/// Reads and writes work on memory and are visible at once; Flush makes every change since the
/// last flush durable as one transaction, so a process killed at any moment leaves the last
/// flushed state on disk. A file that is not a readable store is moved aside and a fresh store
/// started. A flush that cannot write (full disk, read-only folder) keeps the changes in memory
/// and the next flush tries again. No operation throws or reports failure to game code.
class SettingsStore {
public:
    /// Opens (or creates) the store kept in `file`; an empty path keeps the store in memory only.
    explicit SettingsStore(std::filesystem::path file);
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;
    /// Flushes what is still pending.
    ~SettingsStore();

    bool HasKey(std::string_view key) const;
    /// The stored int, or `def` when the key is absent or holds another type.
    int GetInt(std::string_view key, int def = 0) const;
    /// The stored float, or `def` when the key is absent or holds another type.
    float GetFloat(std::string_view key, float def = 0) const;
    /// The stored string, or `def` when the key is absent, holds another type or holds the empty
    /// string: the game never tells an absent string from an empty one.
    std::string GetString(std::string_view key, std::string_view def = {}) const;

    void SetInt(std::string_view key, int value);
    /// A NaN is refused with a log line (it cannot be stored); the key keeps its value.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes every change since the last successful flush in one transaction. Returns true when
    /// the store on disk matches memory; false (with a log line) when the write must be retried.
    bool Flush();

    /// True while changes are waiting for a successful flush.
    bool HasPendingChanges() const { return clearPending || !dirtyKeys.empty(); }

    const std::filesystem::path& File() const { return file; }

private:
    using Value = std::variant<int, float, std::string>;
    enum class OpenResult { Ok, Damaged, Unavailable };

    bool EnsureOpen();
    OpenResult TryOpen();
    OpenResult Prepare();
    OpenResult LoadRows();
    void ReadRow(sqlite3_stmt* row, std::map<std::string, Value, std::less<>>& loaded) const;
    OpenResult Failure(std::string_view what) const;
    void LoadReadOnly();
    void MoveAside() const;
    void Close();
    void Put(std::string_view key, Value value);
    bool WriteChanges();
    bool Execute(const char* sql);
    void LogFailure(std::string_view what) const;

    template <class T>
    const T* Find(std::string_view key) const;

    std::filesystem::path file;
    sqlite3* db = nullptr;
    std::map<std::string, Value, std::less<>> values;
    std::set<std::string, std::less<>> dirtyKeys;
    bool clearPending = false;
};

} // namespace ruckus
