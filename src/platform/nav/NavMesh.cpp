/*
 * Builds a walkable mesh from world triangles with Recast and answers path and surface questions
 * on it with Detour. Build checks its input, derives a voxel configuration, runs the Recast stages
 * in order and packs the polygons into a Detour mesh that the NavMesh then owns. Queries first
 * snap their starting point to a polygon through NearestPolygon, where reference 0 means none, and
 * then let Detour search, slide or cast from there. All of them share one query object, whose
 * search state changes even in const methods, so concurrent calls on one NavMesh would disturb
 * each other.
 */
#include "platform/nav/NavMesh.h"

#include "platform/core/Log.h"
#include "platform/math/RandomGenerator.h"
#include "platform/nav/NavGeometry.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace ruckus {

// Detour can be configured for 64-bit references, which would be cut short by the uint32_t that
// NearestPolygon returns.
static_assert(sizeof(dtPolyRef) == sizeof(uint32_t), "polygon references are 32-bit");

namespace {

constexpr std::string_view Tag = "nav";
/// Polygons a path or a surface walk may cross.
constexpr int kMaxPathPolygons = 512;
/// Search nodes of one query.
constexpr int kQueryNodes = 4096;
// Equals Detour's own limit of vertices per polygon; dtCreateNavMeshData rejects anything larger.
constexpr int kMaxVerticesPerPolygon = 6;
/// The flag every walkable polygon carries; queries include only polygons with it.
constexpr unsigned short kWalkableFlag = 1;

/// Recast's intermediate products, freed however the build ends.
struct BuildStages {
    rcHeightfield* heightfield = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polygons = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();

    // Copying is disabled because two copies would free the same Recast objects.
    BuildStages() = default;
    BuildStages(const BuildStages&) = delete;
    BuildStages& operator=(const BuildStages&) = delete;
    ~BuildStages() {
        rcFreeHeightField(heightfield);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polygons);
        rcFreePolyMeshDetail(detail);
    }
};

std::array<float, 3> ToDetour(Vector3 v) {
    return {v.x, v.y, v.z};
}

Vector3 FromDetour(const float* v) {
    return {v[0], v[1], v[2]};
}

// Converts sizes in world units to whole cells, cs across and ch upwards. Height and radius round
// up and climb rounds down, so rounding never lets the walker through or over more than its
// settings allow.
rcConfig MakeConfig(const NavGeometry& geometry, const NavMeshSettings& settings) {
    rcConfig config{};
    // Without a set cell size, half the radius is used but at least 0.05: a radius of 0.5 gives
    // cells of 0.25.
    config.cs = settings.cellSize > 0.0f ? settings.cellSize : std::max(settings.agentRadius * 0.5f, 0.05f);
    config.ch = std::max(settings.cellHeight, 0.01f);
    config.walkableSlopeAngle = std::clamp(settings.maxSlope, 0.0f, 89.0f);
    // With cells 0.3 high, a walker of height 2 needs 6.67, so 7 cells; a climb of 0.5 is 1.67, so
    // 1 cell.
    config.walkableHeight = std::max(3, static_cast<int>(std::ceil(settings.agentHeight / config.ch)));
    config.walkableClimb = std::max(0, static_cast<int>(std::floor(settings.maxClimb / config.ch)));
    config.walkableRadius = std::max(0, static_cast<int>(std::ceil(settings.agentRadius / config.cs)));
    // Twelve world units expressed in cells, 48 for cells of 0.25.
    config.maxEdgeLen = static_cast<int>(12.0f / config.cs);
    config.maxSimplificationError = 1.3f;
    // Region areas count cells, so their world size shrinks with the cell size: 64 cells of 0.25
    // cover 4 square units.
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    config.maxVertsPerPoly = kMaxVerticesPerPolygon;
    config.detailSampleDist = config.cs * 6.0f;
    config.detailSampleMaxError = config.ch;
    const std::array<float, 3> low = ToDetour(geometry.Min());
    const std::array<float, 3> high = ToDetour(geometry.Max());
    std::copy(low.begin(), low.end(), config.bmin);
    std::copy(high.begin(), high.end(), config.bmax);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    return config;
}

bool Fail(std::string_view step) {
    Log::Error(Tag, "the navigation mesh cannot be built: {}", step);
    return false;
}

