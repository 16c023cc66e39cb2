/*
 * Holds the settings in memory and mirrors them to SQLite. The values map is the current state;
 * dirtyKeys and clearPending record what the file still lacks. Setters and deletes touch only
 * these three, and Flush replays them: first the clear, then an upsert or a delete for each dirty
 * key. EnsureOpen opens and loads the file on demand, moving a damaged one aside and trying once
 * more, while the constructor falls back to LoadReadOnly. A failed write drops the connection, so
 * the next flush reopens the file and merges its rows beneath the state in memory. Nothing here
 * locks, so callers must not use one store from two threads at once.
 */
#include "platform/services/SettingsStore.h"

#include "platform/core/Log.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <memory>
#include <system_error>

namespace ruckus {

namespace {

constexpr std::string_view Tag = "settings";

// The type column says what the value column holds; values are never converted between types.
enum class StoredType { Int = 0, Float = 1, String = 2 };

// Finalises the statement on every way out of a function, early returns included.
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// The result is null when the SQL does not compile, for example against a table that lacks the
// expected columns. The callers test for null, and the reason stays with the connection.
Statement PrepareStatement(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    return Statement(statement);
}

// SQLITE_STATIC makes SQLite keep the pointer without copying, so the text must stay alive and
// unchanged until the statement has been stepped. WriteChanges binds straight from dirtyKeys and
// values, which it does not modify.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// The BindValue overloads fill parameters 2 and 3 of the upsert, and std::visit picks one by the
// type held. The StoredType number goes into the file, so renumbering the enum would make existing
// rows unreadable or misread.
void BindValue(sqlite3_stmt* statement, int value) {
    sqlite3_bind_int(statement, 2, static_cast<int>(StoredType::Int));
    sqlite3_bind_int(statement, 3, value);
}

void BindValue(sqlite3_stmt* statement, float value) {
    sqlite3_bind_int(statement, 2, static_cast<int>(StoredType::Float));
    sqlite3_bind_double(statement, 3, value);
}

void BindValue(sqlite3_stmt* statement, const std::string& value) {
    sqlite3_bind_int(statement, 2, static_cast<int>(StoredType::String));
    BindText(statement, 3, value);
}

// The view points into memory owned by SQLite and ends with the next step or with the statement,
// so callers copy what they keep. An SQL NULL gives an empty view.
std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string_view();
}

// A file that is no store of ours (garbage, truncated, someone else's tables) is damaged; any
// other failure (permissions, full disk, locks) may pass, so the file is left alone.
bool IsDamage(int rc) {
    // Extended codes carry the primary code in the low byte: 779 (SQLITE_CORRUPT_INDEX) & 0xff is
    // 11, SQLITE_CORRUPT. SQLITE_ERROR counts as damage because CREATE TABLE IF NOT EXISTS accepts
    // a foreign table named settings, and only the later SELECT fails on its missing columns.
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT ||
           primary == SQLITE_ERROR || primary == SQLITE_SCHEMA || primary == SQLITE_MISMATCH;
}

std::string TimeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
    return text;
}

// Appends to the whole name instead of replacing the extension: store.db becomes store.db-wal,
// which is how SQLite names its companion files.
std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    return std::filesystem::path(file.string() + std::string(suffix));
}

} // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : file(std::move(file)) {
    // The parameter hides the member of the same name and has been moved from, hence this->file.
    if (!this->file.empty() && !EnsureOpen()) {
        LoadReadOnly();
    }
}

SettingsStore::~SettingsStore() {
    if (!Flush()) {
        Log::Error(Tag, "closed {} with unsaved changes", file.string());
    }
    Close();
}

bool SettingsStore::HasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

// Null stands for a missing key and for a value of another type alike, since get_if checks the
// type held; the getters turn both into def.
template <class T>
const T* SettingsStore::Find(std::string_view key) const {
    const auto found = values.find(key);
    return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}

int SettingsStore::GetInt(std::string_view key, int def) const {
    const int* value = Find<int>(key);
    return value ? *value : def;
}

float SettingsStore::GetFloat(std::string_view key, float def) const {
    const float* value = Find<float>(key);
    return value ? *value : def;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view def) const {
    const std::string* value = Find<std::string>(key);
    return value && !value->empty() ? *value : std::string(def);
}

