#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace ruckus {

class Animator;
class BaseWeaponScript;
class CharacterMotor;
class Transform;

/// The character's animator side, next to CharacterMotor on its root: the upper-body attack,
/// reload and throw states, the death layer and the run direction. The clips' events come back
/// through AnimationsEventsHandler next to the animator.
class CharacterAnimation : public ComponentBase<CharacterAnimation> {
public:
    Ref<CharacterMotor> characterMotor;
    Ref<Animator> animator;
    /// The upper-body bone whose pitch is the spine angle.
    Ref<Transform> topBody;
    /// The grenade model held during a throw.
    Ref<GameObject> grenade;
    /// The run direction of this frame and of the previous one.
    float bufSpeedK1 = 0.5f;
    float bufSpeedK2 = 0.5f;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Shoot();
    /// Releasing fire: a weapon that does not loop keeps its attack clip to its end.
    void UnShoot();
    /// The attack clip's end: back to idle unless the character goes on shooting.
    void ShootCycleEnded();
    void OnDie();
    void OnRespawn();
    /// On the owner the clones hear of the jump; they play nothing for it.
    void Jump();
    void OnStartFlyingOnJetpack();
    void JumpRPC() {}
    void OnStartFlyingOnJetpackRPC() {}
    void PlayMenuState() {}
    void OnWeaponSwitched();
    void SetSpineEulers(float pitch);
    void SetGunIndex(float index);
    void SetSpeedK(float speedK);
    void ThrowGrenade();
    /// The reload of the weapon in hand, on every copy.
    void ReloadR();
    bool IsInAttackMode() const;
    void EnterPauseMode();

private:
    BaseWeaponScript* HeldWeapon() const;
    void PlayIdle();
    void SetAttack(bool attack);
    void FollowRunDirection();
    /// The footstep loop runs while the character runs, and finishes its clip when it stops.
    void FollowFootsteps(float runDir);
    /// Jump and fall: "Grounded" and "VelocityY", from the character's own motion on every copy.
    void FollowAirborne();
    template <class T>
    void EnableBelow(bool enable);

    float lastHeight = 0.0f;
    bool heightKnown = false;
    /// Seconds a clone has moved neither up nor down: it counts as on the ground.
    float cloneLevelTime = 0.0f;

    Subscription weaponSwitched;
    Subscription crashed;
    Subscription respawned;
    Subscription pauseEntered;
    Subscription pauseLeft;
};

} // namespace ruckus
