#pragma once

#include "character/IDamageReciver.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "weapons/BaseBulletScript.h"

namespace ruckus {

class Collider;
class TrailEffect;

/// A hit-scan bullet (also the blaster's): its one ray is cast when the weapon sets its damage;
/// the visible bullet then flies on, and the hit lands when the bullet would have reached the
/// point. It lives half its lifeTime of flight; going back to the pool earlier (a trigger, the
/// end of its life) cancels a hit still on its way.
class GunBullet : public ComponentBase<GunBullet, BaseBulletScript> {
public:
    /// How far the hit ray reaches.
    static constexpr float RayLength = 250.0f;

    Ref<TrailEffect> tr;
    bool makesHole = true;
    bool showHole = false;
    bool showBloodFX = false;
    /// Who takes the hit; on a character's body part only on the shooter's copy.
    Ref<IDamageReciver> targetDamageReciver;
    /// Seconds the bullet stays stuck at the hit point; negative: back to the pool at once.
    float recycleDelay = -1.0f;

    /// On the shooter's client, when one of its bullets lands on a character's body part: the
    /// bullet's damage, the world point hit and the shooter's view id (the HUD floats the number).
    static Event<float, Vector3, int>& BodyHit();

    void Update() override;
    void OnDisable() override;
    void OnSpawn() override;
    void SetDamage(float v) override;
    void RaycastForTarget() override;

    /// Where the ray met something, kept until the visible bullet gets there.
    struct Impact {
        Vector3 point;
        Vector3 normal;
        Ref<Collider> collider;
    };
    /// Blood or the bullet's hit effect at the impact, and a hole where it makes one.
    void ShowBulletBoom(const Impact& impact, bool withHole, bool withBlood);
    using BaseBulletScript::ShowBulletBoom;

private:
    Routine HitRoutine(Impact impact, float travelTime);
    /// Back to the pool a frame later, or stuck at the hit point for recycleDelay seconds.
    Routine AfterImpact(Impact impact);

    RoutineHandle pendingHit;
};

} // namespace ruckus
