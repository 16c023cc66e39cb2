#pragma once

#include "platform/core/Ref.h"
#include "weapons/SyncShootGun.h"

namespace ruckus {

/// A hand-held grenade launcher: the longer the fire button is held, the farther the grenade
/// flies. The owner decides each throw and shares it; every copy throws its own pooled grenade.
/// One press fires one grenade.
class ArmGrenadeLauncher : public ComponentBase<ArmGrenadeLauncher, SyncShootGun> {
public:
    static constexpr float ThrowTorque = 11.0f;

    /// The grenade model in the barrel, shown while there is ammunition.
    Ref<GameObject> grenadeBulletPlaceholder;
    /// Seconds the fire button was held, as the button measured it.
    float holdStrength = 0.0f;

    /// How hard a grenade flies after the button was held for hold seconds.
    static float ThrowStrength(float hold) { return hold * 8.0f + 5.0f; }

    void OnEnable() override;
    void StartShooting(float hold) override;
    /// On the owner only: shares one throw, then stops shooting.
    void PushBullet() override;
    /// On every copy: a grenade of bulletType leaves pos along Euler angles rot.
    void ThrowFromRPC(Vector3 pos, Vector3 rot, float strength) override;
    bool OnFindAmmo() override;

private:
    void ShowLoadedGrenade() const;
};

} // namespace ruckus
