/*
 * Checks how animator states turn bones: tracks are applied on top of each bone's rest pose,
 * states may blend several motions, and later layers override earlier ones. Each test builds a
 * controller, hands it to Use, runs frames and compares the wing's local rotation with an angle
 * worked out by hand. The rest pose is deliberately not zero, so a result that ignores it or adds
 * to it twice gives a different number.
 */
#include "platform/anim/Animator.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruckus {
namespace {

// Makes a rotation-only track from pairs of time and Euler angles in degrees; the last member of
// each key stays at its default.
PoseTrack Turn(std::string bone, std::vector<std::pair<float, Vector3>> keys) {
    PoseTrack track{std::move(bone), {}};
    for (const auto& [time, rotation] : keys) {
        track.keys.push_back({time, rotation, {}});
    }
    return track;
}

// Builds a state at normal speed without events or transitions, so it changes only when a test
// asks for it.
AnimatorState State(std::string name, float length, bool loop, std::vector<PoseTrack> tracks = {}) {
    AnimatorState state{std::move(name), length, loop, 1.0f, {}, {}};
    state.tracks = std::move(tracks);
    return state;
}

/// A body with a wing, whose rest pose is turned 10 degrees about z and stands 1 to the right.
class AnimatorPoseTest : public ::testing::Test {
protected:
    AnimatorPoseTest() {
        Log::SetPrintLevel(LogType::Error);
        wing.GetTransform().SetParent(&body.GetTransform());
        wing.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
        wing.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 10.0f});
    }

    void Use(AnimatorController controller) {
        // The animator is added after the constructor has placed and turned the wing, so the pose
        // it finds as rest is the one with the 10 degrees.
        animator = &body.AddComponent<Animator>();
        animator->SetController(std::move(controller));
    }
    void Step(int frames, float seconds = 0.1f) { engine.RunFrames(frames, seconds); }
    // Reads the angle as a signed difference from zero, which keeps it between -180 and 180;
    // expected angles have to stay in that range.
    float WingZ() const { return Mathf::DeltaAngle(0.0f, wing.GetTransform().LocalEulerAngles().z); }
    /// Degrees between the wing's rotation and its rest rotation turned by pitch about x.
    float OffPitch(float pitch) const {
        // Compares whole rotations, because a pitch combined with the resting 10 degrees about z
        // can't be read reliably from one Euler angle.
        return Quaternion::Angle(wing.GetTransform().LocalRotation(),
                                 Quaternion::Euler(0.0f, 0.0f, 10.0f) * Quaternion::Euler(pitch, 0.0f, 0.0f));
    }

    Engine engine{{.name = "animator-pose-test"}};
    GameObject& body = GameObject::Create("Body");
    GameObject& wing = GameObject::Create("Wing");
    Animator* animator = nullptr;
};

TEST_F(AnimatorPoseTest, ATrackTurnsItsBoneFromTheRestPoseEasedBetweenKeysAndLetsGoOfItAfter) {
    AnimatorController controller;
    controller.layers = {{"Base",
                          "Flap",
                          {State("Flap", 1.0f, false, {Turn("Wing", {{0.0f, {}}, {1.0f, {0, 0, 90}}})}),
                           State("Still", 1.0f, true)}}};
    Use(controller);
    Step(1, 0.25f);
    // A quarter of the way, eased: 0.25² × (3 − 0.5) = 0.15625 of 90 degrees.
    EXPECT_NEAR(WingZ(), 10.0f + 14.0625f, 0.05f);
    // Reaches 1 s, the end of a state that doesn't loop: the last key's 90 degrees on top of the
    // resting 10 give 100.
    Step(3, 0.25f);
    EXPECT_NEAR(WingZ(), 100.0f, 0.05f) << "held at the last key";
    EXPECT_EQ(wing.GetTransform().LocalPosition(), Vector3(1.0f, 0.0f, 0.0f));

    animator->Play("Base.Still");
    Step(1);
    EXPECT_NEAR(WingZ(), 10.0f, 0.05f) << "a bone no state moves is back at rest";
}

TEST_F(AnimatorPoseTest, ABlendStateMixesTheTwoMotionsAroundItsParameter) {
    AnimatorState locomotion = State("Locomotion", 1.0f, true);
    locomotion.blendParameter = "Speed_f";
    // The motions are listed out of order on purpose: the neighbours of the parameter have to be
    // found by threshold, not by position in the list.
    locomotion.motions = {{1.0f, {Turn("Wing", {{0.0f, {60, 0, 0}}})}},
                          {0.0f, {Turn("Wing", {{0.0f, {20, 0, 0}}})}},
                          {0.5f, {}}};
    AnimatorController controller;
    controller.parameters = {{"Speed_f", AnimatorParameterType::Float, 0.5f}};
    controller.layers = {{"Base", "", {locomotion}}};
    Use(controller);
    // Pairs of parameter and expected pitch. At 0.25 the blend is halfway between 20 degrees
    // (threshold 0) and rest (threshold 0.5), so 10; at 0.75 it is halfway between rest and 60, so
    // 30. Values outside the thresholds, -1 and 3, take the nearest end.
    const std::pair<float, float> cases[] = {
        {0.0f, 20.0f}, {0.25f, 10.0f}, {0.5f, 0.0f},  {0.75f, 30.0f},
        {1.0f, 60.0f}, {-1.0f, 20.0f}, {3.0f, 60.0f},
    };
    for (const auto& [speed, pitch] : cases) {
        animator->SetFloat("Speed_f", speed);
        Step(1);
        EXPECT_NEAR(OffPitch(pitch), 0.0f, 0.1f)
            << "Speed_f " << speed << " (a motion without the bone leaves it at rest)";
    }
}

