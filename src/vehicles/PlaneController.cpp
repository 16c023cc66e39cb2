#include "vehicles/PlaneController.h"

#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "vehicles/RotateObjest.h"
#include "weapons/BaseWeaponScript.h"

#include <algorithm>
#include <cmath>

namespace ruckus {

namespace {

const ComponentType<PlaneController> type{
    "PlaneController",
    ArmedVehicleFields<PlaneController>(
        {Field("rb", &PlaneController::rb), Field("camPivot", &PlaneController::camPivot),
         Field("maxSpeed", &PlaneController::maxSpeed), Field("cruiseSpeed", &PlaneController::cruiseSpeed),
         Field("engineSound", &PlaneController::engineSound),
         Field("propeller", &PlaneController::propeller)})};

/// How fast the nose comes back to level with the stick let go (degrees per second).
constexpr float kLevelRate = 15.0f;

} // namespace

void PlaneController::SetDelta(Vector2 value) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y)) {
        Log::Info("vehicles", "'{}' ignores a stick value that is no number", Name());
        return;
    }
    delta = {std::clamp(value.x, -1.0f, 1.0f), std::clamp(value.y, -1.0f, 1.0f)};
}

void PlaneController::SetAccel(float force) {
    if (!std::isfinite(force)) {
        Log::Info("vehicles", "'{}' ignores an engine value that is no number", Name());
        return;
    }
    liftForce = std::clamp(force, -1.0f, 1.0f);
}

void PlaneController::FixedUpdate() {
    if (Simulating()) {
        Fly(Time::FixedDeltaTime());
    }
    LimitSpeed();
    if (IsMine() && GetTransform().Position().y < LowestHeight) {
        Wreck();
    }
}

void PlaneController::OnCollisionEnter(const Collision& collision) {
    // Only the speed into what it hit counts: rolling along the ground is no crash.
    const float impact = std::abs(Vector3::Dot(collision.relativeVelocity, collision.normal));
    if (IsMine() && impact > CrashSpeed) {
        Wreck();
    }
}

void PlaneController::Wreck() {
    if (Alive()) {
        SendHitPoints(0.0f, 0);
    }
}

void PlaneController::LimitSpeed() {
    Rigidbody* body = rb.Get();
    if (body == nullptr || body->IsKinematic()) {
        return;
    }
    const Vector3 velocity = body->Velocity();
    if (velocity.SqrMagnitude() > maxSpeed * maxSpeed) {
        body->SetVelocity(velocity.Normalized() * maxSpeed);
    }
}

void PlaneController::Awake() {
    Aircraft::Awake();
    SetEngineRunning(false);
}

void PlaneController::SetEngineRunning(bool running) {
    SetLooping(engineSound.Get(), running);
    if (RotateObjest* spinner = propeller.Get()) {
        spinner->SetEnabled(running);
    }
}

void PlaneController::OnPlayerLeaveMeRPC() {
    Aircraft::OnPlayerLeaveMeRPC();
    SetEngineRunning(false);
}

void PlaneController::OnPlayerSitMeRPC(int playerViewId) {
    Aircraft::OnPlayerSitMeRPC(playerViewId);
    SetEngineRunning(true);
    // The model takes over from the pose and motion the plane has now.
    const Vector3 angles = GetTransform().EulerAngles();
    pitch = Mathf::DeltaAngle(0.0f, angles.x);
    yaw = angles.y;
    bank = Mathf::DeltaAngle(0.0f, angles.z);
    speed = rb ? std::min(rb->Velocity().Magnitude(), maxSpeed) : 0.0f;
    throttle = cruiseSpeed > 0.0f ? std::min(speed / cruiseSpeed, 1.0f) : 0.0f;
    sink = 0.0f;
}

void PlaneController::OnPilotLeft() {
    // Nobody keeps the engine running: the plane glides down and settles.
    delta = {};
    liftForce = 0.0f;
    throttle = 0.0f;
    SetFlown(false);
}

bool PlaneController::OnGround() const {
    const Vector3 from = GetTransform().Position() + Vector3::Up * 0.5f;
    return Physics::Raycast(from, Vector3::Down, 0.5f + GearReach,
                            LayerMask::All().Except(GetGameObject().Layer()), QueryTriggers::Ignore);
}

void PlaneController::Fly(float step) {
    throttle = Mathf::Clamp01(throttle - liftForce * ThrottleRate * step);
    // A dive gains speed, a climb loses it.
    const float slope = -GetTransform().Forward().y * -Physics::Gravity().y * step;
    speed = std::clamp(Mathf::MoveTowards(speed, throttle * cruiseSpeed, Acceleration * step) + slope, 0.0f,
                       maxSpeed);
    const float lift = Mathf::Clamp01(speed / LiftSpeed);
    const bool ground = OnGround();

    // Up on the stick raises the nose; let go, the nose comes back to level.
    pitch = delta.y != 0.0f ? pitch - delta.y * PitchRate * step
                            : Mathf::MoveTowards(pitch, 0.0f, kLevelRate * step);
    pitch = ground ? std::clamp(pitch, -GroundPitch, 0.0f) : std::clamp(pitch, -MaxPitch, MaxPitch);
    bank = Mathf::MoveTowards(bank, ground ? 0.0f : -delta.x * MaxBank, BankRate * step);
    yaw += (-bank / MaxBank) * TurnRate * lift * step + (ground ? delta.x * TaxiTurnRate * step : 0.0f);
    GetTransform().SetRotation(Quaternion::Euler(pitch, yaw, bank));

    // The wings carry the share lift of the weight; the rest makes it sink ever faster.
    const float gravity = -Physics::Gravity().y;
    sink = ground ? 0.0f : std::max(0.0f, sink + gravity * (1.0f - 2.0f * lift) * step);
    Vector3 velocity = GetTransform().Forward() * speed + Vector3::Down * sink;
    if (ground && lift < 1.0f) {
        // Below flying speed a nose-up plane rolls on, it does not hop.
        velocity.y = std::min(velocity.y, 0.0f);
    }
    rb->SetVelocity(velocity);
    rb->SetAngularVelocity(Vector3::Zero);
}

} // namespace ruckus
