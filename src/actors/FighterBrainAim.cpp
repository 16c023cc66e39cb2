#include "actors/FighterBrain.h"

#include "actors/BotController.h"
#include "character/CharacterMotor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Physics.h"
#include "weapons/BaseMeleeWeapon.h"
#include "weapons/BaseWeaponScript.h"
#include "weapons/PlayerWeaponManager.h"

#include <algorithm>
#include <cmath>

namespace ruckus {

namespace {

/// The stray of the aim is drawn afresh this often and eased towards.
constexpr float kStraySeconds = 0.3f;
/// Bursts: how long the trigger is held, and the pause between two.
constexpr float kBurstMinSeconds = 0.35f;
constexpr float kBurstMaxSeconds = 0.9f;
constexpr float kPauseMinSeconds = 0.1f;
constexpr float kPauseMaxSeconds = 0.3f;
/// The fighter fires only once its aim is this near its target (degrees), spread included.
constexpr float kFireToleranceDegrees = 6.0f;
/// A blade is swung a little before the enemy is quite in reach.
constexpr float kMeleeSlack = 0.4f;

} // namespace

Vector3 FighterBrain::Eye(const CharacterMotor& me) {
    return me.GetTransform().Position() + Vector3::Up * EyeHeight;
}

bool FighterBrain::IsBody(const GameObject* object) {
    return object != nullptr && (object->GetComponentInParent<CharacterMotor>() != nullptr ||
                                 object->GetComponentInParent<BotController>() != nullptr);
}

bool FighterBrain::CanSee(Vector3 eye, const Enemy& enemy) {
    const Vector3 line = enemy.chest - eye;
    for (const RaycastHit& hit : Physics::RaycastAll(eye, line.Normalized(), line.Magnitude(), SightBlockers,
                                                     QueryTriggers::Ignore)) {
        if (!IsBody(hit.GetGameObject())) {
            return false;
        }
    }
    return true;
}

void FighterBrain::AimAt(CharacterMotor& me, const Enemy& enemy) {
    TurnAim(me, enemy.chest + Stray(Eye(me), enemy));
}

void FighterBrain::LookAlong(CharacterMotor& me, Vector3 point) {
    TurnAim(me, point);
}

void FighterBrain::TurnAim(CharacterMotor& me, Vector3 wanted) {
    const Vector3 eye = Eye(me);
    const Vector3 toWanted = wanted - eye;
    const float distance = toWanted.Magnitude();
    if (distance < 0.01f || !toWanted.IsFinite()) {
        return;
    }
    // The aim turns at a person's speed rather than snapping onto the target.
    const Vector3 desired = toWanted / distance;
    const float angle = Vector3::Angle(aimDirection, desired);
    const float step = skill.turnDegreesPerSecond * Time::DeltaTime();
    aimDirection =
        angle <= step || angle < 0.01f ? desired : Vector3::Slerp(aimDirection, desired, step / angle);
    const Vector3 point = eye + aimDirection * distance;
    // What the camera would write for a player looking there: the facing and the guns' aim. The
    // shot leaves on the attack clip's event, before the camera's own late update.
    me.SetTargetAndLookPoint(point, CamMode::TPSnear);
    if (PlayerWeaponManager* loadout = me.GetComponent<PlayerWeaponManager>()) {
        loadout->bulletTargetPoint = point;
    }
}

Vector3 FighterBrain::Stray(Vector3 eye, const Enemy& enemy) {
    const float now = Time::GameTime();
    const Vector3 line = enemy.chest - eye;
    const float distance = line.Magnitude();
    if (now >= nextStrayTime) {
        // A fresh miss across the line of sight: wide at first sight, narrower as the aim settles.
        const float settled =
            seenSince < 0.0f ? 0.0f : std::clamp((now - seenSince) / skill.settleSeconds, 0.0f, 1.0f);
        const float spread = Mathf::Lerp(skill.firstSpreadDegrees, skill.steadySpreadDegrees, settled);
        const Vector3 across = Vector3::Cross(line.Normalized(), Vector3::Up).Normalized();
        const float turn = random.Range(0.0f, 360.0f);
        const Vector3 direction = Quaternion::AngleAxis(turn, line.Normalized()) * across;
        nextStray = direction * (distance * std::tan(spread * Mathf::Deg2Rad) * random.Value());
        nextStrayTime = now + kStraySeconds;
    }
    strayOffset = Vector3::Lerp(strayOffset, nextStray, std::min(1.0f, Time::DeltaTime() / kStraySeconds));
    return strayOffset;
}

void FighterBrain::Fire(CharacterMotor& me, const Enemy& enemy) {
    const float now = Time::GameTime();
    const Vector3 eye = Eye(me);
    const bool reacted = seenSince >= 0.0f && now - seenSince >= skill.reactionSeconds;
    const bool onTarget =
        Vector3::Angle(aimDirection, enemy.chest - eye) <= kFireToleranceDegrees + skill.firstSpreadDegrees;
    const bool inReach = !HoldsMelee(me) || Vector3::Distance(me.GetTransform().Position(), enemy.feet) <=
                                                BaseMeleeWeapon::kReach + kMeleeSlack;
    ReloadWhenLow(me, true);
    HoldTrigger(me, reacted && onTarget && inReach);
}

void FighterBrain::HoldTrigger(CharacterMotor& me, bool hold) {
    const float now = Time::GameTime();
    if (!hold) {
        if (me.isNowShooting) {
            me.StopShooting();
        }
        triggerHeld = false;
        return;
    }
    if (triggerHeld && now >= triggerUntil) {
        // The end of a burst, as a person's thumb lifts.
        triggerHeld = false;
        triggerUntil = now + random.Range(kPauseMinSeconds, kPauseMaxSeconds);
        if (me.isNowShooting) {
            me.StopShooting();
        }
        return;
    }
    if (!triggerHeld && now >= triggerUntil) {
        triggerHeld = true;
        triggerUntil = now + random.Range(kBurstMinSeconds, kBurstMaxSeconds);
    }
    // A gun that is reloading, or a character still turning to the aim, refuses the press; it is
    // pressed again on a later frame, as a player holding the button would.
    if (triggerHeld && !me.isNowShooting) {
        me.StartShoot(1.0f);
    }
}

void FighterBrain::ReloadWhenLow(const CharacterMotor& me, bool fighting) {
    // In a fight only an empty magazine; between fights, as the reload button would, a half-empty one.
    BaseWeaponScript* weapon = me.HeldWeapon();
    if (weapon == nullptr || weapon->isReloading || weapon->ammo() < 0 || HoldsMelee(me)) {
        return;
    }
    if (fighting ? weapon->ammo() == 0 : weapon->ammo() * 2 < weapon->MAX_AMMO) {
        weapon->Reload();
    }
}

bool FighterBrain::HoldsMelee(const CharacterMotor& me) {
    return dynamic_cast<const BaseMeleeWeapon*>(me.HeldWeapon()) != nullptr;
}

} // namespace ruckus
