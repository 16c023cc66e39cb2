/*
 * Builds a small arena out of plain objects for tests that need spawn points but no real map.
 * Container makes a named parent with five numbered points, and BuildTestArena hands three such
 * parents and a hidden point to an ArenaScript.
 */
#include "TestArena.h"

#include "platform/core/GameObject.h"

#include <fmt/format.h>

namespace ruckus::test {

namespace {

Transform& Container(const std::string& name) {
    GameObject& container = GameObject::Create(name);
    // The name alone picks the side: point 3 of "TeamB" is called TeamB3 and stands at (20, 0.1,
    // 3).
    const float x = name == "TeamA" ? -20.0f : name == "TeamB" ? 20.0f : 0.0f;
    for (int i = 0; i < 5; ++i) {
        Transform& point = GameObject::Create(fmt::format("{}{}", name, i)).GetTransform();
        point.SetParent(&container.GetTransform());
        point.SetPosition({x, 0.1f, static_cast<float>(i)});
    }
    return container.GetTransform();
}

} // namespace

ArenaScript& BuildTestArena() {
    GameObject& arenaObject = GameObject::Create("Arena");
    // Inactive until every reference is set, so the script becomes active with a complete arena.
    arenaObject.SetActive(false);
    ArenaScript& arena = arenaObject.AddComponent<ArenaScript>();
    arena.RespawnPointsContainer = &Container("Respawn");
    arena.TeamAPointsContainer = &Container("TeamA");
    arena.TeamBPointsContainer = &Container("TeamB");
    arena.HiddenPoint = &GameObject::Create("Hidden").GetTransform();
    arena.HiddenPoint->SetPosition({0, -50, 0});
    arenaObject.SetActive(true);
    return arena;
}

} // namespace ruckus::test
