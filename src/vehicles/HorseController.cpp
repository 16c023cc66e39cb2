/*
 * Moves a ridden horse from stored accelerator and steering values and derives its gait from the
 * distance it really covered. Every client measures that motion in Update, so the gait needs no
 * message of its own, while Move runs only on the client that owns the horse and stops once it has
 * crashed. Leaving and death run as routines that first zero the controls.
 */
#include "vehicles/HorseController.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineWaits.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "weapons/BaseWeaponScript.h"

#include <algorithm>
#include <cmath>

namespace ruckus {

namespace {

const ComponentType<HorseController> type{
    "HorseController",
    ArmedVehicleFields<HorseController>(
        {Field("capsule", &HorseController::capsule), Field("animator", &HorseController::animator),
         Field("camFollowSettings", &HorseController::camFollowSettings),
         Field("hoovesSound", &HorseController::hoovesSound), Field("maxSpeed", &HorseController::maxSpeed),
         Field("maxRotationSpeed", &HorseController::maxRotationSpeed)})};

/// The gait's measure is the squared distance of a frame scaled by this.
constexpr float kSpeedScale = 70.0f;

/// Whether a control value is a number; one that is not is ignored with a log line.
bool Finite(const HorseController& horse, float value, const char* what) {
    // NaN would pass through std::clamp, so the setters ask here first.
    if (!std::isfinite(value)) {
        Log::Info("vehicles", "'{}' ignores {} that is no number", horse.Name(), what);
        return false;
    }
    return true;
}

} // namespace

void HorseController::SetAccel(float value) {
    if (Finite(*this, value, "an accelerator value")) {
        accel = std::clamp(value, -1.0f, 1.0f);
    }
}

void HorseController::SetSteer(float value) {
    if (Finite(*this, value, "a steering value")) {
        steer = std::clamp(value, -1.0f, 1.0f);
    }
}

void HorseController::Awake() {
    // Horses take no vehicle creation step: a damage receiver comes only from the template.
    FillHitPoints();
    AdoptGun();
    // A collider or animator set by the template is kept; the search only fills an empty
    // reference.
    if (!capsule) {
        capsule = Ref<CharacterController>(GetComponent<CharacterController>());
    }
    if (!animator) {
        animator = Ref<Animator>(GetGameObject().GetComponentInChildren<Animator>());
    }
}

Routine HorseController::StartSequence() {
    SetMoveK(0.0f);
    // Without this the first measure would run from the old prevPos to the horse's place and could
    // show a gallop while it stands.
    prevPos = GetTransform().Position();
    return ArmedVehicle::StartSequence();
}

void HorseController::Update() {
    // Measured before Move, so the value covers the motion since the last Update, whether it came
    // from Move or from a replicated pose.
    UpdateSpeed();
    if (IsMine() && !crashed) {
        Move();
    }
    // The measure is squared metres times 70: 0.02 m in a frame gives 0.028 and stands, 0.03 m
    // gives 0.063 and walks.
    SetMoveK(currentSpeed < StandingSpeed ? 0.0f : 1.0f);
}

void HorseController::UpdateSpeed() {
    const Vector3 position = GetTransform().Position();
    currentSpeed = (position - prevPos).SqrMagnitude() * kSpeedScale;
    prevPos = position;
}

void HorseController::Move() {
    CharacterController* mover = capsule.Get();
    if (mover == nullptr || !mover->Enabled()) {
        return;
    }
    // Backing turns the other way, as a car does.
    const float turn = maxRotationSpeed * (accel >= 0.0f ? steer : -steer);
    Transform& transform = GetTransform();
    transform.SetRotation(Quaternion::AngleAxis(turn, transform.Up()) * transform.Rotation());
    // Forward is read after the turn, so the step already follows the new heading.
    mover->SimpleMove(transform.Forward() * (accel * maxSpeed));
}

void HorseController::OnPlayerLeaveMeRPC() {
    StartRoutine(LeaveSequence());
}

Routine HorseController::LeaveSequence() {
    accel = 0.0f;
    steer = 0.0f;
    isBusyByPlayer = false;
    myDriver = {};
    // Raised after the seat and driver are cleared, so listeners find the horse free.
    SeatFreed().Raise(*this);
    co_await NextFrame{};
    SetMoveK(0.0f);
}

void HorseController::OnHpRunOut() {
    StartRoutine(DeathSequence());
}

Routine HorseController::DeathSequence() {
    // The rider is thrown off before the wait, well ahead of the removal of the body.
    ThrowOutLocalDriver();
    accel = 0.0f;
    steer = 0.0f;
    if (Animator* legs = animator.Get()) {
        legs->CrossFadeInFixedTime("Die", DieFadeSeconds);
    }
    // Leaves 1.7 s for the death animation to be seen before the horse goes.
    co_await WaitSeconds{DestroyAfterDeathSeconds};
    RemoveWreck();
}

void HorseController::SetMoveK(float value) {
    if (Animator* legs = animator.Get()) {
        legs->SetFloat("moveK", value);
    }
    // The crashed check silences the hooves of a dying horse even if its body still moves.
    SetLooping(hoovesSound.Get(), value > 0.0f && !crashed);
}

} // namespace ruckus
