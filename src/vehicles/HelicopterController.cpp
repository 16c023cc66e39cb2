/*
 * Flies the helicopter by setting its velocity and heading directly from the stored stick and
 * engine values. SetDelta and SetLiftForce only store input; FixedUpdate applies it while this
 * client simulates the vehicle, first to the whole object in Fly and then to the visible body in
 * Lean. Boarding and leaving switch the rotor and its sound, and parking ends with physics off and
 * everything level.
 */
#include "vehicles/HelicopterController.h"

#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "vehicles/RotateObjest.h"
#include "weapons/BaseWeaponScript.h"

#include <algorithm>
#include <cmath>

namespace ruckus {

namespace {

const ComponentType<HelicopterController> type{
    "HelicopterController",
    ArmedVehicleFields<HelicopterController>(
        {Field("HelicopterSound", &HelicopterController::HelicopterSound),
         Field("heliBody", &HelicopterController::heliBody), Field("rb", &HelicopterController::rb),
         Field("horizSpeed", &HelicopterController::horizSpeed),
         Field("vertSpeed", &HelicopterController::vertSpeed),
         Field("rotationSpeed", &HelicopterController::rotationSpeed),
         Field("camPivot", &HelicopterController::camPivot),
         Field("maxTiltAngle", &HelicopterController::maxTiltAngle),
         Field("tiltSmooth", &HelicopterController::tiltSmooth),
         Field("rotor", &HelicopterController::rotor)})};

} // namespace

void HelicopterController::SetDelta(Vector2 value) {
    // This has to come before the clamp, which lets NaN through because its comparisons with NaN
    // are false.
    if (!std::isfinite(value.x) || !std::isfinite(value.y)) {
        Log::Info("vehicles", "'{}' ignores a stick value that is no number", Name());
        return;
    }
    delta = {std::clamp(value.x, -1.0f, 1.0f), std::clamp(value.y, -1.0f, 1.0f)};
}

void HelicopterController::SetLiftForce(float force) {
    if (!std::isfinite(force)) {
        Log::Info("vehicles", "'{}' ignores an engine value that is no number", Name());
        return;
    }
    liftForce = std::clamp(force, -1.0f, 1.0f);
}

void HelicopterController::Awake() {
    Aircraft::Awake();
    // The rotor turns while somebody flies.
    SetRotorRunning(false);
}

void HelicopterController::FixedUpdate() {
    if (!Simulating()) {
        return;
    }
    const float step = Time::FixedDeltaTime();
    Fly(step);
    Lean(step);
}

void HelicopterController::Fly(float step) {
    Transform& transform = GetTransform();
    // Only the heading turns: the helicopter itself never pitches or rolls.
    const float yaw = transform.EulerAngles().y + delta.x * step * rotationSpeed;
    // At full stick and a step of 0.02 s the heading turns by 100 * 0.02 = 2 degrees. Setting
    // pitch and roll to 0 also undoes any tilt and keeps Forward level for the velocity below.
    transform.SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
    Vector3 velocity = transform.Forward() * (delta.y * horizSpeed);
    // Height depends on the engine alone: liftForce 0 gives a vertical speed of 0, which holds the
    // height.
    velocity.y = vertSpeed * liftForce;
    rb->SetVelocity(velocity);
    // Clearing the spin leaves the stick as the only thing that turns it from step to step.
    rb->SetAngularVelocity(Vector3::Zero);
}

void HelicopterController::Lean(float step) {
    GameObject* body = heliBody.Get();
    if (body == nullptr) {
        return;
    }
    // With maxTiltAngle 20, full forward pitches the body by 20 degrees and a full right turn
    // rolls it by -16.
    const Quaternion lean = Quaternion::Euler(delta.y * maxTiltAngle, 0.0f, delta.x * maxTiltAngle * -0.8f);
    Transform& look = body->GetTransform();
    // Each step covers a share of what remains: 0.02 s * 4 moves the body 8% of the way, so it
    // eases in and out of the lean.
    look.SetLocalRotation(Quaternion::Slerp(look.LocalRotation(), lean, step * tiltSmooth));
}

void HelicopterController::OnPlayerSitMeRPC(int playerViewId) {
    Aircraft::OnPlayerSitMeRPC(playerViewId);
    SetRotorRunning(true);
}

void HelicopterController::OnPlayerLeaveMeRPC() {
    Aircraft::OnPlayerLeaveMeRPC();
    SetRotorRunning(false);
}

void HelicopterController::OnPilotLeft() {
    // It hovers where it was left.
    delta = {};
    liftForce = 0.0f;
}

void HelicopterController::Park() {
    EnablePhysics(false);
    // It stands level where it is, in the air too.
    Transform& transform = GetTransform();
    // The heading is kept; only pitch and roll go.
    transform.SetRotation(Quaternion::Euler(0.0f, transform.EulerAngles().y, 0.0f));
    if (GameObject* body = heliBody.Get()) {
        // The lean sits on the body's own local rotation, so levelling the parent does not remove
        // it.
        body->GetTransform().SetLocalRotation(Quaternion::Identity);
    }
}

void HelicopterController::SetRotorRunning(bool running) {
    // Sound and spinner are switched together, so they cannot disagree; a helicopter without a
    // rotor reference still gets its sound.
    SetLooping(HelicopterSound.Get(), running);
    if (RotateObjest* spinner = rotor.Get()) {
        spinner->SetEnabled(running);
    }
}

} // namespace ruckus