/// The voxel stages, from the triangles to the polygons with their height detail.
bool BuildPolygons(const NavGeometry& geometry, const rcConfig& config, BuildStages& stages) {
    // Recast's own logging and timers are off, so a failed stage is reported through Fail alone.
    rcContext context(false);
    const int vertexCount = static_cast<int>(geometry.Vertices().size() / 3);
    if (!rcCreateHeightfield(&context, *stages.heightfield, config.width, config.height, config.bmin,
                             config.bmax, config.cs, config.ch)) {
        return Fail("no room for the height field");
    }
    // Zero is Recast's unwalkable area. The marking call changes only triangles within the slope
    // limit, so steeper ones still rasterise, as obstacles.
    std::vector<unsigned char> areas(static_cast<size_t>(geometry.TriangleCount()), 0);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, geometry.Vertices().data(), vertexCount,
                            geometry.Triangles().data(), geometry.TriangleCount(), areas.data());
    if (!rcRasterizeTriangles(&context, geometry.Vertices().data(), vertexCount, geometry.Triangles().data(),
                              areas.data(), geometry.TriangleCount(), *stages.heightfield,
                              config.walkableClimb)) {
        return Fail("the triangles do not rasterise");
    }
    // The order matters: this filter makes low obstacles such as kerbs walkable again and would
    // undo the ledge filter if it ran after it.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *stages.heightfield);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *stages.heightfield);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *stages.heightfield);
    // Each step reads what the one before it left in the compact field, and the chain stops at the
    // first failure. Erosion pulls the edges in by the walker's radius, so that its centre can
    // follow them, and the regions are grown from the distance field.
    if (!rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *stages.heightfield,
                                   *stages.compact) ||
        !rcErodeWalkableArea(&context, config.walkableRadius, *stages.compact) ||
        !rcBuildDistanceField(&context, *stages.compact) ||
        !rcBuildRegions(&context, *stages.compact, 0, config.minRegionArea, config.mergeRegionArea)) {
        return Fail("the walkable regions cannot be found");
    }
    if (!rcBuildContours(&context, *stages.compact, config.maxSimplificationError, config.maxEdgeLen,
                         *stages.contours) ||
        !rcBuildPolyMesh(&context, *stages.contours, config.maxVertsPerPoly, *stages.polygons) ||
        !rcBuildPolyMeshDetail(&context, *stages.polygons, *stages.compact, config.detailSampleDist,
                               config.detailSampleMaxError, *stages.detail)) {
        return Fail("the walkable regions do not make polygons");
    }
    // Recast counts an empty result as success, so it has to be caught here.
    if (stages.polygons->npolys == 0) {
        return Fail("no floor is wide and high enough for the walker");
    }
    return true;
}

/// The Detour data of the polygons; the mesh owns it once it takes it.
dtNavMesh* MakeDetourMesh(const rcConfig& config, const NavMeshSettings& settings, rcPolyMesh& polygons,
                          const rcPolyMeshDetail& detail) {
    // The query filter accepts only polygons carrying kWalkableFlag, so without this loop no query
    // would find any polygon.
    for (int i = 0; i < polygons.npolys; ++i) {
        polygons.flags[i] = polygons.areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    }
    dtNavMeshCreateParams params{};
    params.verts = polygons.verts;
    params.vertCount = polygons.nverts;
    params.polys = polygons.polys;
    params.polyAreas = polygons.areas;
    params.polyFlags = polygons.flags;
    params.polyCount = polygons.npolys;
    params.nvp = polygons.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    // These three are in world units, unlike the cell counts of the same names in the
    // configuration.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.maxClimb;
    std::copy(polygons.bmin, polygons.bmin + 3, params.bmin);
    std::copy(polygons.bmax, polygons.bmax + 3, params.bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    // The bounding volume tree lets box searches such as findNearestPoly skip most polygons of the
    // tile.
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        Fail("the polygons exceed what a mesh can hold");
        return nullptr;
    }
    dtNavMesh* mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh frees data itself, but only once init has succeeded; until
    // then the buffer has to be released here.
    if (mesh == nullptr || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(mesh);
        Fail("the mesh data does not load");
        return nullptr;
    }
    return mesh;
}

} // namespace

// Sums the straight pieces between corners; a path with no corner or a single one has length 0.
float NavPath::Length() const {
    float length = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i) {
        length += Vector3::Distance(corners[i - 1], corners[i]);
    }
    return length;
}

