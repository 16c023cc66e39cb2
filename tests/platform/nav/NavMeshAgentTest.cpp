/*
 * Runs agents over a real mesh built from physics colliders, stepping the engine frame by frame
 * and judging them by where they stand. The fixture sets up the floor and wall, but each test
 * calls BuildMesh itself, so that one can start without a mesh. Tests then place agents, give them
 * destinations and run enough frames for the walk. Positions are read through At, which drops the
 * height after checking it.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/PhysicsScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace ruckus {
namespace {

/// The floor and the wall of the mesh tests, with the mesh built and in use.
class AgentScene : public PhysicsScene {
protected:
    AgentScene() {
        Floor();
        Box("wall", {0.0f, 1.5f, 0.0f}, {1.0f, 3.0f, 16.0f});
    }

    // The colliders are read at the moment of the call, so boxes added later are not part of the
    // mesh.
    void BuildMesh() {
        Navigation::Current().SetMesh(
            NavMesh::Build(NavGeometry::FromStaticColliders(LayerMask::All()), NavMeshSettings{}));
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_NE(Navigation::Current().Mesh(), nullptr);
    }

    NavMeshAgent& Agent(const std::string& name, Vector3 position) {
        GameObject& object = GameObject::Create(name);
        // The position is set before the component is added, so the agent starts out at its place.
        object.GetTransform().SetPosition(position);
        return object.AddComponent<NavMeshAgent>();
    }

    /// Where the agent stands, on the floor's plane (the mesh lies a little above it).
    static Vector3 At(const NavMeshAgent& agent) {
        const Vector3 position = agent.GetTransform().Position();
        EXPECT_NEAR(position.y, 0.0f, 0.06f);
        return {position.x, 0.0f, position.z};
    }

    /// Frames of 1/30 s; fn runs after each.
    void Frames(int count, const std::function<void()>& fn = {}) {
        for (int i = 0; i < count; ++i) {
            engine.Step(1.0f / 30.0f);
            if (fn) {
                fn();
            }
        }
    }
};

TEST_F(AgentScene, AnAgentWalksRoundTheWallToItsDestinationAndNeverLeavesTheMesh) {
    BuildMesh();
    NavMeshAgent& agent = Agent("walker", {-6.0f, 0.0f, 0.0f});
    agent.speed = 5.0f;
    ASSERT_TRUE(agent.SetDestination({6.0f, 0.0f, 0.0f}));
    const NavMesh& mesh = *Navigation::Current().Mesh();
    float farthestZ = 0.0f;
    Frames(30 * 12, [&] {
        const Vector3 at = At(agent);
        ASSERT_TRUE(mesh.SamplePosition(at, 0.05f).has_value()) << at.x << ", " << at.z;
        // The distance to the wall's outline, whose half sizes are 0.5 and 8; an axis counts as 0
        // within the wall's extent. At x 1.2, z 3 this gives 0.7 and 0. The limit of 0.4 is a
        // little under the walker's radius of 0.5.
        const float dx = std::max(std::abs(at.x) - 0.5f, 0.0f);
        const float dz = std::max(std::abs(at.z) - 8.0f, 0.0f);
        ASSERT_GT(std::sqrt(dx * dx + dz * dz), 0.4f) << at.x << ", " << at.z;
        farthestZ = std::max(farthestZ, std::abs(at.z));
    });
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_LT(Vector3::Distance(At(agent), {6.0f, 0.0f, 0.0f}), 0.5f);
    // The wall ends at z 8 on both sides, so going beyond that shows the agent took the way round.
    EXPECT_GT(farthestZ, 8.0f);
    // It faces the way it walked last: towards +x, more or less.
    EXPECT_GT(agent.GetTransform().Forward().x, 0.0f);
}

TEST_F(AgentScene, AStoppedAgentStandsAndGoesOnWhenLetGo) {
    BuildMesh();
    NavMeshAgent& agent = Agent("walker", {-6.0f, 0.0f, -12.0f});
    agent.SetDestination({-6.0f, 0.0f, 12.0f});
    Frames(15);
    agent.SetStopped(true);
    // A second to come to rest before the standing place is noted.
    Frames(30);
    const Vector3 stoppedAt = At(agent);
    Frames(30);
    EXPECT_LT(Vector3::Distance(At(agent), stoppedAt), 0.05f);
    // The path outlives the stop, which is why letting go is enough and no new destination is set.
    EXPECT_TRUE(agent.HasPath());
    agent.SetStopped(false);
    Frames(30 * 10);
    EXPECT_LT(Vector3::Distance(At(agent), {-6.0f, 0.0f, 12.0f}), 0.5f);
}

TEST_F(AgentScene, AgentsOnCrossingWaysKeepApart) {
    BuildMesh();
    NavMeshAgent& a = Agent("a", {-10.0f, 0.0f, -14.0f});
    NavMeshAgent& b = Agent("b", {-2.0f, 0.0f, -14.0f});
    a.SetDestination({-2.0f, 0.0f, -14.0f});
    b.SetDestination({-10.0f, 0.0f, -14.0f});
    // Larger than the 8 units between the two at the start, so the first frame replaces it. They
    // swap places along one line and have to step aside for each other.
    float closest = 100.0f;
    Frames(30 * 8, [&] { closest = std::min(closest, Vector3::Distance(At(a), At(b))); });
    EXPECT_GT(closest, 0.7f);
    EXPECT_LT(Vector3::Distance(At(a), {-2.0f, 0.0f, -14.0f}), 1.0f);
    EXPECT_LT(Vector3::Distance(At(b), {-10.0f, 0.0f, -14.0f}), 1.0f);
}

TEST_F(AgentScene, AnAgentMovedByTheGameWalksOnFromThere) {
    BuildMesh();
    NavMeshAgent& agent = Agent("walker", {-6.0f, 0.0f, -12.0f});
    agent.SetDestination({-6.0f, 0.0f, -6.0f});
    Frames(5);
    // Moved through the transform in mid-walk, with no new SetDestination: the agent has to find
    // its way from the new spot, 8 units from its goal.
    agent.GetTransform().SetPosition({-14.0f, 0.0f, -6.0f});
    Frames(30 * 4);
    EXPECT_LT(Vector3::Distance(At(agent), {-6.0f, 0.0f, -6.0f}), 0.5f);
    EXPECT_TRUE(agent.Warp({10.0f, 0.0f, 10.0f}));
    EXPECT_LT(Vector3::Distance(At(agent), {10.0f, 0.0f, 10.0f}), 0.1f);
    // The floor ends at 20 on both axes, so there is no mesh near this point to stand on.
    EXPECT_FALSE(agent.Warp({100.0f, 0.0f, 100.0f}));
}

TEST_F(AgentScene, WithoutAMeshOrAWayAnAgentStandsStill) {
    NavMeshAgent& early = Agent("early", {-6.0f, 0.0f, 0.0f});
    // False means that no way was found now; the destination is still kept for later.
    EXPECT_FALSE(early.SetDestination({-6.0f, 0.0f, 6.0f}));
    Frames(30);
    EXPECT_EQ(At(early), Vector3(-6.0f, 0.0f, 0.0f));
    EXPECT_FALSE(early.IsOnNavMesh());
    // Once the map's mesh arrives, the agent takes up its destination.
    BuildMesh();
    Frames(30 * 4);
    EXPECT_LT(Vector3::Distance(At(early), {-6.0f, 0.0f, 6.0f}), 0.5f);

    NavMeshAgent& lost = Agent("lost", {-6.0f, 0.0f, -10.0f});
    // Here a mesh exists but the goal is far off it, and the agent stays put instead of heading
    // for the nearest edge.
    EXPECT_FALSE(lost.SetDestination({100.0f, 0.0f, 100.0f}));
    Frames(30);
    EXPECT_LT(Vector3::Distance(At(lost), {-6.0f, 0.0f, -10.0f}), 0.05f);
}

} // namespace
} // namespace ruckus
