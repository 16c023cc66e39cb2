/*
 * Gives game code one key-value store per engine, with every call going through Store. The first
 * call creates the store and hooks its flush to the end of the frame in which the engine is asked
 * to quit.
 */
#include "platform/services/Settings.h"

#include "platform/core/EngineLocal.h"
#include "platform/core/Log.h"
#include "platform/services/SettingsStore.h"

#include <memory>

namespace ruckus {

namespace {

// One engine's store, and the hook that flushes it when the engine quits.
struct EngineSettings {
    // Declared before the subscription, so it is destroyed after it: the hook holds a plain
    // pointer to this store.
    std::unique_ptr<SettingsStore> store;
    Subscription flushOnQuit;
};

} // namespace

SettingsStore& Settings::Store() {
    EngineSettings& settings = EngineLocal<EngineSettings>();
    if (!settings.store) {
        Engine& engine = Engine::Current();
        const std::filesystem::path& dataDir = engine.Config().dataDir;
        if (dataDir.empty()) {
            Log::Warning("settings", "{} has no data folder; its settings are kept in memory only",
                         engine.Config().name);
        }
        // An empty path is passed on as it is; joined with the file name it would become
        // "settings.db" in the working directory.
        settings.store = std::make_unique<SettingsStore>(dataDir.empty() ? dataDir : dataDir / "settings.db");
        settings.flushOnQuit =
            engine.AddPhaseHook(FramePhase::FrameEnd, [&engine, store = settings.store.get()] {
                if (engine.QuitRequested()) {
                    store->Flush();
                }
            });
    }
    return *settings.store;
}

bool Settings::HasKey(std::string_view key) {
    return Store().HasKey(key);
}

int Settings::GetInt(std::string_view key, int def) {
    return Store().GetInt(key, def);
}

float Settings::GetFloat(std::string_view key, float def) {
    return Store().GetFloat(key, def);
}

std::string Settings::GetString(std::string_view key, std::string_view def) {
    return Store().GetString(key, def);
}

void Settings::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}

void Settings::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}

void Settings::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}

void Settings::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}

void Settings::DeleteAll() {
    Store().DeleteAll();
}

bool Settings::Flush() {
    return Store().Flush();
}

} // namespace ruckus