// Returns null after logging the reason when any step fails. The Recast stages are freed on
// return, which is fine because dtCreateNavMeshData copies what it needs into its own buffer.
std::unique_ptr<NavMesh> NavMesh::Build(const NavGeometry& geometry, const NavMeshSettings& settings) {
    if (geometry.Empty()) {
        Fail("there is no solid geometry");
        return nullptr;
    }
    // Written as negated comparisons so that NaN is refused too, since every comparison with NaN
    // is false.
    if (!(settings.agentRadius >= 0.0f) || !(settings.agentHeight > 0.0f) ||
        !std::isfinite(settings.agentHeight)) {
        Fail("the walker's size is no size");
        return nullptr;
    }
    const rcConfig config = MakeConfig(geometry, settings);
    BuildStages stages;
    if (!BuildPolygons(geometry, config, stages)) {
        return nullptr;
    }
    dtNavMesh* mesh = MakeDetourMesh(config, settings, *stages.polygons, *stages.detail);
    if (mesh == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<NavMesh>(new NavMesh(settings, mesh, stages.polygons->npolys));
}

// Takes ownership of mesh, which the destructor frees. The query keeps a plain pointer to it, so
// the mesh must outlive the query.
NavMesh::NavMesh(NavMeshSettings settings, dtNavMesh* mesh, int polygonCount)
    : settings(settings), mesh(mesh), query(dtAllocNavMeshQuery(), dtFreeNavMeshQuery),
      filter(std::make_unique<dtQueryFilter>()), polygonCount(polygonCount) {
    query->init(mesh, kQueryNodes);
    filter->setIncludeFlags(kWalkableFlag);
    filter->setExcludeFlags(0);
}

NavMesh::~NavMesh() {
    // Members are destroyed only after this body, so the query is dropped by hand before the mesh
    // it points to.
    query.reset();
    dtFreeNavMesh(mesh);
}

Vector3 NavMesh::DefaultReach() const {
    // Half extents of the search box: a radius of 0.5 searches 3 units to each side, and the
    // walker's height up and down.
    return {settings.agentRadius * 4.0f + 1.0f, settings.agentHeight, settings.agentRadius * 4.0f + 1.0f};
}

// Returns 0 when a vector is not finite, the search fails or the box holds no walkable polygon.
// The value of nearest means something only when the result is not 0, so test that first.
uint32_t NavMesh::NearestPolygon(Vector3 point, Vector3 reach, Vector3& nearest) const {
    if (!point.IsFinite() || !reach.IsFinite()) {
        return 0;
    }
    const std::array<float, 3> center = ToDetour(point);
    const std::array<float, 3> extents = ToDetour(reach);
    dtPolyRef polygon = 0;
    float found[3] = {0.0f, 0.0f, 0.0f};
    if (dtStatusFailed(
            query->findNearestPoly(center.data(), extents.data(), filter.get(), &polygon, found))) {
        return 0;
    }
    nearest = FromDetour(found);
    return polygon;
}

// The height difference is limited by the walker's height and not by maxDistance, which applies
// across the ground alone.
std::optional<Vector3> NavMesh::SamplePosition(Vector3 point, float maxDistance) const {
    if (!(maxDistance >= 0.0f)) {
        return std::nullopt;
    }
    Vector3 nearest;
    if (NearestPolygon(point, {maxDistance, settings.agentHeight, maxDistance}, nearest) == 0) {
        return std::nullopt;
    }
    // The search covers a box, whose corners lie beyond maxDistance: at a limit of 4, an offset of
    // (3, 3) fits the box but is 4.24 away, so it is refused.
    const Vector3 across{nearest.x - point.x, 0.0f, nearest.z - point.z};
    if (across.Magnitude() > maxDistance) {
        return std::nullopt;
    }
    return nearest;
}

// Works in two passes: findPath yields the chain of polygons to cross, then findStraightPath pulls
// a line tight through it to get the corners. An early return leaves the corners empty and the
// status at its default.
NavPath NavMesh::FindPath(Vector3 from, Vector3 to) const {
    NavPath path;
    Vector3 start;
    Vector3 goal;
    const dtPolyRef startPolygon = NearestPolygon(from, DefaultReach(), start);
    const dtPolyRef goalPolygon = NearestPolygon(to, DefaultReach(), goal);
    if (startPolygon == 0 || goalPolygon == 0) {
        return path;
    }
    std::array<dtPolyRef, kMaxPathPolygons> polygons{};
    int count = 0;
    const std::array<float, 3> startAt = ToDetour(start);
    const std::array<float, 3> goalAt = ToDetour(goal);
    // When the goal cannot be reached, Detour still succeeds and returns the chain to the polygon
    // it found nearest, marked as partial.
    const dtStatus found = query->findPath(startPolygon, goalPolygon, startAt.data(), goalAt.data(),
                                           filter.get(), polygons.data(), &count, kMaxPathPolygons);
    if (dtStatusFailed(found) || count == 0) {
        return path;
    }
    // A path that stops short of the goal polygon ends at the reachable point nearest to it.
    std::array<float, 3> endAt = goalAt;
    // Without moving the end, the line would aim at a goal outside the last polygon of the chain.
    if (polygons[count - 1] != goalPolygon) {
        query->closestPointOnPoly(polygons[count - 1], goalAt.data(), endAt.data(), nullptr);
    }
    std::vector<float> corners(static_cast<size_t>(kMaxPathPolygons) * 3);
    int cornerCount = 0;
    if (dtStatusFailed(query->findStraightPath(startAt.data(), endAt.data(), polygons.data(), count,
                                               corners.data(), nullptr, nullptr, &cornerCount,
                                               kMaxPathPolygons))) {
        return path;
    }
    for (int i = 0; i < cornerCount; ++i) {
        path.corners.push_back(FromDetour(&corners[static_cast<size_t>(i) * 3]));
    }
    // Complete needs both signs: the chain ends on the goal's polygon and Detour did not mark it
    // partial. A chain cut off at kMaxPathPolygons ends elsewhere and so counts as Partial.
    path.status = polygons[count - 1] == goalPolygon && !dtStatusDetail(found, DT_PARTIAL_RESULT)
                      ? NavPathStatus::Complete
                      : NavPathStatus::Partial;
    return path;
}

// Slides from the snapped start towards end and stops or glides along the mesh's borders, so the
// result can be well short of end. NearestPolygon already refuses a start that is not finite; end
// is checked here.
std::optional<Vector3> NavMesh::MoveAlongSurface(Vector3 start, Vector3 end) const {
    Vector3 onMesh;
    const dtPolyRef startPolygon = NearestPolygon(start, DefaultReach(), onMesh);
    if (startPolygon == 0 || !end.IsFinite()) {
        return std::nullopt;
    }
    const std::array<float, 3> from = ToDetour(onMesh);
    const std::array<float, 3> to = ToDetour(end);
    float reached[3] = {0.0f, 0.0f, 0.0f};
    std::array<dtPolyRef, 64> visited{};
    int visitedCount = 0;
    if (dtStatusFailed(query->moveAlongSurface(startPolygon, from.data(), to.data(), filter.get(), reached,
                                               visited.data(), &visitedCount,
                                               static_cast<int>(visited.size())))) {
        return std::nullopt;
    }
    if (visitedCount > 0) {
        // The walk keeps the start's height; the floor under the point reached gives the real one.
        float height = reached[1];
        // If the height cannot be read, the walk's own height is kept rather than failing the
        // whole move.
        if (dtStatusSucceed(query->getPolyHeight(visited[visitedCount - 1], reached, &height))) {
            reached[1] = height;
        }
    }
    return FromDetour(reached);
}

// Casts a ray across the mesh from the snapped start. Detour ignores the height of the end point,
// so only a border met on the way across counts as a block.
bool NavMesh::IsStraightWalk(Vector3 from, Vector3 to) const {
    Vector3 onMesh;
    const dtPolyRef startPolygon = NearestPolygon(from, DefaultReach(), onMesh);
    if (startPolygon == 0 || !to.IsFinite()) {
        return false;
    }
    const std::array<float, 3> start = ToDetour(onMesh);
    const std::array<float, 3> end = ToDetour(to);
    float hitFraction = 0.0f;
    float hitNormal[3] = {0.0f, 0.0f, 0.0f};
    std::array<dtPolyRef, 64> crossed{};
    int crossedCount = 0;
    const dtStatus status =
        query->raycast(startPolygon, start.data(), end.data(), filter.get(), &hitFraction, hitNormal,
                       crossed.data(), &crossedCount, static_cast<int>(crossed.size()));
    // Detour reports a huge fraction when no border is hit; a value below 1 tells how far along
    // the line the first one lies.
    return dtStatusSucceed(status) && hitFraction >= 1.0f;
}

std::optional<Vector3> NavMesh::RandomPointAround(Vector3 center, float radius,
                                                  RandomGenerator& random) const {
    if (!(radius > 0.0f)) {
        return std::nullopt;
    }
    // A walk towards a random point of the circle ends inside it and on the part of the mesh the
    // centre reaches.
    const float angle = random.Range(0.0f, 2.0f * 3.14159265f);
    // The root spreads points evenly over the area: a quarter of the circle lies within half the
    // radius, and a value of 0.25 gives exactly half the radius.
    const float distance = radius * std::sqrt(random.Value());
    // Where a border cuts the walk short the point lands on or near it, so such edges are picked
    // more often than open floor.
    return MoveAlongSurface(center,
                            center + Vector3{std::sin(angle) * distance, 0.0f, std::cos(angle) * distance});
}

} // namespace ruckus
