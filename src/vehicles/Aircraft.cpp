/*
 * Decides when an aircraft's body is simulated, from ownership, the seat and timers. Sitting down,
 * leaving, a change of owner and a crash set the flags for physics and flight, and ApplyBodyState
 * turns these flags and the ownership into the body's kinematic and gravity settings. At the
 * owner, EnablePhysics also restarts the one parking timer.
 */
#include "vehicles/Aircraft.h"

#include "character/CharacterMotor.h"
#include "platform/core/RoutineWaits.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace ruckus {

// Copies just the two references: the flags and the timer handle begin at their defaults, so a
// copy can't stop the original's routine.
Aircraft::Aircraft(const Aircraft& other) : ArmedVehicle(other), rb(other.rb), camPivot(other.camPivot) {}

Transform* Aircraft::CamTarget() {
    return camPivot ? camPivot.Get() : &GetTransform();
}

void Aircraft::Awake() {
    ArmedVehicle::Awake();
    if (!rb) {
        rb = Ref<Rigidbody>(GetComponent<Rigidbody>());
    }
}

Routine Aircraft::StartSequence() {
    isClone = !IsMine();
    wasMine = IsMine();
    EnablePhysics(IsMine());
    if (IsMine()) {
        // Must follow EnablePhysics, which has just set the timer to 5 seconds; this replaces it
        // with 3.
        ScheduleDisablePhysics(FirstParkSeconds);
    }
    co_return;
}

void Aircraft::Update() {
    const bool mine = IsMine();
    if (wasMine != mine) {
        OnOwnerTransfer(!mine);
    }
    wasMine = mine;
    isClone = !mine;
}

bool Aircraft::Simulating() const {
    const Rigidbody* body = rb.Get();
    return body != nullptr && !body->IsKinematic() && flown && !crashed;
}

void Aircraft::SetFlown(bool value) {
    flown = value;
    ApplyBodyState();
}

void Aircraft::OnPlayerSitMeRPC(int playerViewId) {
    if (IsMine()) {
        CancelDisablePhysics();
    }
    ArmedVehicle::OnPlayerSitMeRPC(playerViewId);
    if (const CharacterMotor* player = CharacterMotor::Find(playerViewId)) {
        SetFlown(player->IsMine());
        EnablePhysics(player->IsMine());
    }
}

void Aircraft::OnPlayerLeaveMeRPC() {
    StartRoutine(LeaveSequence());
}

Routine Aircraft::LeaveSequence() {
    isBusyByPlayer = false;
    myDriver = {};
    OnPilotLeft();
    SeatFreed().Raise(*this);
    co_await WaitSeconds{LeaveParkSeconds()};
    AreFreeForSitting();
    // Seat, ownership and crash state are read after the wait, because each may have changed
    // during it.
    if (!isBusyByPlayer && IsMine() && !crashed) {
        Park();
    } else if (isBusyByPlayer && !IsMine()) {
        EnablePhysics(false);
    }
}

void Aircraft::OnOwnerTransfer(bool hasBecomeClone) {
    Vehicle::OnOwnerTransfer(hasBecomeClone);
    if (!hasBecomeClone) {
        // The new owner (the next pilot, or the master client after the pilot dropped out) lets
        // an aircraft that nobody flies here fall and settle.
        SetFlown(false);
        EnablePhysics(true);
    }
}

void Aircraft::EnablePhysics(bool enable) {
    physicsOn = enable;
    ApplyBodyState();
    if (IsMine()) {
        ScheduleDisablePhysics(ParkSeconds);
    }
}

void Aircraft::ApplyBodyState() {
    Rigidbody* body = rb.Get();
    if (body == nullptr) {
        return;
    }
    // Only the owner simulates; on the others the body follows the stream.
    const bool simulated = physicsOn && IsMine();
    body->SetKinematic(!simulated);
    // An empty or crashed aircraft falls; one in flight asks its model.
    body->SetUseGravity(simulated && (!flown || crashed || GravityWhileFlown()));
    if (!simulated) {
        body->SetVelocity(Vector3::Zero);
        body->SetAngularVelocity(Vector3::Zero);
    }
}

void Aircraft::DisablePhysics() {
    AreFreeForSitting();
    if (isBusyByPlayer) {
        return;
    }
    const Rigidbody* body = rb.Get();
    // Compares squares: at 0.6 m/s, 0.36 is above 0.25 and the check repeats a second later, while
    // 0.4 m/s gives 0.16 and the aircraft parks.
    if (IsMine() && physicsOn && body != nullptr && !body->IsKinematic() &&
        body->Velocity().SqrMagnitude() > StillSqrSpeed) {
        ScheduleDisablePhysics(StillCheckSeconds);
        return;
    }
    EnablePhysics(false);
}

void Aircraft::ScheduleDisablePhysics(float seconds) {
    // Stopping the waiting routine first keeps one timer at a time, so the latest delay wins.
    CancelDisablePhysics();
    disablePhysics = StartRoutine(DisablePhysicsAfter(seconds));
}

void Aircraft::CancelDisablePhysics() {
    if (disablePhysics) {
        StopRoutine(disablePhysics);
    }
}

Routine Aircraft::DisablePhysicsAfter(float seconds) {
    co_await WaitSeconds{seconds};
    DisablePhysics();
}

void Aircraft::OnHpRunOut() {
    StartRoutine(CrashSequence());
}

Routine Aircraft::CrashSequence() {
    ThrowOutLocalDriver();
    // The wreck falls, also from where it was parked.
    if (IsMine()) {
        // This sets the parking timer to 5 seconds, longer than the 2.7 until removal, so the
        // wreck isn't parked in mid-fall.
        EnablePhysics(true);
    }
    co_await NextFrame{};
    ShowExplosion();
    // Checked again after the frame's wait; torque has no effect on a kinematic body.
    if (Rigidbody* body = rb.Get(); body != nullptr && IsMine() && !body->IsKinematic()) {
        body->AddTorque(Vector3::Up * CrashTorque, ForceMode::Impulse);
    }
    HpChanged.Raise(*this);
    co_await WaitSeconds{DestroyAfterCrashSeconds};
    RemoveWreck();
}

} // namespace ruckus
