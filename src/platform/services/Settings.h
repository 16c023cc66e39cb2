#pragma once

#include <string>
#include <string_view>

namespace ruckus {

class SettingsStore;

/// The persistent settings store of the current engine, for game code: a flat map from string keys
/// to int, float or string values (see SettingsStore for the value rules). The store is the file
/// settings.db in the engine's data folder, opened on first use; an engine without a data folder
/// keeps its settings in memory only. It is flushed when the engine quits and when the engine goes;
/// Flush makes the changes durable at once.
class Settings {
public:
    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int def = 0);
    static float GetFloat(std::string_view key, float def = 0);
    static std::string GetString(std::string_view key, std::string_view def = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Writes every change since the last flush as one transaction; false when it must be retried.
    static bool Flush();

    /// The current engine's store.
    static SettingsStore& Store();
};

} // namespace ruckus
