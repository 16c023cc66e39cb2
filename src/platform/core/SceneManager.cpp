/*
 * Forwards each call to the engine that is current at that moment and keeps no state, so a call
 * made after the current engine changes acts on the new one.
 */
#include "platform/core/SceneManager.h"

namespace ruckus {

bool SceneManager::LoadScene(std::string_view name) {
    return Engine::Current().LoadScene(name);
}

bool SceneManager::LoadScene(int buildIndex) {
    return Engine::Current().LoadScene(buildIndex);
}

Scene& SceneManager::ActiveScene() {
    return Engine::Current().ActiveScene();
}

Event<Scene&>& SceneManager::SceneLoaded() {
    return Engine::Current().SceneLoaded();
}

void SceneManager::SetSceneBuilder(Engine::SceneBuilder builder) {
    Engine::Current().SetSceneBuilder(std::move(builder));
}

void SceneManager::SetSceneList(std::vector<std::string> names) {
    Engine::Current().SetSceneList(std::move(names));
}

int SceneManager::SceneCountInBuildSettings() {
    // Narrowed to int to match the build indices.
    return static_cast<int>(Engine::Current().SceneList().size());
}

} // namespace ruckus
