#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

namespace ruckus {

class BaseWeaponScript;
class CharacterMotor;

/// Next to the character's animator: the clips' events, by name, passed on to the character
/// and the weapon in hand.
class AnimationsEventsHandler : public ComponentBase<AnimationsEventsHandler> {
public:
    Ref<CharacterMotor> characterMotor;
    /// The grenade model held during a throw.
    Ref<GameObject> grenade;

    void Awake() override;

    void ShootEvent();
    void MeleeAttackEvent();
    void TwrowGrenadeEvent();
    void TwrowGrenadeEventEnd();
    void ShootCycleEnded();
    void PlayReloadSound();
    void OnReloadFinished();
    void ShowArrow();
    void HideArrow();

private:
    BaseWeaponScript* HeldWeapon() const;
    void HideGrenade();
};

} // namespace ruckus
