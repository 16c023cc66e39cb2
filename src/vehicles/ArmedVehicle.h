#pragma once

#include "character/IShootable.h"
#include "platform/content/ComponentType.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/net/RpcRegistry.h"
#include "vehicles/Vehicle.h"

#include <vector>

namespace ruckus {

class AudioSource;
class GameObject;
class Transform;

/// What the helicopter, the plane and the horse share beyond the vehicle: an optional mounted
/// gun whose shots every client sees, hit points that the owner shares after each hit and that
/// run out once, and the seat calls. The plane's and the horse's seat and hit-point calls are
/// kept by the room for players who join later; the helicopter's are not.
class ArmedVehicle : public Vehicle, public IShootable {
public:
    /// The vehicle burns from this share of its full hit points down (horses never burn).
    static constexpr float BurnShare = 0.3f;

    /// Where fire and the explosion appear.
    Ref<Transform> FumePivot;
    /// The burning effect once it is spawned.
    Ref<GameObject> Fire;

    /// On every client when the hit points change (the health bar listens), and as they run out.
    Event<ArmedVehicle&> HpChanged;

    void Awake() override;

    void ApplyDamageRPC(int dmg, int fromWhom) override;
    void UpdateHp(float newVal, int fromWho) override;
    void OnPlayerSitMe(CharacterMotor& player) override;
    void OnPlayerSitMeRPC(int playerViewId) override;
    void OnPlayerLeaveMe(CharacterMotor& player) override;
    void OnPlayerLeaveMeRPC() override = 0;

    // The mounted gun (IShootable).
    void StartShoot(float holdStrength) override;
    void StopShooting() override;
    void PushBulletForRPC(Vector3 pos, Vector3 rot, float timeSinceGameStart) override;
    void StartShootRPC();
    void StopShootRPC();
    void PushBulletRPC(Vector3 pos, Vector3 rot, float timeSinceGameStart);

protected:
    ArmedVehicle() = default;
    ArmedVehicle(const ArmedVehicle& other) = default;

    /// The hit points start full when the vehicle wakes, not when it starts: a joining client
    /// has the room's kept hit-point calls run before its objects start.
    Routine StartSequence() override;
    void FillHitPoints() { _hp = maxHP; }

    /// The seat and hit-point calls go to the room's buffer for later joiners.
    virtual bool KeepsCalls() const { return false; }
    virtual bool Burns() const { return true; }
    /// The hit points reached 0, once on every client.
    virtual void OnHpRunOut() = 0;
    /// The target of this vehicle's seat and hit-point calls.
    RpcTarget CallTarget() const { return KeepsCalls() ? RpcTarget::AllBuffered : RpcTarget::All; }
    /// The owner tells every client the hit points.
    void SendHitPoints(float hp, int fromWho);
    /// Throws the local player out when it sits here (its client tells the others).
    void ThrowOutLocalDriver();
    /// Removes the wreck: a vehicle placed in the map is removed by every client (the room cannot
    /// remove it), a spawned one by its owner on every client.
    void RemoveWreck();
    void ShowExplosion();
    /// The mounted gun shares its shots through the vehicle and fires for the vehicle's owner.
    void AdoptGun();
    /// Starts a looping sound that is not playing yet, or stops it.
    static void SetLooping(AudioSource* sound, bool playing);
};

/// The content fields every armed vehicle type has.
template <class T>
std::vector<FieldOf<T>> ArmedVehicleFields(std::vector<FieldOf<T>> own) {
    std::vector<FieldOf<T>> fields{Field("_hp", &T::_hp),
                                   Field("maxHP", &T::maxHP),
                                   Field("vehicleType", &T::vehicleType),
                                   Field("PlayerPlacePivot", &T::PlayerPlacePivot),
                                   Field("expPoints", &T::expPoints),
                                   Field("gunController", &T::gunController),
                                   Field("hudPivot", &T::hudPivot),
                                   Field("FumePivot", &T::FumePivot)};
    fields.insert(fields.end(), own.begin(), own.end());
    return fields;
}

} // namespace ruckus
