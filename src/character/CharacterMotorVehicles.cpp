/*
 * Seats a character in a vehicle and takes it out again on every client. Touching a sensor only
 * offers the seat. OnEnterCar makes sure this client holds the vehicle, waiting in a routine for
 * the hand-over if it does not, and then sends OnEnterCarRPC to all copies. Each copy checks the
 * seat for itself before attaching the character, and OnLeaveCarRPC undoes the attachment. isInCar
 * and mySittingCarViewId change together, so that SittingCar can find the vehicle by its id.
 */
#include "character/CharacterMotor.h"

#include "match/ViewCall.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineWaits.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/net/NetView.h"
#include "platform/net/Network.h"
#include "platform/net/RpcRegistry.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "vehicles/Vehicle.h"

#include <array>
#include <string_view>

namespace ruckus {

namespace {

/// How long a boarder waits for the vehicle's owner to hand it over.
constexpr float kHandOverWaitSeconds = 3.0f;
/// Where a character that gets out lands: this far above the vehicle's origin.
constexpr float kLeaveHeight = 2.0f;

// A collider with a tag outside this list counts as no vehicle sensor, so OnTriggerEnter goes on
// to test it as a pickup.
constexpr std::array<std::string_view, 5> kSensorTags{"CarSensTrigger", "MotoSensTrigger", "HeliSensTrigger",
                                                      "HorseSensTrigger", "PlaneSensTrigger"};

const bool registered =
    RpcRegistry::Add("OnEnterCarRPC", &CharacterMotor::OnEnterCarRPC, RpcTarget::All, RpcSenders::Owner) &&
    RpcRegistry::Add("OnLeaveCarRPC", &CharacterMotor::OnLeaveCarRPC, RpcTarget::All, RpcSenders::Owner);

/// Whether this client holds the vehicle itself (offline, or as its owner); the master client
/// only acts for a vehicle of the room and must ask for it as anyone else does.
bool HeldHere(const Vehicle& vehicle) {
    // A vehicle without a network view has no owner to ask, so it counts as held.
    const NetView* view = ViewCall::ViewOf(vehicle);
    if (view == nullptr || Network::Client().IsOffline()) {
        return true;
    }
    const NetPlayer* local = Network::Client().LocalPlayer();
    return local != nullptr && view->OwnerActorNumber() == local->actorNumber;
}

} // namespace

Vehicle* CharacterMotor::SensedVehicle(const Collider& sensor) {
    for (const std::string_view tag : kSensorTags) {
        if (sensor.CompareTag(tag)) {
            // The tag is on the sensor's own object while the vehicle may sit higher up, so the
            // parents are searched too.
            return sensor.GetGameObject().GetComponentInParent<Vehicle>();
        }
    }
    return nullptr;
}

bool CharacterMotor::OfferVehicle(Collider& sensor) {
    Vehicle* vehicle = SensedVehicle(sensor);
    if (vehicle == nullptr) {
        return false;
    }
    // Only the player at this client is offered a seat; copies and computer fighters ignore it.
    if (IsLocalPlayer() && !isInCar && vehicle->AreFreeForSitting()) {
        myCar = Ref<Vehicle>(vehicle);
        GetInCarOffered().Raise(true);
    }
    // True even when no seat was offered: the collider was a vehicle's sensor, and the caller must
    // not treat it as a pickup.
    return true;
}

void CharacterMotor::OnTriggerExit(Collider& other) {
    if (IsLocalPlayer() && SensedVehicle(other) != nullptr) {
        GetInCarOffered().Raise(false);
    }
}

Vehicle* CharacterMotor::SittingCar() const {
    return isInCar ? Vehicle::Find(mySittingCarViewId) : nullptr;
}

void CharacterMotor::OnEnterCar(Vehicle& vehicle) {
    if (isInCar || !IsAlive()) {
        return;
    }
    if (HeldHere(vehicle)) {
        SendEnterCarRPC(vehicle);
        return;
    }
    if (const NetView* view = ViewCall::ViewOf(vehicle)) {
        view->RequestOwnership();
    }
    // The routine outlives this call, so it gets a Ref that it can test again after the wait
    // instead of a plain reference.
    StartRoutine(BoardWhenHandedOver(Ref<Vehicle>(&vehicle)));
}

Routine CharacterMotor::BoardWhenHandedOver(Ref<Vehicle> vehicle) {
    const float giveUp = Time::GameTime() + kHandOverWaitSeconds;
    // The wait ends on the first of three events: the vehicle is gone, it is held here, or time is
    // up. Asked for at game time 10, it gives up once the clock passes 13.
    co_await WaitUntil{[&] { return !vehicle || HeldHere(*vehicle) || Time::GameTime() > giveUp; }};
    if (!vehicle || !HeldHere(*vehicle)) {
        Log::Info("character", "'{}' stays on foot: the vehicle was not handed over", Name());
        co_return;
    }
    // Someone else may have sat down during the wait, so the seat is tested again before anything
    // is sent.
    if (!vehicle->AreFreeForSitting()) {
        Log::Info("character", "'{}' stays on foot: the vehicle's seat is taken", Name());
        co_return;
    }
    SendEnterCarRPC(*vehicle);
}

void CharacterMotor::SendEnterCarRPC(const Vehicle& vehicle) {
    ViewCall::Send(*this, &CharacterMotor::OnEnterCarRPC, "OnEnterCarRPC", RpcTarget::All, vehicle.ViewId());
}

void CharacterMotor::OnLeaveCar(Vehicle& vehicle) {
    ViewCall::Send(*this, &CharacterMotor::OnLeaveCarRPC, "OnLeaveCarRPC", RpcTarget::All, vehicle.ViewId());
}

void CharacterMotor::OnEnterCarRPC(int carViewId) {
    Vehicle* vehicle = Vehicle::Find(carViewId);
    if (vehicle == nullptr) {
        Log::Warning("character", "'{}' stays on foot: view {} is no vehicle here", Name(), carViewId);
        return;
    }
    Transform* seat = vehicle->PlayerPlacePivot.Get();
    // The character's own transform in the seat does not count as taken, so a repeated call for
    // the same seat still passes.
    const bool taken = seat != nullptr && seat->ChildCount() > 0 && seat->GetChild(0) != &GetTransform();
    if (taken || !vehicle->Alive()) {
        Log::Warning("character", "'{}' stays on foot: the seat of '{}' is taken", Name(), vehicle->Name());
        return;
    }
    isInCar = true;
    mySittingCarViewId = carViewId;
    mySittingCarType = vehicle->vehicleType;
    GetTransform().SetParent(seat != nullptr ? seat : &vehicle->GetTransform(), false);
    // The parent was set without keeping the world pose; zeroing the local pose puts the character
    // exactly on the seat.
    GetTransform().SetLocalPosition(Vector3::Zero);
    GetTransform().SetLocalRotation(Quaternion::Identity);
    if (CharacterController* collider = characterController.Get()) {
        collider->SetEnabled(false);
    }
    vehicle->myDriver = Ref<CharacterMotor>(this);
    if (IsMine()) {
        vehicle->OnPlayerSitMe(*this);
    } else {
        vehicle->OnPlayerSitMeRPC(ViewId());
    }
    EnableShadow(false);
    PlayerSitCar.Raise(*vehicle);
    if (IsLocalPlayer()) {
        GetInCarOffered().Raise(false);
        LocalSeatChanged().Raise(*vehicle, true);
    }
}

void CharacterMotor::OnLeaveCarRPC(int carViewId) {
    // Remembered before the flag is cleared, because the vehicle is told and the events are raised
    // only for a character that really sat.
    const bool wasSeated = isInCar;
    isInCar = false;
    mySittingCarViewId = -1;
    Vehicle* vehicle = Vehicle::Find(carViewId);
    if (wasSeated && vehicle != nullptr) {
        if (IsMine()) {
            vehicle->OnPlayerLeaveMe(*this);
            StepOutOf(*vehicle);
        }
        // Another character may already be the driver here, and its entry must stay.
        if (vehicle->myDriver.Get() == this) {
            vehicle->myDriver = {};
        }
    }
    // The world pose is read while still attached, then set again after detaching. Only yaw is
    // kept, so a character leaving a tilted vehicle stands upright.
    const Vector3 position = GetTransform().Position();
    const float yaw = GetTransform().EulerAngles().y;
    GetTransform().SetParent(nullptr);
    GetTransform().SetPositionAndRotation(position, Quaternion::Euler({0.0f, yaw, 0.0f}));
    if (CharacterController* collider = characterController.Get()) {
        collider->SetEnabled(true);
    }
    EnableShadow(true);
    if (wasSeated && vehicle != nullptr) {
        PlayerLeaveCar.Raise(*vehicle);
        if (IsLocalPlayer()) {
            LocalSeatChanged().Raise(*vehicle, false);
        }
    }
}

// Runs on the owner's copy only. A vehicle at height 1 puts the character at height 3, facing the
// way the vehicle faces.
void CharacterMotor::StepOutOf(Vehicle& vehicle) {
    const Transform& car = vehicle.GetTransform();
    GetTransform().SetParent(nullptr);
    PlaceAt(car.Position() + Vector3::Up * kLeaveHeight,
            Quaternion::Euler({0.0f, car.EulerAngles().y, 0.0f}));
}

} // namespace ruckus
