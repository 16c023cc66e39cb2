/*
 * Turns limbs and body in code, from the distance the transform moved and the animator's state.
 * Each LateUpdate picks a pose: Fall ends the frame early, otherwise Walk sets all four limbs and
 * Strike may then overwrite the arms. Rotations are set outright, so the later call wins, while
 * phase and fallen carry the motion from frame to frame.
 */
#include "actors/ActorPose.h"

#include "platform/anim/Animator.h"
#include "platform/content/ComponentType.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace ruckus {

namespace {

const ComponentType<ActorPose> type{
    "ActorPose",
    {Field("animator", &ActorPose::animator), Field("body", &ActorPose::body),
     Field("leftArm", &ActorPose::leftArm), Field("rightArm", &ActorPose::rightArm),
     Field("leftLeg", &ActorPose::leftLeg), Field("rightLeg", &ActorPose::rightLeg),
     Field("stride", &ActorPose::stride), Field("armsForward", &ActorPose::armsForward)}};

constexpr float kLegSwingDegrees = 30.0f;
constexpr float kArmSwingDegrees = 20.0f;
/// Slower than this the actor stands.
constexpr float kStandingSpeed = 0.2f;
constexpr float kFallSeconds = 0.6f;

} // namespace

void ActorPose::LateUpdate() {
    const Vector3 position = GetTransform().Position();
    const float deltaTime = Time::DeltaTime();
    // Height is left out, so a drop does not swing the legs. Without an earlier position or
    // elapsed time the actor counts as standing.
    const float speed =
        placed && deltaTime > 0.0f
            ? Vector3::Distance({position.x, 0.0f, position.z}, {lastPosition.x, 0.0f, lastPosition.z}) /
                  deltaTime
            : 0.0f;
    lastPosition = position;
    placed = true;
    if (animator && animator->IsInState("Die")) {
        Fall();
        return;
    }
    fallen = 0.0f;
    if (body) {
        body->SetLocalRotation(Quaternion::Identity);
    }
    Walk(speed);
    if (animator && animator->IsInState("Attack")) {
        Strike(animator->CurrentState(0).normalizedTime);
    }
}

void ActorPose::Walk(float speed) {
    if (speed > kStandingSpeed && stride > 0.0f) {
        // One stride is one full sine cycle: 3.2 units per second with a stride of 1.6 gives two
        // cycles a second.
        phase += speed / stride * 2.0f * Mathf::PI * Time::DeltaTime();
    } else {
        // Standing, the limbs come back to rest.
        phase = std::fmod(phase, Mathf::PI);
        // Sine is zero at 0 and at pi, so the phase eases to the nearer: 1.0 falls, 2.0 rises.
        phase = Mathf::Lerp(phase, phase > Mathf::PI * 0.5f ? Mathf::PI : 0.0f, Time::DeltaTime() * 8.0f);
    }
    const float swing = std::sin(phase);
    Swing(leftLeg, swing * kLegSwingDegrees);
    Swing(rightLeg, -swing * kLegSwingDegrees);
    Swing(leftArm, -armsForward - swing * kArmSwingDegrees);
    Swing(rightArm, -armsForward + swing * kArmSwingDegrees);
}

void ActorPose::Strike(float cycle) {
    // Up over the head in the first half of the clip, down onto the target in the second.
    const float part = cycle - std::floor(cycle);
    // A part of 0.25 gives 0.5, 0.5 the full 1, and 0.75 is back at 0.5.
    const float raise = part < 0.5f ? part * 2.0f : 1.0f - (part - 0.5f) * 2.0f;
    const float degrees = -armsForward - 40.0f - 110.0f * raise;
    Swing(leftArm, degrees);
    Swing(rightArm, degrees);
}

void ActorPose::Fall() {
    // Squaring this below makes the fall speed up: halfway through the time the body has tipped
    // only 22.5 of 90 degrees.
    fallen = std::min(1.0f, fallen + Time::DeltaTime() / kFallSeconds);
    if (body) {
        body->SetLocalRotation(Quaternion::Euler(-90.0f * fallen * fallen, 0.0f, 0.0f));
    }
}

void ActorPose::Swing(const Ref<Transform>& limb, float degrees) {
    if (limb) {
        limb->SetLocalRotation(Quaternion::Euler(degrees, 0.0f, 0.0f));
    }
}

} // namespace ruckus
