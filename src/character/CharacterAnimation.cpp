/*
 * Drives the character's animator from three sides: Update polls movement, subscriptions made in
 * Awake react to death, respawn, pause and weapon switches, and direct calls start shooting,
 * throwing and reloading. The animator's IsAttack flag ties these together: Shoot raises it, the
 * ends of shooting, death, respawn and pause lower it, and a reload decides whether it survives.
 * The owner's copy sends jumps and jetpack starts to the other clients, whose clones work out
 * their own grounded state from height changes.
 */
#include "character/CharacterAnimation.h"

#include "character/BoneRotation.h"
#include "character/CharacterMotor.h"
#include "character/SpineRotation.h"
#include "economy/StorageController.h"
#include "match/ViewCall.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentType.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/net/RpcRegistry.h"
#include "weapons/BaseWeaponScript.h"
#include "weapons/PlayerWeaponManager.h"

#include <cmath>

namespace ruckus {

namespace {

const ComponentType<CharacterAnimation> type{"CharacterAnimation",
                                             {Field("characterMotor", &CharacterAnimation::characterMotor),
                                              Field("animator", &CharacterAnimation::animator),
                                              Field("topBody", &CharacterAnimation::topBody),
                                              Field("grenade", &CharacterAnimation::grenade)},
                                             {Method("SetGunIndex", &CharacterAnimation::SetGunIndex),
                                              Method("SetSpeedK", &CharacterAnimation::SetSpeedK),
                                              Method("PlayMenuState", &CharacterAnimation::PlayMenuState)}};

// The calls run during static initialisation, and a false result would skip those after it.
// ReloadR goes to All because the owner's own weapon also starts its reload there.
const bool registered =
    RpcRegistry::Add("JumpRPC", &CharacterAnimation::JumpRPC, RpcTarget::Others, RpcSenders::Owner) &&
    RpcRegistry::Add("OnStartFlyingOnJetpackRPC", &CharacterAnimation::OnStartFlyingOnJetpackRPC,
                     RpcTarget::Others, RpcSenders::Owner) &&
    RpcRegistry::Add("ReloadR", &CharacterAnimation::ReloadR, RpcTarget::All, RpcSenders::Owner);

constexpr const char* kIsAttack = "IsAttack";
constexpr const char* kDeath = "Death_b";
constexpr const char* kSpeed = "Speed_f";
constexpr const char* kWeaponIndex = "WeaponIndex";
constexpr const char* kIdle = "TopMovement.Idle";
constexpr const char* kGrounded = "Grounded";
constexpr const char* kVelocityY = "VelocityY";
// The run direction that means standing still; any other value plays footsteps.
constexpr float kStanding = 0.5f;
/// Below this vertical speed (units per second) for kLevelTime seconds, a clone is on the ground.
constexpr float kLevelSpeed = 0.6f;
constexpr float kLevelTime = 0.12f;

} // namespace

void CharacterAnimation::Awake() {
    if (!characterMotor) {
        characterMotor = GetComponent<CharacterMotor>();
    }
    if (!animator) {
        animator = GetComponentInChildren<Animator>(true);
    }
    // Returning here leaves out the subscriptions, so death, respawn, pause and weapon switches
    // change nothing; the remaining methods test the references they use.
    if (!characterMotor || !animator) {
        Log::Error("character", "'{}' animates nothing: it needs a character and an animator", Name());
        return;
    }
    crashed = characterMotor->PlayerCrashed.Add([this](CharacterMotor&) { OnDie(); });
    respawned = characterMotor->PlayerRespawned.Add([this](CharacterMotor&) { OnRespawn(); });
    pauseEntered = characterMotor->PauseEntered.Add([this](CharacterMotor&) { EnterPauseMode(); });
    // Play-again brings the character back in the living pose.
    pauseLeft = characterMotor->PauseLeft.Add([this](CharacterMotor&) { OnRespawn(); });
    if (PlayerWeaponManager* loadout = GetComponent<PlayerWeaponManager>()) {
        weaponSwitched = loadout->WeaponSwitched.Add([this] { OnWeaponSwitched(); });
    }
}

void CharacterAnimation::OnDestroy() {
    // The callbacks capture this object, so their handles are let go before it is gone.
    weaponSwitched = {};
    crashed = {};
    respawned = {};
    pauseEntered = {};
    pauseLeft = {};
}

void CharacterAnimation::Update() {
    FollowRunDirection();
    FollowAirborne();
}

void CharacterAnimation::FollowAirborne() {
    // An animator without the Grounded parameter is left alone.
    if (!characterMotor || !animator || !animator->HasParameter(kGrounded, AnimatorParameterType::Bool)) {
        return;
    }
    const float height = GetTransform().Position().y;
    const float deltaTime = Time::DeltaTime();
    // The first pass has no earlier height and a stopped clock would divide by zero, so both give
    // speed 0. A rise of 0.1 in 0.02 seconds gives 5 units per second.
    const float velocity = heightKnown && deltaTime > 0.0f ? (height - lastHeight) / deltaTime : 0.0f;
    lastHeight = height;
    heightKnown = true;
    bool grounded = characterMotor->IsGrounded();
    if (!characterMotor->IsMine()) {
        // A clone follows the owner's samples and has no ground contact of its own.
        cloneLevelTime = std::abs(velocity) < kLevelSpeed ? cloneLevelTime + deltaTime : 0.0f;
        // One slow frame is not enough: at 0.025 seconds a frame it takes five level frames in a
        // row, 0.125 seconds, and a single faster frame starts the count again.
        grounded = cloneLevelTime >= kLevelTime;
    }
    animator->SetBool(kGrounded, grounded);
    animator->SetFloat(kVelocityY, velocity);
}

void CharacterAnimation::FollowRunDirection() {
    if (!characterMotor) {
        return;
    }
    bufSpeedK2 = bufSpeedK1;
    bufSpeedK1 = characterMotor->GetRunDir();
    // Acting only on a change keeps the footsteps from being started anew every frame.
    if (bufSpeedK1 == bufSpeedK2) {
        return;
    }
    FollowFootsteps(bufSpeedK1);
    if (animator && animator->IsActiveAndEnabled()) {
        animator->SetFloat(kSpeed, bufSpeedK1);
    }
}

void CharacterAnimation::FollowFootsteps(float runDir) {
    AudioSource* footsteps = characterMotor->footstepsAudio.Get();
    if (footsteps == nullptr) {
        return;
    }
    if (runDir != kStanding) {
        footsteps->loop = true;
        footsteps->Play();
    } else {
        // Clearing the loop rather than stopping the source lets the current sound play out.
        footsteps->loop = false;
    }
}

template <class T>
void CharacterAnimation::EnableBelow(bool enable) {
    for (T* component : GetGameObject().GetComponentsInChildren<T>(true)) {
        component->SetEnabled(enable);
    }
}

BaseWeaponScript* CharacterAnimation::HeldWeapon() const {
    return characterMotor ? characterMotor->HeldWeapon() : nullptr;
}

void CharacterAnimation::PlayIdle() {
    if (animator) {
        animator->Play(kIdle);
    }
}

void CharacterAnimation::SetAttack(bool attack) {
    if (animator) {
        animator->SetBool(kIsAttack, attack);
    }
}

void CharacterAnimation::Shoot() {
    if (animator) {
        animator->Play("TopMovement.Attack");
    }
    // The flag outlasts the Play call and tells ReloadR whether an attack was under way.
    SetAttack(true);
}

// Called when shooting should stop. During a reload only the flag is lowered, so the reload clip
// goes on. A weapon that does not loop keeps its attack here and leaves the ending to
// ShootCycleEnded. A looping weapon lowers the flag, and goes to idle at once only if it has no
// shoot cycle.
void CharacterAnimation::UnShoot() {
    const BaseWeaponScript* weapon = HeldWeapon();
    if (weapon == nullptr) {
        return;
    }
    if (!weapon->isReloading) {
        if (!weapon->isLoopShooting) {
            return;
        }
        if (!weapon->hasShootCycle) {
            PlayIdle();
        }
    }
    SetAttack(false);
}

void CharacterAnimation::ShootCycleEnded() {
    const BaseWeaponScript* weapon = HeldWeapon();
    // With autoshoot on, a character still firing keeps its attack pose and flag from one cycle to
    // the next. With it off, only a weapon with a cycle and no loop goes to idle here, but the
    // flag is lowered in every case.
    if (StorageController::AutoshootEnabled()) {
        if (characterMotor && characterMotor->isNowShooting) {
            return;
        }
        PlayIdle();
    } else if (weapon != nullptr && weapon->hasShootCycle && !weapon->isLoopShooting) {
        PlayIdle();
    }
    SetAttack(false);
}

void CharacterAnimation::OnDie() {
    SetAttack(false);
    if (!animator) {
        return;
    }
    animator->Play("Death.Death");
    Transform& body = animator->GetTransform();
    Vector3 position = body.LocalPosition();
    // Removes any vertical offset of the model, so the death pose plays at its parent's height.
    position.y = 0.0f;
    body.SetLocalPosition(position);
    animator->SetBool(kDeath, true);
    // BoneRotation rewrites its bone every frame and would bend the death pose.
    EnableBelow<BoneRotation>(false);
    EnableBelow<SpineRotation>(false);
}

void CharacterAnimation::OnRespawn() {
    EnableBelow<BoneRotation>(true);
    // On the owner's copy SpineRotation is not switched back on, so after a death it stays off.
    if (characterMotor && !characterMotor->IsMine()) {
        EnableBelow<SpineRotation>(true);
    }
    if (!animator) {
        return;
    }
    // Both flags are lowered before the living state plays, so neither carries over from the time
    // before.
    animator->SetBool(kDeath, false);
    animator->SetBool(kIsAttack, false);
    animator->Play("Death.Alive");
}

void CharacterAnimation::Jump() {
    // Only the owner sends, matching the sender rule in the registration; a clone's call ends
    // here.
    if (characterMotor && characterMotor->IsMine()) {
        ViewCall::Send(*this, &CharacterAnimation::JumpRPC, "JumpRPC", RpcTarget::Others);
    }
}

void CharacterAnimation::OnStartFlyingOnJetpack() {
    if (characterMotor && characterMotor->IsMine()) {
        ViewCall::Send(*this, &CharacterAnimation::OnStartFlyingOnJetpackRPC, "OnStartFlyingOnJetpackRPC",
                       RpcTarget::Others);
    }
}

void CharacterAnimation::OnWeaponSwitched() {
    if (const PlayerWeaponManager* loadout = GetComponent<PlayerWeaponManager>()) {
        // The event carries no index, so the current one is read from the loadout.
        SetGunIndex(loadout->WeaponIndexForAnimator());
    }
}

void CharacterAnimation::SetSpineEulers(float pitch) {
    if (!topBody) {
        return;
    }
    // Only the pitch is replaced; the bone's other two angles stay as they are.
    Vector3 angles = topBody->LocalEulerAngles();
    angles.x = pitch;
    topBody->SetLocalEulerAngles(angles);
}

void CharacterAnimation::SetGunIndex(float index) {
    if (animator) {
        animator->SetFloat(kWeaponIndex, index);
    }
}

void CharacterAnimation::SetSpeedK(float speedK) {
    if (animator) {
        animator->SetFloat(kSpeed, speedK);
    }
}

void CharacterAnimation::ThrowGrenade() {
    if (animator) {
        animator->Play("GrenadeThrow");
    }
    if (grenade) {
        // Hiding a grenade model is left to the throw clip's events in AnimationsEventsHandler,
        // which holds its own reference.
        grenade->SetActive(true);
    }
}

void CharacterAnimation::ReloadR() {
    BaseWeaponScript* weapon = HeldWeapon();
    // A held trigger carries the attack through the reload only for guns that resume by themselves.
    if (IsInAttackMode()) {
        // With no weapon in hand the attack always ends. Outside an attack the flag is not
        // touched, so a reload cannot start one.
        SetAttack(weapon != nullptr && weapon->continueSootAfterReload);
    }
    if (weapon != nullptr) {
        // While this is set, letting go of the trigger makes UnShoot lower the flag without
        // playing idle over the reload.
        weapon->isReloading = true;
        weapon->OnReload();
    }
    if (animator) {
        animator->Play("TopMovement.Reload", 0.0f);
    }
}

bool CharacterAnimation::IsInAttackMode() const {
    return animator && animator->GetBool(kIsAttack);
}

void CharacterAnimation::EnterPauseMode() {
    // Idle replaces whatever clip was playing, and the lowered flag keeps an attack from lasting
    // through the pause; leaving the pause goes through OnRespawn.
    PlayIdle();
    SetAttack(false);
}

} // namespace ruckus