void SettingsStore::SetInt(std::string_view key, int value) {
    Put(key, value);
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    // SQLite stores a bound NaN as NULL, and ReadRow would skip such a row at the next load.
    if (std::isnan(value)) {
        Log::Warning(Tag, "refused to store NaN under \"{}\"", key);
        return;
    }
    Put(key, value);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

void SettingsStore::DeleteKey(std::string_view key) {
    const auto found = values.find(key);
    if (found != values.end()) {
        values.erase(found);
    }
    // The key is marked even when memory does not hold it: a file that could not be read yet may
    // contain it, and the mark keeps LoadRows from bringing it back.
    dirtyKeys.emplace(key);
}

void SettingsStore::DeleteAll() {
    values.clear();
    // The pending clear covers earlier changes. Keys set afterwards become dirty again and are
    // written after the table is emptied.
    dirtyKeys.clear();
    clearPending = true;
}

void SettingsStore::Put(std::string_view key, Value value) {
    values.insert_or_assign(std::string(key), std::move(value));
    dirtyKeys.emplace(key);
}

bool SettingsStore::Flush() {
    if (file.empty()) {
        // Without a file there is nowhere to write, so the marks are dropped and the flush
        // succeeds.
        dirtyKeys.clear();
        clearPending = false;
    }
    if (!HasPendingChanges()) {
        return true;
    }
    if (!EnsureOpen() || !WriteChanges()) {
        Log::Error(Tag, "{} change(s) stay in memory; the next flush tries again", dirtyKeys.size());
        return false;
    }
    // The marks go only after the commit; until then they are the sole record of what the file
    // lacks.
    dirtyKeys.clear();
    clearPending = false;
    return true;
}

bool SettingsStore::WriteChanges() {
    // IMMEDIATE takes the write lock at the start, so a competing writer is met before any row
    // changes.
    bool ok = Execute("BEGIN IMMEDIATE") && (!clearPending || Execute("DELETE FROM settings"));
    const Statement upsert =
        PrepareStatement(db, "INSERT OR REPLACE INTO settings (key, type, value) VALUES (?1, ?2, ?3)");
    const Statement remove = PrepareStatement(db, "DELETE FROM settings WHERE key = ?1");
    ok = ok && upsert && remove;
    for (auto key = dirtyKeys.begin(); ok && key != dirtyKeys.end(); ++key) {
        const auto found = values.find(*key);
        // A dirty key missing from values was deleted, so its row goes; any other key is written
        // with its latest value, however often it changed.
        sqlite3_stmt* statement = found == values.end() ? remove.get() : upsert.get();
        // A statement that has been stepped must be reset before it accepts new bindings.
        sqlite3_reset(statement);
        BindText(statement, 1, *key);
        if (found != values.end()) {
            std::visit([&](const auto& value) { BindValue(statement, value); }, found->second);
        }
        ok = sqlite3_step(statement) == SQLITE_DONE;
    }
    ok = ok && Execute("COMMIT");
    if (!ok) {
        LogFailure("writing");
        // Closing rolls the transaction back; the next flush reopens the file from scratch.
        Close();
    }
    return ok;
}

bool SettingsStore::EnsureOpen() {
    if (db) {
        return true;
    }
    OpenResult result = TryOpen();
    if (result == OpenResult::Damaged) {
        // TryOpen has already closed the connection here, so the rename does not pull the file
        // from under it.
        MoveAside();
        result = TryOpen();
        // Whatever memory holds must now be written in full to the fresh file.
        clearPending = true;
        for (const auto& [key, value] : values) {
            dirtyKeys.insert(key);
        }
    }
    return result == OpenResult::Ok;
}

SettingsStore::OpenResult SettingsStore::TryOpen() {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    OpenResult result = OpenResult::Unavailable;
    if (rc != SQLITE_OK) {
        LogFailure("opening");
    } else if (sqlite3_db_readonly(db, "main") == 1) {
        // SQLite falls back to read-only access when it may not write the file and still returns
        // SQLITE_OK, so this case needs its own test.
        Log::Error(Tag, "{} is read-only; changes stay in memory", file.string());
    } else {
        result = Prepare();
    }
    // A failed open usually still leaves a handle, which must be released. Closing also keeps db
    // null unless the store is fully loaded, which is what EnsureOpen relies on.
    if (result != OpenResult::Ok) {
        Close();
    }
    return result;
}

SettingsStore::OpenResult SettingsStore::Prepare() {
    sqlite3_extended_result_codes(db, 1);
    // A lock held by another connection is waited for up to 250 ms, during which the caller
    // blocks.
    sqlite3_busy_timeout(db, 250);
    // A full sync on every commit: a flushed change survives a crash of the whole machine too.
    if (!Execute("PRAGMA synchronous = FULL") ||
        !Execute("CREATE TABLE IF NOT EXISTS settings ("
                 "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID")) {
        return Failure("opening");
    }
    return LoadRows();
}

SettingsStore::OpenResult SettingsStore::LoadRows() {
    const Statement check = PrepareStatement(db, "PRAGMA quick_check");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) {
        return Failure("checking");
    }
    // A sound database answers with the single row "ok"; otherwise the rows describe the problems,
    // and the first one is logged.
    if (ColumnText(check.get(), 0) != "ok") {
        Log::Error(Tag, "{} fails its integrity check: {}", file.string(), ColumnText(check.get(), 0));
        return OpenResult::Damaged;
    }
    const Statement select = PrepareStatement(db, "SELECT key, type, value FROM settings");
    if (!select) {
        return Failure("reading");
    }
    // Rows are collected apart, so a read that fails halfway leaves values untouched.
    std::map<std::string, Value, std::less<>> loaded;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        ReadRow(select.get(), loaded);
    }
    if (rc != SQLITE_DONE) {
        return Failure("reading");
    }
    // Keys changed in memory before the file could be read keep their new state.
    for (auto& [key, value] : loaded) {
        if (!clearPending && !dirtyKeys.contains(key)) {
            // emplace leaves a key already in memory alone, which matters when a reopen after a
            // failed write loads the same file again.
            values.emplace(key, std::move(value));
        }
    }
    return OpenResult::Ok;
}

