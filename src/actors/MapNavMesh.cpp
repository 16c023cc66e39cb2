/*
 * Builds the map's navigation mesh once at its start and hands it to the shared Navigation, from
 * where Current reads it. Start first sizes the walker from the template's capsule, then builds
 * from the static colliders of the chosen layers. Navigation owns the mesh from then on; this
 * component keeps a plain pointer, by which OnDestroy recognises its own.
 */
#include "actors/MapNavMesh.h"

#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <chrono>

namespace ruckus {

namespace {

const ComponentType<MapNavMesh> type{"MapNavMesh",
                                     {Field("agentTemplate", &MapNavMesh::agentTemplate),
                                      Field("geometryLayers", &MapNavMesh::geometryLayers)}};

} // namespace

NavMeshSettings MapNavMesh::WalkerOf(const GameObject& character) {
    NavMeshSettings walker;
    // A character without a capsule gets the default walker.
    if (const CharacterController* capsule = character.GetComponent<CharacterController>()) {
        const Vector3 scale = character.GetTransform().LocalScale();
        // The wider horizontal scale counts, so the walker is not too thin: radius 0.5 at scale x
        // 1, z 1.5 gives 0.75. The slope is an angle and needs no scaling.
        walker.agentRadius = capsule->Radius() * std::max(scale.x, scale.z);
        walker.agentHeight = capsule->Height() * scale.y;
        walker.maxClimb = capsule->StepOffset() * scale.y;
        walker.maxSlope = capsule->SlopeLimit();
    }
    return walker;
}

NavMesh* MapNavMesh::Current() {
    return Navigation::Current().Mesh();
}

void MapNavMesh::Start() {
    NavMeshSettings walker;
    if (const GameObject* character = agentTemplate.Get()) {
        // Only a template that is named but not found is an error; an empty reference is a valid
        // choice of the default walker.
        walker = WalkerOf(*character);
    } else if (!agentTemplate.Empty()) {
        Log::Error("nav", "'{}': the walker's template '{}' is missing; the default walker is used", Name(),
                   agentTemplate.Name());
    }
    const auto started = std::chrono::steady_clock::now();
    std::unique_ptr<NavMesh> mesh =
        NavMesh::Build(NavGeometry::FromStaticColliders(LayerMask(geometryLayers)), walker);
    const double milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    // Returning here leaves built null, so OnDestroy will not touch the navigation.
    if (mesh == nullptr) {
        Log::Error("nav", "the map '{}' has no navigation mesh: its walkers stand still", Name());
        return;
    }
    Log::Info("nav", "navigation mesh of '{}': {} polygons in {:.1f} ms", SceneManager::ActiveScene().Name(),
              mesh->PolygonCount(), milliseconds);
    // Must come before the move, which empties the unique pointer.
    built = mesh.get();
    Navigation::Current().SetMesh(std::move(mesh));
}

void MapNavMesh::OnDestroy() {
    Navigation& navigation = Navigation::Current();
    // Another mesh may have been set since, and that one must stay. The old pointer is only
    // compared, not followed.
    if (built != nullptr && navigation.Mesh() == built) {
        navigation.SetMesh(nullptr);
    }
}

} // namespace ruckus
