#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Scene.h"

#include <string>
#include <string_view>
#include <vector>

namespace ruckus {

/// The current engine's scenes (see Engine::LoadScene for what a load does).
class SceneManager {
public:
    /// Loads the named scene at the end of this frame; false (logged) if it is not in the list.
    static bool LoadScene(std::string_view name);
    /// Loads the scene at this position of the scene list (the active scene's BuildIndex reloads it).
    static bool LoadScene(int buildIndex);
    static Scene& ActiveScene();
    /// Raised after a scene is built and its objects' Awake and OnEnable have run.
    static Event<Scene&>& SceneLoaded();
    /// Who builds a scene by name (the content loader).
    static void SetSceneBuilder(Engine::SceneBuilder builder);
    /// The scenes in build order.
    static void SetSceneList(std::vector<std::string> names);
    static int SceneCountInBuildSettings();
};

} // namespace ruckus
