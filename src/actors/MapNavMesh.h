#pragma once

#include "platform/content/TemplateRef.h"
#include "platform/core/ComponentBase.h"
#include "platform/nav/NavMesh.h"

#include <cstdint>

namespace ruckus {

class NavMesh;

/// The navigation mesh of its map: built from the map's solid unmoving colliders when the map
/// starts, for the walker that `agentTemplate` describes (its character capsule gives the radius,
/// height, step and slope), and dropped with the map. Bots, zombies, bodyguards and computer
/// fighters find their ways on it.
class MapNavMesh : public ComponentBase<MapNavMesh> {
public:
    /// A character template whose capsule sizes the walker; none keeps the default walker.
    TemplateRef agentTemplate;
    /// Bit mask of the layers whose colliders are floors and walls (the world and placed objects).
    uint32_t geometryLayers = (1u << 0) | (1u << 12);

    void Start() override;
    void OnDestroy() override;

    /// The walker of a character template: its capsule's size, step and slope.
    static NavMeshSettings WalkerOf(const GameObject& character);
    /// The mesh of the loaded map; none before it is built or where it could not be.
    static NavMesh* Current();

private:
    /// The mesh this map set, to drop only that one.
    const NavMesh* built = nullptr;
};

} // namespace ruckus
