/*
 * Places small hierarchies by hand and checks the pose that Transform reports against numbers
 * worked out on paper. Each test builds its objects through Make, changes a local or world pose,
 * then reads back positions, angles or directions that depend on the whole parent chain. Later
 * tests leave poses and check sibling order, name lookup and the active state that children take
 * from a parent. The expected values rest on one convention: a yaw of 90 degrees turns Forward (0,
 * 0, 1) into Right (1, 0, 0), and therefore Right into (0, 0, -1).
 */
#include "platform/core/Transform.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include "../math/NearVector.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

using testing::ExpectNear;

class TransformTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the scene starts without objects from an
    // earlier test. The root sibling test depends on that when it expects index 0 for its first
    // object.
    Engine engine;

    // Passing false to SetParent keeps the local pose, so a new child sits exactly on its parent
    // whatever pose the parent has. A null parent leaves the object at the root of the scene.
    Transform& Make(const char* name, Transform* parent = nullptr) {
        Transform& transform = GameObject::Create(name).GetTransform();
        transform.SetParent(parent, false);
        return transform;
    }
};

TEST_F(TransformTest, ChildWorldPoseFollowsItsParent) {
    Transform& car = Make("Car");
    Transform& seat = Make("Seat", &car);
    seat.SetLocalPosition({0, 1, 2});
    car.SetPosition({10, 0, 0});
    car.SetEulerAngles({0, 90, 0});
    // The seat's local offset (0, 1, 2) turned by the car's yaw becomes (2, 1, 0), and the car's
    // position adds 10 on x.
    ExpectNear(seat.Position(), {12, 1, 0});
    ExpectNear(seat.Forward(), Vector3::Right);
    // The cached pose is refreshed when the parent moves again.
    car.SetPosition({0, 0, 0});
    ExpectNear(seat.Position(), {2, 1, 0});
    // Scale is applied to the offset before the rotation: (0, 1, 2) becomes (0, 2, 4), which the
    // yaw turns into (4, 2, 0).
    car.SetLocalScale({2, 2, 2});
    ExpectNear(seat.Position(), {4, 2, 0});
    ExpectNear(seat.LossyScale(), {2, 2, 2});
}

TEST_F(TransformTest, SetParentKeepsOrResetsTheWorldPose) {
    Transform& holder = Make("Holder");
    holder.SetPosition({5, 0, 0});
    holder.SetEulerAngles({0, 90, 0});
    holder.SetLocalScale({2, 2, 2});

    Transform& kept = Make("Kept");
    kept.SetPosition({5, 0, 4});
    // With true the world pose stays and the local one is solved for. The world offset (0, 0, 4)
    // is (-4, 0, 0) along the holder's turned axes, and dividing by its scale of 2 gives (-2, 0,
    // 0).
    kept.SetParent(&holder, true);
    ExpectNear(kept.Position(), {5, 0, 4});
    ExpectNear(kept.EulerAngles(), {0, 0, 0});
    ExpectNear(kept.LossyScale(), {1, 1, 1});
    ExpectNear(kept.LocalPosition(), {-2, 0, 0});

    Transform& local = Make("Local");
    local.SetPosition({1, 0, 0});
    // With false the local numbers stay and the world pose jumps: (1, 0, 0) is scaled to (2, 0,
    // 0), turned to (0, 0, -2) and moved to (5, 0, -2).
    local.SetParent(&holder, false);
    ExpectNear(local.LocalPosition(), {1, 0, 0});
    ExpectNear(local.Position(), {5, 0, -2});

    // Without a second argument the world pose is kept, here while detaching.
    kept.SetParent(nullptr);
    ExpectNear(kept.Position(), {5, 0, 4});
    EXPECT_EQ(kept.Parent(), nullptr);
}

TEST_F(TransformTest, ParentingIntoItsOwnTreeIsRefused) {
    Transform& root = Make("Root");
    Transform& child = Make("Child", &root);
    // Accepting this would close a loop, and a walk up the parents would then never reach a root.
    // The refused call must leave both existing links as they were.
    root.SetParent(&child);
    EXPECT_EQ(root.Parent(), nullptr);
    root.SetParent(&root);
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &root);
}

TEST_F(TransformTest, PointsAndDirectionsConvertBetweenFrames) {
    Transform& frame = Make("Frame");
    frame.SetPosition({1, 2, 3});
    frame.SetEulerAngles({0, 90, 0});
    frame.SetLocalScale({2, 2, 2});
    // A point takes scale, rotation and position, a direction takes rotation alone, and a vector
    // takes scale and rotation. The same (0, 0, 1) therefore ends as (3, 2, 3), (1, 0, 0) or (2,
    // 0, 0), and each inverse undoes just those parts.
    ExpectNear(frame.TransformPoint({0, 0, 1}), {3, 2, 3});
    ExpectNear(frame.InverseTransformPoint({3, 2, 3}), {0, 0, 1});
    ExpectNear(frame.TransformDirection(Vector3::Forward), Vector3::Right);
    ExpectNear(frame.InverseTransformDirection(Vector3::Right), Vector3::Forward);
    ExpectNear(frame.TransformVector({0, 0, 1}), {2, 0, 0});
    ExpectNear(frame.InverseTransformVector({2, 0, 0}), {0, 0, 1});
}

