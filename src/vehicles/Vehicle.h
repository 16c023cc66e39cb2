#pragma once

#include "character/IDestroyable.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "shared/GameEnums.h"

namespace ruckus {

class BaseWeaponScript;
class CharacterMotor;
class DamageReciver2;
class SmoothMove;
class Transform;
struct RpcInfo;

/// What every vehicle shares: hit points and damage, the one seat and its driver, the hand-over
/// of the physics between the clients, and the mounted-gun hook. A vehicle is a networked object;
/// its owner simulates it and changes its hit points. Whoever boards it becomes its owner first,
/// so the driver's client always simulates the vehicle it drives. The vehicle types (car,
/// motorbike, propeller car) derive from it and react to a driver taking the seat or leaving.
class Vehicle : public Component, public IDestroyable {
public:
    /// Current hit points; maxHP on start.
    float _hp = 0.0f;
    float maxHP = 100.0f;
    VehicleType vehicleType = VehicleType::Car;
    /// The seat: a seated character is its only child.
    Ref<Transform> PlayerPlacePivot;
    /// The character in the seat.
    Ref<CharacterMotor> myDriver;
    bool isBusyByPlayer = false;
    /// This client only shows the vehicle; its owner simulates it.
    bool isClone = false;
    /// The vehicle is being destroyed.
    bool crashed = false;
    /// Experience for the attacker that destroys it.
    int expPoints = 10;
    Ref<BaseWeaponScript> gunController;
    /// Where the driver's team indicator floats.
    Ref<Transform> hudPivot;
    Ref<SmoothMove> smoothMove;
    Ref<DamageReciver2> damageReciver;

    /// On every client as somebody takes the vehicle's seat, and as the seat is freed (the
    /// driver's team indicator over the vehicle listens).
    static Event<Vehicle&>& SeatTaken();
    static Event<Vehicle&>& SeatFreed();

    float hp() const { return _hp; }
    bool Alive() const { return _hp > 0.0f; }
    /// Alive, the seat empty, and not held in the sandbox editor. Refreshes isBusyByPlayer.
    bool AreFreeForSitting();
    /// This client owns the vehicle's network identity.
    bool IsMine() const;
    int ViewId() const;
    /// The vehicle with that view id in the current engine; none for an id of anything else.
    static Vehicle* Find(int viewId);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // Hit points (IDestroyable).
    void ApplyDamage(float val, int fromWhom) override;
    virtual void ApplyDamageRPC(int dmg, int fromWhom);
    /// As received: a damage call clamped to one hit, an attacker id checked against its sender.
    void ApplyDamageRPC(int dmg, int fromWhom, const RpcInfo& info);
    void ApplyHeal(float val) override;
    virtual void UpdateHp(float newVal, int fromWho);

    // The seat.
    virtual void OnPlayerSitMe(CharacterMotor& player);
    virtual void OnPlayerSitMeRPC(int playerViewId);
    virtual void OnPlayerLeaveMe(CharacterMotor& player);
    virtual void OnPlayerLeaveMeRPC();

    // Physics.
    virtual void OnOwnerTransfer(bool hasBecomeClone);
    virtual void EnablePhysics(bool enable);
    /// Physics off unless the seat is taken.
    virtual void DisablePhysics();
    /// A mounted gun exists (the HUD shows the vehicle's fire button only then).
    virtual bool Shootable() const;

    /// Whether the owner may hand the vehicle to a client that asks for it: only while its seat is
    /// free, and not twice within a moment (the first request wins).
    bool MayGiveAway();

protected:
    Vehicle() = default;
    Vehicle(const Vehicle& other);

    virtual Routine StartSequence();
    /// Sends "UpdateHp" from the owner.
    void SendUpdateHp(float newVal, int fromWho);

private:
    /// Game time until which a granted hand-over is still on its way.
    double givenAwayUntil = -1.0;
};

} // namespace ruckus
