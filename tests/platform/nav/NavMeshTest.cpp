#include "platform/nav/NavMesh.h"

#include "platform/core/Log.h"
#include "platform/math/RandomGenerator.h"
#include "platform/nav/NavGeometry.h"
#include "platform/physics/PhysicsScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

namespace ruckus {
namespace {

/// A 40 x 40 floor with a wall across the middle: 1 wide, 3 high, from z -8 to 8 at x 0.
class NavMeshScene : public PhysicsScene {
protected:
    NavMeshScene() {
        Floor();
        Box("wall", {0.0f, 1.5f, 0.0f}, {1.0f, 3.0f, 16.0f});
    }

    std::unique_ptr<NavMesh> Build() const {
        return NavMesh::Build(NavGeometry::FromStaticColliders(LayerMask::All()), NavMeshSettings{});
    }

    /// Whether a point lies nearer to the wall than the walker's radius (less a little slack).
    static bool InsideWall(Vector3 point) {
        const float dx = std::max(std::abs(point.x) - 0.5f, 0.0f);
        const float dz = std::max(std::abs(point.z) - 8.0f, 0.0f);
        return std::sqrt(dx * dx + dz * dz) < 0.45f;
    }
};

TEST_F(NavMeshScene, APathAcrossTheWallGoesRoundItsEndAndKeepsTheWalkerClear) {
    const std::unique_ptr<NavMesh> mesh = Build();
    ASSERT_NE(mesh, nullptr);
    const NavPath path = mesh->FindPath({-6.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 0.0f});
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().x, -6.0f, 0.3f);
    EXPECT_NEAR(path.corners.back().x, 6.0f, 0.3f);
    // Round an end of the wall: about 2 * sqrt(6^2 + 8.5^2), far more than the straight 12.
    EXPECT_GT(path.Length(), 19.0f);
    for (size_t i = 1; i < path.corners.size(); ++i) {
        for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
            const Vector3 point = Vector3::Lerp(path.corners[i - 1], path.corners[i], t);
            EXPECT_FALSE(InsideWall(point)) << point.x << ", " << point.z;
        }
    }
    EXPECT_FALSE(mesh->IsStraightWalk({-6.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(mesh->IsStraightWalk({-6.0f, 0.0f, 0.0f}, {-6.0f, 0.0f, 12.0f}));
}

TEST_F(NavMeshScene, TheWallsTopAndTheFloorUnderItAreNoPlaceToWalk) {
    const std::unique_ptr<NavMesh> mesh = Build();
    ASSERT_NE(mesh, nullptr);
    // The floor is walkable and stays at its height.
    const std::optional<Vector3> floor = mesh->SamplePosition({-5.0f, 0.5f, 3.0f}, 0.5f);
    ASSERT_TRUE(floor.has_value());
    EXPECT_NEAR(floor->y, 0.0f, 0.06f);
    // Inside the wall there is no floor near enough: the mesh keeps the walker's radius off it.
    EXPECT_FALSE(mesh->SamplePosition({0.0f, 0.0f, 0.0f}, 0.5f).has_value());
    // The wall is 1 wide: its top is too narrow for a walker of radius 0.5.
    EXPECT_FALSE(mesh->SamplePosition({0.0f, 3.0f, 0.0f}, 0.4f).has_value());
    // Beyond the floor's edge the sample finds nothing.
    EXPECT_FALSE(mesh->SamplePosition({30.0f, 0.0f, 0.0f}, 1.0f).has_value());
}

TEST_F(NavMeshScene, WalkingIntoTheWallAlongTheSurfaceStopsAtItsEdge) {
    const std::unique_ptr<NavMesh> mesh = Build();
    ASSERT_NE(mesh, nullptr);
    const std::optional<Vector3> reached = mesh->MoveAlongSurface({-6.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 0.0f});
    ASSERT_TRUE(reached.has_value());
    EXPECT_LT(reached->x, -0.8f);
    EXPECT_GT(reached->x, -1.3f);
    EXPECT_NEAR(reached->y, 0.0f, 0.06f);
}

TEST_F(NavMeshScene, APathToAnIslandEndsNearestToItAndAPathFromNowhereIsNone) {
    Box("island", {0.0f, -0.5f, 40.0f}, {6.0f, 1.0f, 6.0f});
    const std::unique_ptr<NavMesh> mesh = Build();
    ASSERT_NE(mesh, nullptr);
    const NavPath partial = mesh->FindPath({-6.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 40.0f});
    EXPECT_EQ(partial.status, NavPathStatus::Partial);
    ASSERT_FALSE(partial.corners.empty());
    // The last corner is on the main floor's far edge (z about 20 less the walker's radius).
    EXPECT_NEAR(partial.corners.back().z, 19.5f, 0.5f);

    const NavPath none = mesh->FindPath({0.0f, 50.0f, 200.0f}, {6.0f, 0.0f, 0.0f});
    EXPECT_EQ(none.status, NavPathStatus::Invalid);
    EXPECT_TRUE(none.corners.empty());
}

TEST_F(NavMeshScene, RandomPointsAroundAPlaceStayWithinReachOnTheMesh) {
    const std::unique_ptr<NavMesh> mesh = Build();
    ASSERT_NE(mesh, nullptr);
    RandomGenerator random;
    random.Seed(7);
    for (int i = 0; i < 50; ++i) {
        const std::optional<Vector3> point = mesh->RandomPointAround({-6.0f, 0.0f, 0.0f}, 5.0f, random);
        ASSERT_TRUE(point.has_value());
        EXPECT_LE(Vector3::Distance(*point, {-6.0f, 0.0f, 0.0f}), 5.05f);
        EXPECT_FALSE(InsideWall(*point));
        EXPECT_TRUE(mesh->SamplePosition(*point, 0.05f).has_value());
    }
}

TEST_F(NavMeshScene, TheBuildTakesOnlySolidUnmovingCollidersOfTheGivenLayers) {
    const NavGeometry all = NavGeometry::FromStaticColliders(LayerMask::All());
    EXPECT_EQ(all.TriangleCount(), 24);
    Trigger("zone", {5.0f, 1.0f, 5.0f}, {2.0f, 2.0f, 2.0f});
    Crate("crate", {-5.0f, 0.5f, 5.0f});
    Box("hidden", {5.0f, 0.5f, -5.0f}, Vector3::One).SetActive(false);
    Box("off", {-5.0f, 0.5f, -5.0f}, Vector3::One).GetComponent<BoxCollider>()->SetEnabled(false);
    Box("prop", {8.0f, 0.5f, 8.0f}, Vector3::One).SetLayer(12);
    Sphere("rock", {-8.0f, 0.5f, 8.0f}, 0.5f);
    Character("walker", {8.0f, 0.0f, -8.0f});
    EXPECT_EQ(NavGeometry::FromStaticColliders(LayerMask::All()).TriangleCount(), 48);
    EXPECT_EQ(NavGeometry::FromStaticColliders(LayerMask::All().Except(12)).TriangleCount(), 36);
}

TEST(NavMeshBuild, NothingToBuildFromGivesNoMeshAndOneLogLine) {
    std::vector<std::string> errors;
    const Subscription listening = Log::MessageReceived().Add([&](std::string_view text, LogType type) {
        if (type == LogType::Error) {
            errors.emplace_back(text);
        }
    });
    EXPECT_EQ(NavMesh::Build(NavGeometry{}, NavMeshSettings{}), nullptr);
    // A floor too small for the walker leaves no floor.
    NavGeometry tiny;
    const Vector3 corners[8] = {{0, -1, 0},    {0.4f, -1, 0},    {0, 0, 0},    {0.4f, 0, 0},
                                {0, -1, 0.4f}, {0.4f, -1, 0.4f}, {0, 0, 0.4f}, {0.4f, 0, 0.4f}};
    tiny.AddBox(corners);
    EXPECT_EQ(NavMesh::Build(tiny, NavMeshSettings{}), nullptr);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("no solid geometry"), std::string::npos);
}

} // namespace
} // namespace ruckus
