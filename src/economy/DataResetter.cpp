/*
 * ResetEverything empties the settings store, then the data folder, and reloads the active scene
 * last, so that its objects start from the emptied profile.
 */
#include "economy/DataResetter.h"

#include "platform/content/ComponentType.h"
#include "platform/content/MethodInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Application.h"
#include "platform/services/DataPaths.h"
#include "platform/services/Settings.h"

namespace ruckus {

namespace {

const ComponentType<DataResetter> type{
    "DataResetter", {}, {Method("ResetEverything", &DataResetter::ResetEverything)}};

} // namespace

void DataResetter::ResetEverything() {
    Settings::DeleteAll();
    Settings::Flush();
    const auto folder = Application::PersistentDataPath();
    // With an error code, is_directory reports a missing folder as false instead of throwing, and
    // the reset goes on.
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) {
        DataPaths::DeleteContents(folder);
    }
    Log::Info("profile", "Yes!");
    Engine& engine = GetGameObject().GetEngine();
    engine.LoadScene(engine.ActiveScene().BuildIndex());
}

} // namespace ruckus