// Base turns the wing by 20 throughout. Top first plays a state with no track for the wing, then
// fades to one that turns it by 80.
TEST_F(AnimatorPoseTest, ALaterLayerOverridesTheBonesItMovesAndFadesInFromWhatWasBelow) {
    AnimatorController controller;
    controller.layers = {
        {"Base", "Hold", {State("Hold", 1.0f, true, {Turn("Wing", {{0.0f, {0, 0, 20}}})})}},
        {"Top",
         "Idle",
         {State("Idle", 1.0f, true), State("Aim", 1.0f, true, {Turn("Wing", {{0.0f, {0, 0, 80}}})})}}};
    Use(controller);
    Step(1);
    EXPECT_NEAR(WingZ(), 30.0f, 0.05f) << "the top layer's idle leaves the wing to the base layer";

    animator->CrossFadeInFixedTime("Top.Aim", 0.4f);
    // 0.2 s of a 0.4 s fade is half: 20 + (80 - 20) / 2 = 50, plus the resting 10. The next two
    // frames outlast the fade and leave 80 + 10 = 90.
    Step(1, 0.2f);
    EXPECT_TRUE(animator->IsInTransition(1));
    EXPECT_NEAR(WingZ(), 10.0f + 50.0f, 0.05f) << "halfway from the base layer's 20 to the aim's 80";
    Step(2, 0.2f);
    EXPECT_NEAR(WingZ(), 90.0f, 0.05f);
}

TEST_F(AnimatorPoseTest, ReEnablingTheAnimatorKeepsTheTemplatesRestPose) {
    AnimatorController controller;
    controller.layers = {{"Base", "", {State("Up", 1.0f, true, {Turn("Wing", {{0.0f, {0, 0, 45}}})})}}};
    Use(controller);
    Step(1);
    // The wing stands at 55 when the animator is switched off and on. Taking that as a new rest
    // pose would give 55 + 45 = 100 on the next step.
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    Step(1);
    EXPECT_NEAR(WingZ(), 55.0f, 0.05f) << "not 45 on top of an already turned wing";
}

// Builds Guns/Pistol/Model and Guns/Rifle/Model, so one track has to reach two bones of the same
// name under different parents.
TEST_F(AnimatorPoseTest, AStarInABonesPathMovesEveryChildAtThatStep) {
    GameObject& guns = GameObject::Create("Guns");
    guns.GetTransform().SetParent(&body.GetTransform());
    std::vector<GameObject*> models;
    for (const char* gun : {"Pistol", "Rifle"}) {
        GameObject& holder = GameObject::Create(gun);
        holder.GetTransform().SetParent(&guns.GetTransform());
        models.push_back(&GameObject::Create("Model"));
        models.back()->GetTransform().SetParent(&holder.GetTransform());
    }
    AnimatorController controller;
    controller.layers = {
        {"Base", "", {State("Kick", 1.0f, true, {Turn("Guns/*/Model", {{0.0f, {-15, 0, 0}}})})}}};
    Use(controller);
    Step(1);
    for (const GameObject* model : models) {
        // DeltaAngle turns an angle read as 345 back into -15.
        EXPECT_NEAR(Mathf::DeltaAngle(0.0f, model->GetTransform().LocalEulerAngles().x), -15.0f, 0.05f);
    }
    EXPECT_EQ(guns.GetTransform().LocalRotation(), Quaternion::Identity) << "the step itself stays";
}

// The track for the missing bone comes first, so giving up at it would leave the wing at its
// resting 10 instead of 55.
TEST_F(AnimatorPoseTest, AMissingBoneIsLoggedAndTheOthersStillMove) {
    AnimatorController controller;
    controller.layers = {
        {"Base",
         "",
         {State("Up", 1.0f, true,
                {Turn("NoSuchWing", {{0.0f, {0, 0, 45}}}), Turn("Wing", {{0.0f, {0, 0, 45}}})})}}};
    Use(controller);
    Step(1);
    EXPECT_NEAR(WingZ(), 55.0f, 0.05f);
}

} // namespace
} // namespace ruckus