TEST_F(TransformTest, RotateInSelfAndWorldSpace) {
    Transform& tilted = Make("Tilted");
    tilted.SetEulerAngles({0, 0, 90});
    tilted.Rotate(Vector3::Up, 90, Space::Self); // about its own up, which points left
    ExpectNear(tilted.Forward(), Vector3::Up);
    Transform& plain = Make("Plain");
    plain.SetEulerAngles({0, 0, 90});
    // The roll leaves Forward unchanged, so turning about the world's up gives Right. The same
    // angle about the object's own axis gave Up above, which tells the two spaces apart.
    plain.Rotate({0, 90, 0}, Space::World);
    ExpectNear(plain.Forward(), Vector3::Right);
}

TEST_F(TransformTest, RotateAroundMovesAndTurns) {
    Transform& rider = Make("Rider");
    rider.SetPosition({2, 0, 0});
    // The position swings around the pivot from (2, 0, 0) to (0, 0, -2), and the same turn is
    // applied to the facing.
    rider.RotateAround(Vector3::Zero, Vector3::Up, 90);
    ExpectNear(rider.Position(), {0, 0, -2});
    ExpectNear(rider.Forward(), Vector3::Right);
}

TEST_F(TransformTest, LookAtSetForwardAndSetUp) {
    Transform& looker = Make("Looker");
    looker.SetPosition({0, 0, 0});
    looker.LookAt({10, 0, 10});
    ExpectNear(looker.EulerAngles(), {0, 45, 0});
    // The target is the looker's own position, which gives no direction to face, so the earlier 45
    // degrees must survive.
    looker.LookAt({0, 0, 0});
    ExpectNear(looker.EulerAngles(), {0, 45, 0});
    looker.SetForward(Vector3::Up);
    ExpectNear(looker.Forward(), Vector3::Up);
    looker.SetUp({1, 0, 0});
    ExpectNear(looker.Up(), Vector3::Right);
}

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
    Transform& parent = Make("Parent");
    Transform& child = Make("Child", &parent);
    parent.SetEulerAngles({0, 30, 0});
    child.SetLocalEulerAngles({0, -90, 0});
    // Angles read back in the range from 0 to 360, so -90 becomes 270. In world space 30 - 90 =
    // -60 reads as 300.
    ExpectNear(child.LocalEulerAngles(), {0, 270, 0}, 1e-3f);
    ExpectNear(child.EulerAngles(), {0, 300, 0}, 1e-3f);
    child.SetEulerAngles({10, 0, 0});
    ExpectNear(child.EulerAngles(), {10, 0, 0}, 1e-3f);
    // Setting the world angles has to cancel the parent's yaw of 30, which leaves a local yaw of
    // -30, read as 330.
    ExpectNear(child.LocalEulerAngles(), {10, 330, 0}, 1e-3f);
}

TEST_F(TransformTest, ChildrenFindAndSiblingOrder) {
    Transform& root = Make("Root");
    Transform& a = Make("A", &root);
    Transform& b = Make("B", &root);
    Transform& c = Make("C", &root);
    Transform& head = Make("Head", &b);
    EXPECT_EQ(root.ChildCount(), 3);
    EXPECT_EQ(root.GetChild(1), &b);
    EXPECT_EQ(root.GetChild(3), nullptr);
    EXPECT_EQ(root.Find("C"), &c);
    EXPECT_EQ(root.Find("B/Head"), &head);
    // Find matches direct children by name and goes deeper just where the path has a slash. Head
    // is a grandchild, so its bare name gives null, as does a path whose last part is missing.
    EXPECT_EQ(root.Find("Head"), nullptr);
    EXPECT_EQ(root.Find("B/Nose"), nullptr);
    // The order goes from A, B, C to C, A, B. Moving A to index 2 then gives C, B, A, with B
    // closing the gap.
    c.SetAsFirstSibling();
    EXPECT_EQ(root.GetChild(0), &c);
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    a.SetSiblingIndex(2);
    EXPECT_EQ(root.GetChild(2), &a);
    EXPECT_EQ(root.GetChild(1), &b);
    EXPECT_EQ(&head.Root(), &root);
    EXPECT_TRUE(head.IsChildOf(root));
    EXPECT_FALSE(root.IsChildOf(head));
}

// A root has no parent to hold its order, so its sibling index is its place in the scene's list of
// root objects.
TEST_F(TransformTest, RootSiblingIndexFollowsTheScene) {
    Transform& first = Make("First");
    Transform& second = Make("Second");
    EXPECT_EQ(first.GetSiblingIndex(), 0);
    second.SetAsFirstSibling();
    EXPECT_EQ(engine.ActiveScene().RootObjects().front(), &second.GetGameObject());
    EXPECT_EQ(first.GetSiblingIndex(), 1);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    Transform& hidden = Make("Hidden");
    hidden.GetGameObject().SetActive(false);
    Transform& item = Make("Item");
    item.SetParent(&hidden);
    EXPECT_FALSE(item.GetGameObject().ActiveInHierarchy());
    // The item's own active flag was never cleared, since its inactive state came from the parent.
    // Leaving that parent is enough to make it active again.
    item.SetParent(nullptr);
    EXPECT_TRUE(item.GetGameObject().ActiveInHierarchy());
}

} // namespace
} // namespace ruckus
