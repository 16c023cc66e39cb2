/*
 * Carries hits, seat changes and gun shots between clients. The plain methods mostly send a call,
 * and the matching RPC methods change the state on each client that receives it. After a hit the
 * owner sends its hit points, UpdateHp takes them over on every client, and at zero it marks the
 * vehicle crashed and hands over to OnHpRunOut, which the concrete vehicle supplies.
 */
#include "vehicles/ArmedVehicle.h"

#include "character/CharacterMotor.h"
#include "match/ViewCall.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/net/NetView.h"
#include "platform/net/RpcRegistry.h"
#include "weapons/BaseWeaponScript.h"
#include "weapons/WeaponsPoolManager.h"

#include <algorithm>
#include <cmath>

namespace ruckus {

namespace {

/// The kept forms of the seat and hit-point calls (the plain ones are the vehicle's); the shots
/// of the mounted gun come from the pilot's client, which may not own the vehicle everywhere yet.
const bool registered =
    RpcRegistry::Add("UpdateHp", &ArmedVehicle::UpdateHp, RpcTarget::AllBuffered, RpcSenders::Owner) &&
    RpcRegistry::Add("OnPlayerSitMeRPC", &ArmedVehicle::OnPlayerSitMeRPC, RpcTarget::AllBuffered,
                     RpcSenders::AnyMember) &&
    RpcRegistry::Add("OnPlayerLeaveMeRPC", &ArmedVehicle::OnPlayerLeaveMeRPC, RpcTarget::AllBuffered,
                     RpcSenders::AnyMember) &&
    RpcRegistry::Add("StartShootRPC", &ArmedVehicle::StartShootRPC, RpcTarget::All, RpcSenders::AnyMember) &&
    RpcRegistry::Add("StopShootRPC", &ArmedVehicle::StopShootRPC, RpcTarget::All, RpcSenders::AnyMember) &&
    RpcRegistry::Add("PushBulletRPC", &ArmedVehicle::PushBulletRPC, RpcTarget::All, RpcSenders::AnyMember);

} // namespace

void ArmedVehicle::Awake() {
    Vehicle::Awake();
    FillHitPoints();
    AdoptGun();
}

void ArmedVehicle::AdoptGun() {
    if (BaseWeaponScript* gun = gunController.Get()) {
        // The vehicle shares the gun's shots, and its owner's copies of them deal the damage.
        gun->shootRPCDelegate = Ref<IShootable>(this);
        gun->parentNetworkView = Ref<NetView>(GetComponent<NetView>());
    }
}

Routine ArmedVehicle::StartSequence() {
    isClone = !IsMine();
    co_return;
}

void ArmedVehicle::ApplyDamageRPC(int dmg, int fromWhom) {
    // Read before the base call applies the damage, so the hit that uses up the last hit points is
    // still sent; that message is what starts the crash on the clients.
    const bool wasAlive = Alive();
    Vehicle::ApplyDamageRPC(dmg, fromWhom);
    // A kept call after every hit would fill the room's buffer; once the hit points are gone
    // there is nothing more to tell.
    if (IsMine() && wasAlive) {
        SendHitPoints(_hp, fromWhom);
    }
}

void ArmedVehicle::SendHitPoints(float hp, int fromWho) {
    ViewCall::Send(*this, &ArmedVehicle::UpdateHp, "UpdateHp", CallTarget(), hp, fromWho);
}

void ArmedVehicle::UpdateHp(float newVal, int fromWho) {
    // Has to come before the clamp: comparisons with NaN are false, so std::clamp would let it
    // through into the hit points.
    if (!std::isfinite(newVal)) {
        Log::Warning("vehicles", "'{}' drops hit points that are not a number", Name());
        return;
    }
    // Once crashed, later values are ignored. This keeps the experience and OnHpRunOut to a single
    // time and stops a late call from reviving a wreck.
    if (crashed) {
        return;
    }
    // With a maxHP of 200, -15 becomes 0 and 230 becomes 200. Overshooting damage lands on exactly
    // 0, which is why the equality test below is enough.
    _hp = std::clamp(newVal, 0.0f, maxHP);
    if (_hp == 0.0f) {
        crashed = true;
        if (CharacterMotor* attacker = CharacterMotor::Find(fromWho);
            attacker != nullptr && attacker->IsMine()) {
            attacker->AddExp(expPoints);
        }
        OnHpRunOut();
    } else if (Burns() && _hp <= BurnShare * maxHP && !Fire && FumePivot) {
        if (WeaponsPoolManager* pools = WeaponsPoolManager::instance()) {
            Fire =
                Ref<GameObject>(pools->ShowCarFire(FumePivot->Position(), FumePivot->Rotation(), *FumePivot));
        }
    }
    HpChanged.Raise(*this);
}

void ArmedVehicle::OnPlayerSitMe(CharacterMotor& player) {
    ViewCall::Send(*this, &ArmedVehicle::OnPlayerSitMeRPC, "OnPlayerSitMeRPC", CallTarget(), player.ViewId());
}

void ArmedVehicle::OnPlayerSitMeRPC(int playerViewId) {
    if (CharacterMotor* player = CharacterMotor::Find(playerViewId)) {
        myDriver = Ref<CharacterMotor>(player);
    }
    // The seat counts as taken even if the player isn't found on this client.
    isBusyByPlayer = true;
    if (BaseWeaponScript* gun = gunController.Get()) {
        // Every pilot starts with a full belt.
        gun->ResetAmmoCount();
    }
    Vehicle::OnPlayerSitMeRPC(playerViewId);
}

void ArmedVehicle::OnPlayerLeaveMe(CharacterMotor& player) {
    Vehicle::OnPlayerLeaveMe(player);
    ViewCall::Send(*this, &ArmedVehicle::OnPlayerLeaveMeRPC, "OnPlayerLeaveMeRPC", CallTarget());
}

void ArmedVehicle::ThrowOutLocalDriver() {
    CharacterMotor* driver = myDriver.Get();
    if (isBusyByPlayer && driver != nullptr && driver->IsMine()) {
        driver->OnLeaveCar(*this);
    }
    // Raised whether or not a driver was thrown out, so listeners also hear it on clients where
    // the driver is someone else's player.
    SeatFreed().Raise(*this);
}

// Has to run on every client: a vehicle from the map stays wherever this isn't called.
void ArmedVehicle::RemoveWreck() {
    const NetView* view = ViewCall::ViewOf(*this);
    if (view != nullptr && view->IsSceneView()) {
        Object::Destroy(GetGameObject());
    } else if (IsMine()) {
        ViewCall::DestroyEverywhere(*this);
    }
}

void ArmedVehicle::ShowExplosion() {
    const Vector3 at = FumePivot ? FumePivot->Position() : GetTransform().Position();
    if (WeaponsPoolManager* pools = WeaponsPoolManager::instance()) {
        pools->ShowCarExplosion(at, GetTransform().Rotation());
    }
}

// Can be called repeatedly with the wanted state, since it acts on a change alone and leaves a
// running loop untouched. A missing sound is accepted.
void ArmedVehicle::SetLooping(AudioSource* sound, bool playing) {
    if (sound == nullptr) {
        return;
    }
    if (playing && !sound->IsPlaying()) {
        sound->Play();
    } else if (!playing && sound->IsPlaying()) {
        sound->Stop();
    }
}

void ArmedVehicle::StartShoot(float) {
    // Shots go to RpcTarget::All and not to CallTarget, so the room keeps none of them and later
    // joiners don't replay old fire. The hold strength isn't sent; receivers use 0.
    ViewCall::Send(*this, &ArmedVehicle::StartShootRPC, "StartShootRPC", RpcTarget::All);
}

void ArmedVehicle::StopShooting() {
    ViewCall::Send(*this, &ArmedVehicle::StopShootRPC, "StopShootRPC", RpcTarget::All);
}

void ArmedVehicle::PushBulletForRPC(Vector3 pos, Vector3 rot, float timeSinceGameStart) {
    ViewCall::Send(*this, &ArmedVehicle::PushBulletRPC, "PushBulletRPC", RpcTarget::All, pos, rot,
                   timeSinceGameStart);
}

void ArmedVehicle::StartShootRPC() {
    if (BaseWeaponScript* gun = gunController.Get()) {
        gun->StartShooting(0.0f);
    }
}

void ArmedVehicle::StopShootRPC() {
    if (BaseWeaponScript* gun = gunController.Get()) {
        gun->StopShooting();
    }
}

void ArmedVehicle::PushBulletRPC(Vector3 pos, Vector3 rot, float timeSinceGameStart) {
    // One bad component drops the whole shot before the gun sees it.
    if (!pos.IsFinite() || !rot.IsFinite() || !std::isfinite(timeSinceGameStart)) {
        Log::Warning("vehicles", "'{}' drops a shot with values that are no numbers", Name());
        return;
    }
    if (BaseWeaponScript* gun = gunController.Get()) {
        gun->ShootFromRPC(pos, rot, timeSinceGameStart);
    }
}

} // namespace ruckus
