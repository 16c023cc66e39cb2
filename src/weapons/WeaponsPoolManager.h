#pragma once

#include "platform/content/TemplateRef.h"
#include "platform/core/ComponentBase.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "shared/GameEnums.h"

#include <cstdint>
#include <vector>

namespace ruckus {

class BaseBulletScript;
class GameObject;
class NetView;
struct RaycastHit;
class Transform;

/// The map scene's projectiles and short-lived hit effects: owns their templates, fills the pools
/// of the frequent kinds on start, hands out projectiles by kind and shows impact, blood, hole
/// and kill effects, each returned to its pool by a timer.
class WeaponsPoolManager : public ComponentBase<WeaponsPoolManager> {
public:
    /// The manager of the current map scene, or none.
    static WeaponsPoolManager* instance();

    // Projectile templates, one per BulletType.
    TemplateRef gunBullet;
    TemplateRef missile;
    TemplateRef grenade;
    TemplateRef arrow;
    TemplateRef smokeGrenade;
    TemplateRef molotovGrenade;
    TemplateRef blasterBullet;
    TemplateRef grenadeGunBullet;

    // Effect templates.
    TemplateRef bulletHole;
    TemplateRef bulletHoleOnPlayer;
    TemplateRef bloodParticles;
    TemplateRef bulletParticles;
    TemplateRef missileExplosion;
    TemplateRef grenadeExplosion;
    TemplateRef smokeGrenadeCloud;
    TemplateRef molotovFire;
    /// A burning vehicle; a destroyed vehicle or prop.
    TemplateRef carFire;
    TemplateRef carExplosion;
    /// Character kill effects; one is chosen at random.
    std::vector<TemplateRef> PlayerKillFXs;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// A projectile of that kind taken from its pool at pos with rot, fired by parentNetworkView
    /// (may be null: no shooter); isOriginal on the shooter's own client. Null, logged, when the
    /// kind has no template. SmokeGrenade and MolotovGrenade are only thrown (SpawnGrenade).
    BaseBulletScript* Shoot(BulletType kind, Vector3 pos, Quaternion rot, const NetView* parentNetworkView,
                            bool isOriginal);
    /// A hand grenade of kind 2, 4 or 5 (BulletType Grenade, SmokeGrenade, MolotovGrenade) taken
    /// from its pool; any other kind gives none, with a log line.
    GameObject* SpawnGrenade(Vector3 pos, Quaternion rot, uint8_t kind);

    /// The impact effect of a projectile kind at pos; none for arrows. flowDir points away from
    /// the surface hit.
    GameObject* ShowBulletHitFX(Vector3 pos, Vector3 flowDir, BulletType kind);
    GameObject* ShowBloodParticles(Vector3 pos, Vector3 flowDir);
    /// A bullet hole at the hit, facing along its normal, parented to the hit collider's object.
    GameObject* ShowBulletHole(const RaycastHit& hit, bool isOnPlayer);
    /// The wreck explosion of a destroyed vehicle or prop, returned to its pool after 2 s.
    GameObject* ShowCarExplosion(Vector3 pos, Quaternion rot);
    /// The fire of a badly damaged vehicle, burning at pos as a child of parent until the
    /// vehicle goes.
    GameObject* ShowCarFire(Vector3 pos, Quaternion rot, Transform& parent);
    /// A random kill effect, returned to its pool after 1.9 s; the caller places it.
    GameObject* PlayPlayerKillFX();
    /// Returns object to its pool after time seconds, if it still exists then.
    void RecycleAfter(float time, GameObject& object);

    /// The projectile template of a kind.
    const TemplateRef& TemplateOf(BulletType kind) const;

private:
    /// Whether the player hid the hit effects in the settings.
    static bool EffectsHidden();
    /// A copy of the template from its pool; none for an unset template.
    GameObject* Take(const TemplateRef& original, Vector3 pos, Quaternion rot, Transform* parent = nullptr);
    /// A copy of the effect that goes back to its pool after seconds.
    GameObject* ShowFor(const TemplateRef& effect, Vector3 pos, Quaternion rot, float seconds);
    /// take: how often the object had been taken when the timer was set.
    Routine RecycleRoutine(float time, Ref<GameObject> object, uint32_t take);
};

} // namespace ruckus
