/*
 * Turns requests to fire, throw and change weapons into calls on the held weapon and the
 * animation. Shooting starts and stops locally first and is then sent to the other clients;
 * isNowShooting latches it from StartShoot until StopShootingRPC. A grenade takes three steps:
 * ThrowGrenade checks the stock and starts the animation on all copies, the animation event spends
 * one on the owner and sends the hand's position and direction, and ThrowGrenadeEvR spawns it.
 * bufGrenadeType carries the kind from the first step to the second.
 */
#include "character/CharacterMotor.h"

#include "character/CharacterAnimation.h"
#include "match/GameController.h"
#include "match/MultiplayerController.h"
#include "match/ViewCall.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/net/NetView.h"
#include "platform/net/RpcRegistry.h"
#include "weapons/BaseGrenade.h"
#include "weapons/BaseWeaponScript.h"
#include "weapons/PlayerWeaponManager.h"
#include "weapons/WeaponsPoolManager.h"

#include <cmath>

// The character's firing entry points and the grenade throw: the owner starts and stops its
// weapon here and on the clones; the shots themselves come from the attack animation on every
// copy.

namespace ruckus {

namespace {

// Starting and stopping go to the others only, since the sender has already run them directly. The
// remaining calls go to all, because their senders do nothing locally and rely on receiving their
// own call.
const bool registered =
    RpcRegistry::Add("StartShootRPC", &CharacterMotor::StartShootRPC, RpcTarget::Others, RpcSenders::Owner) &&
    RpcRegistry::Add("StopShootingRPC", &CharacterMotor::StopShootingRPC, RpcTarget::Others,
                     RpcSenders::Owner) &&
    RpcRegistry::Add("PushBulletRPC", &CharacterMotor::PushBulletRPC, RpcTarget::All, RpcSenders::Owner) &&
    RpcRegistry::Add("ThrowBulletRPC", &CharacterMotor::ThrowBulletRPC, RpcTarget::All, RpcSenders::Owner) &&
    RpcRegistry::Add("ThrowGrenadeRPC", &CharacterMotor::ThrowGrenadeRPC, RpcTarget::All,
                     RpcSenders::Owner) &&
    RpcRegistry::Add("ThrowGrenadeEvR", &CharacterMotor::ThrowGrenadeEvR, RpcTarget::All, RpcSenders::Owner);

/// The strength and spin of a hand throw.
constexpr float kThrowStrength = 13.0f;
constexpr float kThrowTorque = 11.0f;
/// Degrees the character may face away from the aim point and still fire in third person.
constexpr float kFireFacingTolerance = 1.0f;

GameMode Mode() {
    return MultiplayerController::gameType();
}

// Takes an int so that both a caller's kind and the byte from the network can be tested before
// being cast to BulletType.
bool IsGrenadeKind(int kind) {
    return kind == static_cast<int>(BulletType::Grenade) ||
           kind == static_cast<int>(BulletType::SmokeGrenade) ||
           kind == static_cast<int>(BulletType::MolotovGrenade);
}

PlayerWeaponManager* Loadout(const CharacterMotor& motor) {
    return motor.GetComponent<PlayerWeaponManager>();
}

CharacterAnimation* Animation(const CharacterMotor& motor) {
    return motor.GetComponent<CharacterAnimation>();
}

bool ThirdPerson() {
    const GameController* controller = GameController::instance();
    return controller != nullptr && controller->cameraMode == CameraMode::TPS;
}

} // namespace

// Null without a loadout as well as without a weapon in hand, so callers need just one test.
BaseWeaponScript* CharacterMotor::HeldWeapon() const {
    const PlayerWeaponManager* loadout = Loadout(*this);
    return loadout != nullptr ? loadout->CurrentWeapon.Get() : nullptr;
}

void CharacterMotor::SelectWeapon(int weaponId) {
    if (PlayerWeaponManager* loadout = Loadout(*this)) {
        loadout->SelectWeaponById(weaponId);
    }
}

void CharacterMotor::SelectNextWeapon(int sign) {
    if (PlayerWeaponManager* loadout = Loadout(*this)) {
        loadout->SelectNextWeapon(sign);
    }
}

void CharacterMotor::SelectMenuWeapon(int position) {
    if (PlayerWeaponManager* loadout = Loadout(*this)) {
        loadout->SelectMenuWeapon(position);
    }
}

void CharacterMotor::StartShoot(float holdStrength) {
    if (Mode() == GameMode::BHop || isNowShooting) {
        return;
    }
    // With a shootDuration of 0.5 and the last start at 10.0, a call at 10.3 is refused and one at
    // 10.5 passes. With no weapon in hand this test is skipped.
    if (const BaseWeaponScript* weapon = HeldWeapon();
        weapon != nullptr &&
        (Time::GameTime() - lastShootTime < weapon->shootDuration || weapon->isReloading)) {
        return;
    }
    if (ThirdPerson()) {
        // A turn is already under way, and a second request must not start another.
        if (isInRotatingState) {
            return;
        }
        if (HorizontalDeltaAngleToTarget() > kFireFacingTolerance) {
            // The shot is put off until the turn is done. The callback enters StartShoot from the
            // top, so the mode, the latch, the cooldown and the facing are all tested again with
            // the same strength.
            RotateToTargetPoint([this, holdStrength] { StartShoot(holdStrength); });
            return;
        }
    }
    // Set before the weapon starts, so a further StartShoot is refused until StopShootingRPC
    // clears it.
    isNowShooting = true;
    StartShootRPC(holdStrength);
    ViewCall::Send(*this, &CharacterMotor::StartShootRPC, "StartShootRPC", RpcTarget::Others, holdStrength);
}

void CharacterMotor::StartShootRPC(float strength) {
    BaseWeaponScript* weapon = HeldWeapon();
    if (weapon == nullptr) {
        return;
    }
    // Each copy stamps its own game clock; StartShoot measures the cooldown from this value.
    lastShootTime = Time::GameTime();
    weapon->StartShooting(strength);
    if (CharacterAnimation* animation = Animation(*this)) {
        animation->Shoot();
    }
}

void CharacterMotor::StopShooting() {
    if (!IsMine()) {
        return;
    }
    StopShootingRPC();
    ViewCall::Send(*this, &CharacterMotor::StopShootingRPC, "StopShootingRPC", RpcTarget::Others);
}

void CharacterMotor::StopShootingRPC() {
    // Cleared before the weapon is looked up, so a character that has lost its weapon can still
    // leave the shooting state.
    isNowShooting = false;
    if (BaseWeaponScript* weapon = HeldWeapon()) {
        weapon->StopShooting();
    }
    if (CharacterAnimation* animation = Animation(*this)) {
        animation->UnShoot();
    }
}

void CharacterMotor::PushBullet() {
    if (Mode() == GameMode::BHop) {
        return;
    }
    if (BaseWeaponScript* weapon = HeldWeapon(); weapon != nullptr && weapon->IsActiveAndEnabled()) {
        weapon->PushBullet();
    }
}

void CharacterMotor::ApplyMeleeAttack() {
    if (const BaseWeaponScript* weapon = HeldWeapon(); weapon != nullptr && weapon->IsActiveAndEnabled()) {
        // The loadout needs no null test here: HeldWeapon returns a weapon only when there is a
        // loadout.
        Loadout(*this)->ApplyMeleeAttack();
    }
}

void CharacterMotor::PushBulletForRPC(Vector3 pos, Vector3 rot, float timeSinceGameStart) {
    ViewCall::Send(*this, &CharacterMotor::PushBulletRPC, "PushBulletRPC", RpcTarget::All, pos, rot,
                   timeSinceGameStart);
}

void CharacterMotor::PushBulletRPC(Vector3 pos, Vector3 rot, float timeSinceGameStart) {
    // Tested on the receiving side too, so the mode also blocks shots that arrive by network.
    if (Mode() == GameMode::BHop) {
        return;
    }
    if (BaseWeaponScript* weapon = HeldWeapon()) {
        weapon->ShootFromRPC(pos, rot, timeSinceGameStart);
    }
}

void CharacterMotor::ThrowBulletForRPC(Vector3 pos, Vector3 rot, float strength) {
    ViewCall::Send(*this, &CharacterMotor::ThrowBulletRPC, "ThrowBulletRPC", RpcTarget::All, pos, rot,
                   strength);
}

void CharacterMotor::ThrowBulletRPC(Vector3 pos, Vector3 rot, float strength) {
    // One NaN or infinity from the network would spread into the position or speed of whatever is
    // thrown.
    if (!pos.IsFinite() || !rot.IsFinite() || !std::isfinite(strength)) {
        Log::Warning("weapons", "'{}' dropped a throw that is not finite", Name());
        return;
    }
    if (BaseWeaponScript* weapon = HeldWeapon()) {
        weapon->ThrowFromRPC(pos, rot, strength);
    }
}

void CharacterMotor::OnCursorFindAim() {
    if (!isNowShooting) {
        StartShoot(0.0f);
    }
}

void CharacterMotor::OnCursorLostAim() {
    StopShooting();
}

Transform* CharacterMotor::FPSCameraPosition() const {
    const BaseWeaponScript* weapon = HeldWeapon();
    return weapon != nullptr ? weapon->fpsCameraPivot.Get() : nullptr;
}

void CharacterMotor::ThrowGrenade(int kind) {
    const GameMode mode = Mode();
    PlayerWeaponManager* loadout = Loadout(*this);
    if (mode == GameMode::BHop || loadout == nullptr) {
        return;
    }
    // Must come before the cast to a byte further down: a kind of 257 would wrap to 1 there and
    // could pass for another kind.
    if (!IsGrenadeKind(kind)) {
        Log::Warning("weapons", "'{}' cannot throw grenade kind {}: there is none", Name(), kind);
        return;
    }
    // In BattleGrd the stock does not limit throws. Elsewhere it is only looked at here; the
    // grenade is spent later, in ThrowGrenadeAnimEvent.
    if (mode != GameMode::BattleGrd && *loadout->GrenadeCount(static_cast<BulletType>(kind)) <= 0) {
        return;
    }
    // No callback is given, so the throw is sent at once and does not wait for the turn to end.
    RotateToTargetPoint(nullptr);
    ViewCall::Send(*this, &CharacterMotor::ThrowGrenadeRPC, "ThrowGrenadeRPC", RpcTarget::All,
                   static_cast<uint8_t>(kind));
}

void CharacterMotor::ThrowGrenadeRPC(uint8_t grenadeType) {
    if (!IsGrenadeKind(grenadeType)) {
        Log::Warning("weapons", "'{}' dropped ThrowGrenadeRPC({}): no such grenade kind", Name(),
                     grenadeType);
        return;
    }
    if (Mode() == GameMode::BHop) {
        return;
    }
    // Kept until the animation reaches its throw event, which has no argument to carry the kind.
    bufGrenadeType = grenadeType;
    if (BaseWeaponScript* weapon = HeldWeapon()) {
        weapon->OnPlyerThrowGrenade();
    }
    if (CharacterAnimation* animation = Animation(*this)) {
        animation->ThrowGrenade();
    }
}

void CharacterMotor::ThrowGrenadeAnimEvent() {
    PlayerWeaponManager* loadout = Loadout(*this);
    // The animation plays on every copy, but only the owner may go on; otherwise each client would
    // send its own throw.
    if (!IsMine() || loadout == nullptr || !grenagePivot) {
        return;
    }
    // Points at the loadout's own counter, so the subtraction below changes the stock itself.
    int* count = loadout->GrenadeCount(static_cast<BulletType>(bufGrenadeType));
    if (count == nullptr) {
        return;
    }
    // A count never goes below 0, whatever arrives between the throw and its animation.
    if (Mode() != GameMode::BattleGrd && *count > 0) {
        *count -= 1;
    }
    loadout->ShowGrenades();
    // The pivot is read at the moment of the event and sent along, so all clients spawn the
    // grenade from the owner's hand position, not from their own delayed pose.
    ViewCall::Send(*this, &CharacterMotor::ThrowGrenadeEvR, "ThrowGrenadeEvR", RpcTarget::All,
                   grenagePivot->Position(), grenagePivot->Forward(), bufGrenadeType);
}

void CharacterMotor::ThrowGrenadeEvR(Vector3 pos, Vector3 dir, uint8_t grenadeType) {
    if (!IsGrenadeKind(grenadeType)) {
        Log::Warning("weapons", "'{}' dropped ThrowGrenadeEvR({}): no such grenade kind", Name(),
                     grenadeType);
        return;
    }
    // A direction of almost no length gives no usable rotation. The limit applies to the squared
    // length, so anything shorter than 0.0001 is dropped.
    if (!pos.IsFinite() || !dir.IsFinite() || dir.SqrMagnitude() < 1e-8f) {
        Log::Warning("weapons", "'{}' dropped a grenade throw without a finite position and direction",
                     Name());
        return;
    }
    WeaponsPoolManager* pools = WeaponsPoolManager::instance();
    GameObject* thrown =
        pools != nullptr ? pools->SpawnGrenade(pos, Quaternion::LookRotation(dir), grenadeType) : nullptr;
    BaseGrenade* grenade = thrown != nullptr ? thrown->GetComponent<BaseGrenade>() : nullptr;
    if (grenade == nullptr) {
        Log::Warning("weapons", "'{}' has no grenade of kind {} to throw", Name(), grenadeType);
        return;
    }
    const NetView* view = ViewCall::ViewOf(*this);
    // Each client spawns its own grenade; the second argument is true only on the client that owns
    // the thrower.
    grenade->SetShooter(view, view != nullptr && view->IsMine());
    grenade->Throw(kThrowStrength, kThrowTorque);
}

void CharacterMotor::ThrowGrenadeAnimEnd() {
    if (PlayerWeaponManager* loadout = Loadout(*this)) {
        loadout->HideCurrentGun(false);
    }
}

} // namespace ruckus
