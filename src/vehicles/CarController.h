#pragma once

#include "character/IShootable.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/RoutineHandle.h"
#include "platform/net/NetView.h"
#include "vehicles/CarCamParams.h"
#include "vehicles/CarInfo.h"
#include "vehicles/Vehicle.h"

#include <vector>

namespace ruckus {

class BoxCollider;
class CarCloneAssist;
struct Collision;
class GameObject;
class Transform;
class VehicleRoot;

/// A car (and, with the same code, a motorbike or a propeller car): the driver's input goes into
/// the vehicle physics on the driver's client, which owns the car and streams its pose; the other
/// clients show the car parked, following the stream. It keeps to its top speed, burns at 30 % of
/// its hit points and explodes at 0, hurts characters it runs over, and switches its simulation
/// off a few seconds after nobody drives it, resting on a box under its body.
class CarController : public ComponentBase<CarController, Vehicle>,
                      public IShootable,
                      public IStreamObserver {
public:
    /// Below this squared speed (2 m/s) a car touching a character does not hurt it.
    static constexpr float RunOverSqrSpeed = 4.0f;
    static constexpr float RunOverDamage = 50.0f;
    /// The handbrake of a car that nobody drives.
    static constexpr float ParkedHandbrake = 0.8f;
    /// The car burns from this share of its full hit points down.
    static constexpr float BurnShare = 0.3f;
    static constexpr float CrashTorque = 160.0f;
    static constexpr float DestroyAfterCrashSeconds = 2.7f;
    /// Seconds of simulation after the car is spawned, and after it was last switched on.
    static constexpr float FirstParkSeconds = 2.0f;
    static constexpr float ParkSeconds = 4.0f;
    /// An unoccupied car that still moves faster than this (squared speed, 0.5 m/s) when it would
    /// park is looked at again this many seconds later.
    static constexpr float StillSqrSpeed = 0.25f;
    static constexpr float StillCheckSeconds = 1.0f;

    CarInfo carInfo;
    CarCamParams camFollowSettings;
    /// Where fire and the explosion appear.
    Ref<Transform> FumePivot;
    std::vector<Ref<Transform>> FrontWheelPivots;
    std::vector<Ref<Transform>> BackWheelPivots;
    /// The car's own box collider; sizes the under-collider and hits characters.
    Ref<BoxCollider> bodyCollider;
    /// The wheel height when the simulation is off.
    Ref<Transform> wheelPivot;
    Ref<VehicleRoot> vp;

    // Driver input from CarInputController: accelerator and brake 0..1, steering -1..1,
    // handbrake 0..1.
    float accel = 0.0f;
    float brake = 0.0f;
    float steer = 0.0f;
    float ebrake = 0.0f;
    /// The keyboard's axes on desktop; not used further.
    float pitch = 0.0f;
    float roll = 0.0f;

    /// Shows the wheels turning where the car is not simulated; it keeps the streamed steering
    /// and speed.
    Ref<CarCloneAssist> carCloneAssist;

    Ref<GameObject> Fire;
    Ref<BoxCollider> underCollider;

    /// On every client when the hit points change (the health bar listens), and when the car
    /// crashes.
    Event<CarController&> HpChanged;

    float CurrentSpeed() const;
    float CurrentSpeedSqr() const;
    /// Whether the vehicle physics is simulating the car here.
    bool PhysicsEnabled() const { return physicsOn; }

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

    void ApplyDamageRPC(int dmg, int fromWhom) override;
    void UpdateHp(float newVal, int fromWho) override;
    void OnPlayerSitMe(CharacterMotor& player) override;
    void OnPlayerSitMeRPC(int playerViewId) override;
    void OnPlayerLeaveMe(CharacterMotor& player) override;
    void OnPlayerLeaveMeRPC() override;
    void OnOwnerTransfer(bool hasBecomeClone) override;
    void EnablePhysics(bool enable) override;
    void DisablePhysics() override;

    // The mounted gun (IShootable).
    void StartShoot(float holdStrength) override;
    void StopShooting() override;
    void PushBulletForRPC(Vector3 pos, Vector3 rot, float timeSinceGameStart) override;
    void StartShootRPC();
    void StopShootRPC();
    void PushBulletRPC(Vector3 pos, Vector3 rot, float timeSinceGameStart);

    /// The owner writes position, rotation, steering and the speed value; the others read them.
    void OnSerialize(NetStream& stream) override;

protected:
    Routine StartSequence() override;

private:
    void BuildUnderCollider();
    void Drive();
    void LimitSpeed();
    void ScheduleDisablePhysics(float seconds);
    void CancelDisablePhysics();
    Routine DisablePhysicsAfter(float seconds);
    Routine LeaveSequence();
    Routine CrashSequence();
    void ReadStateSample(NetStream& stream);
    /// A gun whose driver has gone falls silent and is the car's own again.
    void StopGun();
    /// The streamed speed value: the squared speed, negative while only braking.
    float SpeedValue() const;

    bool physicsOn = false;
    bool wasMine = false;
    RoutineHandle disablePhysics;
};

} // namespace ruckus
