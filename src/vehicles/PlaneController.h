#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/math/Vector2.h"
#include "vehicles/Aircraft.h"

namespace ruckus {

class AudioSource;
struct Collision;
class RotateObjest;

/// The plane: an arcade flight model on its physics body (see docs/flight-model.md). The
/// engine value sets the throttle, the stick pitches (y, up climbs) and banks (x), and a banked
/// plane turns; the wings carry it more the faster it flies, and below flying speed it sinks or
/// rolls along the ground. Its speed never exceeds maxSpeed. The seat and hit-point calls are
/// kept for players who join later.
class PlaneController : public ComponentBase<PlaneController, Aircraft> {
public:
    static constexpr float LeaveSeconds = 4.0f;
    /// Throttle change per second while an engine button is held.
    static constexpr float ThrottleRate = 0.5f;
    /// Speed change towards the throttle's speed, m/s per second.
    static constexpr float Acceleration = 8.0f;
    /// At this speed the wings carry the whole weight.
    static constexpr float LiftSpeed = 14.0f;
    /// Hitting anything faster than this (m/s, into it) wrecks the plane; so does falling out of
    /// the map.
    static constexpr float CrashSpeed = 15.0f;
    static constexpr float LowestHeight = -20.0f;
    /// Pitch rate at full stick, the bank at full stick, how fast the bank follows (degrees per
    /// second and degrees), the turn at full bank and the turn on the ground at full stick.
    static constexpr float PitchRate = 45.0f;
    static constexpr float MaxBank = 50.0f;
    static constexpr float BankRate = 90.0f;
    static constexpr float TurnRate = 60.0f;
    static constexpr float TaxiTurnRate = 40.0f;
    /// The steepest climb and dive (degrees), and the nose-up limit on the ground.
    static constexpr float MaxPitch = 50.0f;
    static constexpr float GroundPitch = 12.0f;
    /// How far below its origin the plane looks for the ground it stands on.
    static constexpr float GearReach = 0.8f;

    /// The stick from the pilot panel: x banks, y pitches (up climbs).
    Vector2 delta;
    /// The engine value from the panel: -1 (up button) opens the throttle, 1 closes it.
    float liftForce = 0.0f;
    float maxSpeed = 45.0f;
    /// The speed at full throttle in level flight; only a dive goes faster, up to maxSpeed.
    float cruiseSpeed = 28.0f;
    /// 0..1, the share of maxSpeed the engine drives towards.
    float throttle = 0.0f;
    /// The airspeed along the nose.
    float speed = 0.0f;
    /// The engine's drone, playing while somebody flies it.
    Ref<AudioSource> engineSound;
    Ref<RotateObjest> propeller;

    /// A value that is no number is ignored; others are clamped to -1..1.
    void SetDelta(Vector2 value);
    void SetAccel(float force);
    /// The plane's own steering entry, which the model does not use.
    void Move(float, float, float, float, bool) {}

    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void Awake() override;
    void OnPlayerSitMeRPC(int playerViewId) override;
    void OnPlayerLeaveMeRPC() override;

protected:
    float LeaveParkSeconds() const override { return LeaveSeconds; }
    /// The model carries the weight itself.
    bool GravityWhileFlown() const override { return false; }
    bool KeepsCalls() const override { return true; }
    void OnPilotLeft() override;

private:
    void LimitSpeed();
    void Fly(float step);
    bool OnGround() const;
    void SetEngineRunning(bool running);
    /// The owner wrecks the plane, once.
    void Wreck();

    float pitch = 0.0f;
    float bank = 0.0f;
    float yaw = 0.0f;
    /// Downward speed the wings do not carry.
    float sink = 0.0f;
};

} // namespace ruckus
