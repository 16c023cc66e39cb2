/*
 * Changes scenes in two steps: LoadScene only records the wanted name, and ProcessSceneLoad later
 * tears down the active scene, swaps in a new one, builds it and raises sceneLoaded. The caller of
 * LoadScene thus goes on running in the old scene, and a second request before the switch replaces
 * the first.
 */
#include "platform/core/ActivationBatch.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"

#include <algorithm>
#include <utility>

namespace ruckus {

int Engine::BuildIndexOf(std::string_view sceneName) const {
    const auto found = std::find(sceneList.begin(), sceneList.end(), sceneName);
    return found == sceneList.end() ? -1 : static_cast<int>(found - sceneList.begin());
}

bool Engine::LoadScene(std::string_view name) {
    // With an empty scene list any name is accepted, and its build index is -1.
    if (!sceneList.empty() && BuildIndexOf(name) < 0) {
        Log::Error("scene", "there is no scene \"{}\"; nothing was loaded", name);
        return false;
    }
    pendingScene = std::string(name);
    return true;
}

bool Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(sceneList.size())) {
        Log::Error("scene", "there is no scene with build index {} ({} listed); nothing was loaded",
                   buildIndex, sceneList.size());
        return false;
    }
    pendingScene = sceneList[static_cast<size_t>(buildIndex)];
    return true;
}

void Engine::ProcessSceneLoad() {
    if (!pendingScene) {
        return;
    }
    // The request is cleared before any callback runs, so a LoadScene made during this load is
    // kept for the next call.
    const std::string name = std::move(*pendingScene);
    pendingScene.reset();

    std::vector<Ref<GameObject>> leaving(activeScene->roots.begin(), activeScene->roots.end());
    for (const Ref<GameObject>& root : leaving) {
        if (root) {
            TearDown(*root);
        }
    }
    // Must come before the exchange: DeleteDead removes dead roots from activeScene, which still
    // has to be the old scene.
    ProcessDestroys();

    // Objects made by OnDestroy while the old scene went join the new one.
    const std::unique_ptr<Scene> old =
        std::exchange(activeScene, std::make_unique<Scene>(name, BuildIndexOf(name)));
    for (GameObject* straggler : old->roots) {
        straggler->scene = activeScene.get();
        straggler->InheritFromParent();
        activeScene->roots.push_back(straggler);
    }
    clock.levelLoadTime = clock.time;
    bool built = false;
    {
        // Scoped so that the batch ends before sceneLoaded is raised.
        const ActivationBatch batch(*this);
        built = sceneBuilder && sceneBuilder(*this, name);
    }
    if (!built) {
        Log::Error("scene", "scene \"{}\" could not be built; it stays empty", name);
    }
    Log::Info("scene", "{}: scene \"{}\" loaded with {} root objects", config.name, name,
              activeScene->roots.size());
    sceneLoaded.Raise(*activeScene);
}

} // namespace ruckus
