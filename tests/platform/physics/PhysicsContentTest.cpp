/*
 * Loads a scene from JSON and checks that its physics components carry the written settings and
 * act on them. The files are written first, then the engine is made, the loader installed and the
 * scene loaded. After 120 frames the test reads component values, the crate's resting height and
 * raycast results.
 */
#include "platform/content/ContentTestEngine.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

namespace ruckus::test {
namespace {

class PhysicsContentTest : public ContentTest {
protected:
    static GameObject& Root(std::string_view name) {
        for (GameObject* root : SceneManager::ActiveScene().RootObjects()) {
            if (root->Name() == name) {
                return *root;
            }
        }
        // Records the failure but still returns a valid reference, so the test can go on. This
        // needs at least one root object, which the caller's root count assertion establishes
        // first.
        ADD_FAILURE() << "no root named " << name;
        return *SceneManager::ActiveScene().RootObjects().front();
    }
};

TEST_F(PhysicsContentTest, ScenesSetUpCollidersBodiesAndCharacters) {
    folder.Write("scenes.json", R"(["Yard"])");
    folder.Write("scenes/Yard.json", R"([
      {"name": "Ground", "position": [0, -0.5, 0],
       "components": [{"type": "BoxCollider", "size": [40, 1, 40], "material": {"friction": 0.9}}]},
      {"name": "Crate", "position": [0, 3, 0],
       "components": [{"type": "BoxCollider", "size": [1, -2, 1]}, {"type": "Rigidbody", "mass": 4}]},
      {"name": "Zone", "position": [5, 1, 0],
       "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 2}]},
      {"name": "Player", "position": [-5, 0, 0],
       "components": [{"type": "CharacterController", "center": [0, 1, 0], "stepOffset": 0.4, "radius": 0.4}]}])");
    Engine& engine = MakeEngine();
    SceneLoader::Install(engine);
    ASSERT_TRUE(SceneManager::LoadScene("Yard"));
    engine.RunFrames(120, 0.02f);
    ASSERT_EQ(SceneManager::ActiveScene().RootCount(), 4u) << testing::PrintToString(ContentErrors());

    EXPECT_FLOAT_EQ(Root("Ground").GetComponent<BoxCollider>()->Material().friction, 0.9f);
    // A negative size is no size: the crate's box falls back to the unit cube.
    EXPECT_EQ(Root("Crate").GetComponent<BoxCollider>()->Size(), Vector3::One);
    EXPECT_FLOAT_EQ(Root("Crate").GetComponent<Rigidbody>()->Mass(), 4.0f);
    // The ground's top is at height 0, so a unit cube rests with its centre at 0.5. This shows
    // that the simulation uses the fallback size too.
    EXPECT_NEAR(Root("Crate").GetTransform().Position().y, 0.5f, 0.02f);

    RaycastHit hit;
    // The zone's top is at height 3, above the ground, so the ray meets it first: raycasts report
    // triggers as well.
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, Vector3::Down, hit, 20));
    EXPECT_EQ(hit.collider->Name(), "Zone");
    auto& player = *Root("Player").GetComponent<CharacterController>();
    EXPECT_FLOAT_EQ(player.StepOffset(), 0.4f);
    ASSERT_TRUE(Physics::Raycast({-5, 1, -5}, Vector3::Forward, hit, 20));
    // The ray starts 5 units from the capsule's axis and stops at its side, so the distance of 4.6
    // confirms the radius of 0.4 from the file.
    EXPECT_NEAR(hit.distance, 5.0f - 0.4f, 1e-3f);
}

} // namespace
} // namespace ruckus::test
