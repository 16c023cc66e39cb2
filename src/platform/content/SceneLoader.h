#pragma once

#include "platform/content/ContentError.h"

#include <string_view>
#include <vector>

namespace ruckus {

class Engine;

/// Builds scenes from content/scenes/<Name>.json, a list of root object nodes (see ObjectReader);
/// content/scenes.json lists the scenes in build order.
class SceneLoader {
public:
    /// Makes SceneManager::LoadScene build the engine's scenes from its content folder, in the
    /// order of scenes.json.
    static void Install(Engine& engine);
    /// Builds the named scene's objects into the current engine's active scene (the builder that
    /// Install plugs in). False when the scene has no file or its file has faults (logged); then
    /// none of its objects stays, and none of their components wakes.
    static bool Build(std::string_view name);
    /// Reads the named scene into discarded, inactive objects, running none of their components:
    /// the content checks. Returns the faults found.
    static std::vector<ContentError> Check(std::string_view name);
};

} // namespace ruckus