void SettingsStore::ReadRow(sqlite3_stmt* row, std::map<std::string, Value, std::less<>>& loaded) const {
    const std::string_view key = ColumnText(row, 0);
    const int type = sqlite3_column_int(row, 1);
    // The type is read before the value, because SQLite no longer guarantees the reported type
    // once a column has been converted.
    const int valueType = sqlite3_column_type(row, 2);
    const sqlite3_int64 number = sqlite3_column_int64(row, 2);
    // The 64-bit read lets the range test see numbers an int cannot hold: 3000000000 is skipped,
    // not wrapped.
    if (type == static_cast<int>(StoredType::Int) && valueType == SQLITE_INTEGER &&
        number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
        loaded.emplace(key, static_cast<int>(number));
    } else if (type == static_cast<int>(StoredType::Float) &&
               (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)) {
        loaded.emplace(key, static_cast<float>(sqlite3_column_double(row, 2)));
    } else if (type == static_cast<int>(StoredType::String) && valueType == SQLITE_TEXT) {
        loaded.emplace(key, std::string(ColumnText(row, 2)));
    } else {
        Log::Warning(Tag, "skipped the unreadable entry \"{}\" in {}", key, file.string());
    }
}

SettingsStore::OpenResult SettingsStore::Failure(std::string_view what) const {
    // Call this straight after the failing operation, as a later call on the same connection can
    // replace its error code.
    const int rc = sqlite3_extended_errcode(db);
    LogFailure(what);
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
}

// Fills values from a file that cannot be opened for writing. The connection is closed again, so
// each later flush with changes retries a writable open.
void SettingsStore::LoadReadOnly() {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return;
    }
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        LogFailure("reading");
    } else if (LoadRows() == OpenResult::Ok) {
        Log::Info(Tag, "read {} entries from {} without write access", values.size(), file.string());
    }
    Close();
}

void SettingsStore::MoveAside() const {
    std::string suffix = ".damaged-" + TimeStamp();
    std::error_code error;
    // A rename can replace an existing file, so a second damaged store within the same second gets
    // "-1", the next "-2".
    for (int attempt = 1; std::filesystem::exists(WithSuffix(file, suffix), error); ++attempt) {
        suffix = ".damaged-" + TimeStamp() + "-" + std::to_string(attempt);
    }
    const std::filesystem::path target = WithSuffix(file, suffix);
    std::filesystem::rename(file, target, error);
    if (error) {
        Log::Error(Tag, "{} is damaged and could not be moved aside: {}", file.string(), error.message());
        return;
    }
    // A journal left beside the damaged file would be replayed into the fresh one.
    for (const std::string_view companion : {"-journal", "-wal", "-shm"}) {
        std::error_code ignored;
        std::filesystem::rename(WithSuffix(file, companion), WithSuffix(target, companion), ignored);
    }
    Log::Warning(Tag, "{} was damaged; moved it to {} and started a fresh store", file.string(),
                 target.string());
}

void SettingsStore::Close() {
    // The v2 close accepts statements that are still alive: upsert and remove in WriteChanges
    // outlast this call, and the connection is freed once they are finalised. A null db is a
    // no-op.
    sqlite3_close_v2(db);
    db = nullptr;
}

bool SettingsStore::Execute(const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void SettingsStore::LogFailure(std::string_view what) const {
    Log::Error(Tag, "{} {} failed: {}", what, file.string(), db ? sqlite3_errmsg(db) : "out of memory");
}

} // namespace ruckus
