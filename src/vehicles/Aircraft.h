#pragma once

#include "platform/core/Ref.h"
#include "platform/core/RoutineHandle.h"
#include "vehicles/ArmedVehicle.h"

namespace ruckus {

class Rigidbody;

/// What the helicopter and the plane share: a physics body that the pilot's client simulates
/// while the others show it kinematic, following its streamed pose; parking (kinematic where it
/// stands) a few seconds after it was switched on or left, once it has stopped; and the crash,
/// an explosion and a spin before the wreck is removed.
class Aircraft : public ArmedVehicle {
public:
    static constexpr float CrashTorque = 160.0f;
    static constexpr float DestroyAfterCrashSeconds = 2.7f;
    /// Seconds of simulation after the aircraft appears, and after it was last switched on.
    static constexpr float FirstParkSeconds = 3.0f;
    static constexpr float ParkSeconds = 5.0f;
    /// An unoccupied aircraft still moving faster than this (squared speed, 0.5 m/s) when it
    /// would park is looked at again this many seconds later: it falls or rolls first.
    static constexpr float StillSqrSpeed = 0.25f;
    static constexpr float StillCheckSeconds = 1.0f;

    Ref<Rigidbody> rb;
    /// Where the pilot's camera is mounted.
    Ref<Transform> camPivot;

    /// The camera mount; the aircraft itself when it has none.
    Transform* CamTarget();

    /// Whether the body is simulated here (physics on at the owner).
    bool PhysicsEnabled() const { return physicsOn; }
    /// The flight model steers the body: a pilot sits, or left it on this client in the air.
    bool Flown() const { return flown; }

    void Awake() override;
    void Update() override;

    void OnPlayerSitMeRPC(int playerViewId) override;
    void OnPlayerLeaveMeRPC() override;
    void OnOwnerTransfer(bool hasBecomeClone) override;
    void EnablePhysics(bool enable) override;
    void DisablePhysics() override;

protected:
    Aircraft() = default;
    Aircraft(const Aircraft& other);

    Routine StartSequence() override;
    void OnHpRunOut() override;
    /// Seconds after the pilot left until the aircraft parks.
    virtual float LeaveParkSeconds() const = 0;
    /// The gravity of the body while it is flown.
    virtual bool GravityWhileFlown() const = 0;
    /// The pilot left: what the model keeps of its input.
    virtual void OnPilotLeft() {}
    /// Parks where it is, after its pilot left.
    virtual void Park() { EnablePhysics(false); }
    /// Whether the flight model runs this physics step.
    bool Simulating() const;
    void SetFlown(bool value);

private:
    void ScheduleDisablePhysics(float seconds);
    void CancelDisablePhysics();
    Routine DisablePhysicsAfter(float seconds);
    Routine LeaveSequence();
    Routine CrashSequence();
    void ApplyBodyState();

    bool physicsOn = false;
    bool flown = false;
    bool wasMine = false;
    RoutineHandle disablePhysics;
};

} // namespace ruckus
