#pragma once

#include "platform/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace ruckus {

class NavGeometry;
class RandomGenerator;

/// The size of the walker a navigation mesh is made for, and how finely the mesh follows the
/// ground. Distances in world units, the slope in degrees.
struct NavMeshSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    /// The highest step the walker climbs.
    float maxClimb = 0.3f;
    float maxSlope = 45.0f;
    /// The size of one cell across; 0 takes half the agent radius.
    float cellSize = 0.0f;
    /// The height of one cell; the mesh lies up to this far above the floor.
    float cellHeight = 0.05f;
};

/// How much of the way a path covers.
enum class NavPathStatus : uint8_t {
    /// From the start to the goal.
    Complete,
    /// From the start to the point of the mesh nearest the goal that the start can reach.
    Partial,
    /// No way: the start or the goal is off the mesh.
    Invalid,
};

/// A way over the mesh: its corners from the start (first) to the end (last).
struct NavPath {
    std::vector<Vector3> corners;
    NavPathStatus status = NavPathStatus::Invalid;
    float Length() const;
};

/// A navigation mesh built from a map's solid geometry for one size of walker, and the queries on
/// it. The mesh covers every floor the walker fits on, kept its radius away from walls.
class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// Builds the mesh of the geometry; none, with a log line naming the step that failed, when
    /// the geometry is empty or no floor is left to walk on.
    static std::unique_ptr<NavMesh> Build(const NavGeometry& geometry, const NavMeshSettings& settings);

    const NavMeshSettings& Settings() const { return settings; }
    int PolygonCount() const { return polygonCount; }

    /// The point of the mesh nearest to point, at most maxDistance away across and the walker's
    /// height above or below; none when there is none.
    std::optional<Vector3> SamplePosition(Vector3 point, float maxDistance) const;
    /// The shortest way from `from` to `to` over the mesh (both taken to the mesh first). Never logs:
    /// a walker with no way simply has none.
    NavPath FindPath(Vector3 from, Vector3 to) const;
    /// Walks from start towards end over the surface and stops at the first edge in the way: the
    /// point reached, on the mesh. None when start is off the mesh.
    std::optional<Vector3> MoveAlongSurface(Vector3 start, Vector3 end) const;
    /// Whether the straight walk over the mesh from `from` to `to` meets no edge.
    bool IsStraightWalk(Vector3 from, Vector3 to) const;
    /// A point of the mesh within radius of center that center can reach; none off the mesh.
    std::optional<Vector3> RandomPointAround(Vector3 center, float radius, RandomGenerator& random) const;

    /// For the crowd of agents that walk this mesh.
    dtNavMesh& Detour() const { return *mesh; }

private:
    struct Query;

    NavMesh(NavMeshSettings settings, dtNavMesh* mesh, int polygonCount);
    /// The polygon under point within the search box; 0 for none.
    uint32_t NearestPolygon(Vector3 point, Vector3 reach, Vector3& nearest) const;
    Vector3 DefaultReach() const;

    NavMeshSettings settings;
    dtNavMesh* mesh = nullptr;
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query;
    std::unique_ptr<dtQueryFilter> filter;
    int polygonCount = 0;
};

} // namespace ruckus
