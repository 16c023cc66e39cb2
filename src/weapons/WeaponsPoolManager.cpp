/*
 * Hands out projectiles and effects from pools and takes the timed ones back. Start fills the
 * pools for the common templates, and every object given out passes through Take, which counts its
 * uses. Timed effects go on through ShowFor and RecycleAfter to RecycleRoutine, which returns the
 * object only if its count has not moved. Projectiles, bullet holes and car fires get no timer
 * here.
 */
#include "weapons/WeaponsPoolManager.h"

#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineWaits.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/pool/ObjectPool.h"
#include "platform/services/Settings.h"
#include "weapons/BaseBulletScript.h"

#include <unordered_map>

namespace ruckus {

namespace {

constexpr std::string_view Tag = "weapons";

// Seconds each effect stays out before its timer returns it to the pool.
constexpr float BulletParticlesTime = 0.8f;
constexpr float BloodParticlesTime = 1.0f;
constexpr float ExplosionTime = 2.0f;
constexpr float SmokeCloudTime = 14.0f;
constexpr float MolotovFireTime = 6.0f;
constexpr float KillFxTime = 1.9f;

struct WeaponsPoolManagerStatics {
    Ref<WeaponsPoolManager> instance;
    /// How often each pooled effect was taken, so a timer set for one use never returns a later one.
    std::unordered_map<int, uint32_t> takes;
};

WeaponsPoolManagerStatics& Statics() {
    return EngineLocal<WeaponsPoolManagerStatics>();
}

const ComponentType<WeaponsPoolManager> type{
    "WeaponsPoolManager",
    {Field("gunBullet", &WeaponsPoolManager::gunBullet), Field("missile", &WeaponsPoolManager::missile),
     Field("grenade", &WeaponsPoolManager::grenade), Field("arrow", &WeaponsPoolManager::arrow),
     Field("smokeGrenade", &WeaponsPoolManager::smokeGrenade),
     Field("molotovGrenade", &WeaponsPoolManager::molotovGrenade),
     Field("blasterBullet", &WeaponsPoolManager::blasterBullet),
     Field("grenadeGunBullet", &WeaponsPoolManager::grenadeGunBullet),
     Field("bulletHole", &WeaponsPoolManager::bulletHole),
     Field("bulletHoleOnPlayer", &WeaponsPoolManager::bulletHoleOnPlayer),
     Field("bloodParticles", &WeaponsPoolManager::bloodParticles),
     Field("bulletParticles", &WeaponsPoolManager::bulletParticles),
     Field("missileExplosion", &WeaponsPoolManager::missileExplosion),
     Field("grenadeExplosion", &WeaponsPoolManager::grenadeExplosion),
     Field("smokeGrenadeCloud", &WeaponsPoolManager::smokeGrenadeCloud),
     Field("molotovFire", &WeaponsPoolManager::molotovFire), Field("carFire", &WeaponsPoolManager::carFire),
     Field("carExplosion", &WeaponsPoolManager::carExplosion),
     Field("PlayerKillFXs", &WeaponsPoolManager::PlayerKillFXs)}};

/// Faces along dir (with world up), then turns so that its up axis is dir: how surface effects sit.
Quaternion SurfaceRotation(Vector3 dir) {
    // For level ground, where dir is world up, this is no turn at all.
    return Quaternion::FromToRotation(Vector3::Up, dir);
}

// The kind comes in as a plain byte, and TemplateOf would accept bullets and missiles too, so this
// test limits throwing to the three hand grenades.
bool IsHandGrenadeKind(uint8_t kind) {
    const auto bulletType = static_cast<BulletType>(kind);
    return bulletType == BulletType::Grenade || bulletType == BulletType::SmokeGrenade ||
           bulletType == BulletType::MolotovGrenade;
}

} // namespace

// Null until a manager's Awake has run and again after the current one is destroyed.
WeaponsPoolManager* WeaponsPoolManager::instance() {
    return Statics().instance.Get();
}

void WeaponsPoolManager::Awake() {
    Statics().instance = Ref<WeaponsPoolManager>(this);
}

void WeaponsPoolManager::OnDestroy() {
    // If another manager has registered itself in the meantime, the old one's end must not clear
    // it.
    if (Statics().instance.Get() == this) {
        Statics().instance = {};
    }
}

void WeaponsPoolManager::Start() {
    // Holds pointers to the members, so no template is copied. Kinds left out, such as smoke and
    // molotov grenades, get no pool in advance here.
    const std::pair<const TemplateRef*, int> initialPools[] = {
        {&gunBullet, 30},     {&blasterBullet, 10},   {&missile, 5}, {&arrow, 4},
        {&bloodParticles, 6}, {&bulletParticles, 10}, {&grenade, 3}, {&grenadeGunBullet, 3},
    };
    ObjectPool& pool = ObjectPool::Current();
    for (const auto& [original, size] : initialPools) {
        if (!original->Empty()) {
            pool.CreatePool(*original, size);
        }
    }
    if (PlayerKillFXs.empty()) {
        Log::Warning(Tag, "no character kill effects are set");
    } else if (!PlayerKillFXs.front().Empty()) {
        // Only the first kill effect gets its pool in advance, though PlayPlayerKillFX may choose
        // any of them.
        pool.CreatePool(PlayerKillFXs.front(), 3);
    }
}

const TemplateRef& WeaponsPoolManager::TemplateOf(BulletType kind) const {
    switch (kind) {
    case BulletType::GunBullet:
        return gunBullet;
    case BulletType::Missile_1:
        return missile;
    case BulletType::Grenade:
        return grenade;
    case BulletType::Arrow:
        return arrow;
    case BulletType::SmokeGrenade:
        return smokeGrenade;
    case BulletType::MolotovGrenade:
        return molotovGrenade;
    case BulletType::BlasterBullet:
        return blasterBullet;
    case BulletType::GrenadeGunBullet:
        return grenadeGunBullet;
    }
    // The function returns a reference, so the fallback for a value outside the enum has to
    // outlive the call.
    static const TemplateRef none;
    return none;
}

// Takes a projectile, gives it its shooter and zero age, and only then calls OnSpawn, so the
// projectile's own start code finds both in place. Returns null when there is no template or the
// template has no projectile component.
BaseBulletScript* WeaponsPoolManager::Shoot(BulletType kind, Vector3 pos, Quaternion rot,
                                            const NetView* parentNetworkView, bool isOriginal) {
    GameObject* object = Take(TemplateOf(kind), pos, rot);
    if (object == nullptr) {
        Log::Warning(Tag, "no projectile template for bullet kind {}", static_cast<int>(kind));
        return nullptr;
    }
    auto* bullet = object->GetComponent<BaseBulletScript>();
    if (bullet == nullptr) {
        Log::Error(Tag, "projectile template \"{}\" has no projectile component", TemplateOf(kind).Name());
        // The object is already out of the pool here; without this it would stay in the world with
        // nothing to drive it.
        ObjectPool::Current().Recycle(*object);
        return nullptr;
    }
    bullet->SetShooter(parentNetworkView, isOriginal);
    // Every shot starts young, whatever age the copy had when it last went back to the pool.
    bullet->lifeCounter = 0.0f;
    bullet->OnSpawn();
    return bullet;
}

// Unlike Shoot, this sets no shooter and does not call OnSpawn; the caller gets the object as the
// pool placed it. Null means an unknown kind or no object to throw.
GameObject* WeaponsPoolManager::SpawnGrenade(Vector3 pos, Quaternion rot, uint8_t kind) {
    if (!IsHandGrenadeKind(kind)) {
        Log::Warning(Tag, "grenade kind {} does not exist; nothing is thrown", kind);
        return nullptr;
    }
    const TemplateRef& original = TemplateOf(static_cast<BulletType>(kind));
    GameObject* object = Take(original, pos, rot);
    if (object == nullptr) {
        Log::Warning(Tag, "no grenade template for kind {}", kind);
    }
    return object;
}

// Null means nothing was shown: an arrow, a hidden spark, a missing template or a kind outside the
// enum. Callers have to expect it.
GameObject* WeaponsPoolManager::ShowBulletHitFX(Vector3 pos, Vector3 flowDir, BulletType kind) {
    switch (kind) {
    case BulletType::GunBullet:
    case BulletType::BlasterBullet:
        if (EffectsHidden()) {
            return nullptr;
        }
        return ShowFor(bulletParticles, pos, SurfaceRotation(flowDir), BulletParticlesTime);
    case BulletType::Missile_1:
        return ShowFor(missileExplosion, pos, Quaternion::Identity, ExplosionTime);
    case BulletType::Grenade:
    case BulletType::GrenadeGunBullet:
        return ShowFor(grenadeExplosion, pos, Quaternion::Identity, ExplosionTime);
    case BulletType::SmokeGrenade:
        return ShowFor(smokeGrenadeCloud, pos, Quaternion::Identity, SmokeCloudTime);
    case BulletType::MolotovGrenade:
        return ShowFor(molotovFire, pos, Quaternion::Identity, MolotovFireTime);
    case BulletType::Arrow:
        return nullptr;
    }
    return nullptr;
}

bool WeaponsPoolManager::EffectsHidden() {
    // The player's "hide effects" setting spares the sparks, blood and holes of every hit; what
    // changes play (explosions, smoke, fire) always shows.
    return Settings::GetInt("Settings_HideEffects", 0) == 1;
}

GameObject* WeaponsPoolManager::ShowBloodParticles(Vector3 pos, Vector3 flowDir) {
    if (EffectsHidden()) {
        return nullptr;
    }
    return ShowFor(bloodParticles, pos, SurfaceRotation(flowDir), BloodParticlesTime);
}

GameObject* WeaponsPoolManager::ShowBulletHole(const RaycastHit& hit, bool isOnPlayer) {
    if (EffectsHidden()) {
        return nullptr;
    }
    // Parented to what was hit, the hole moves along with it. A hit without a collider leaves the
    // hole without a parent.
    Transform* parent = hit.collider != nullptr ? hit.GetTransform() : nullptr;
    // The hole returns itself to the pool (RecycleAfteTime).
    return Take(isOnPlayer ? bulletHoleOnPlayer : bulletHole, hit.point, SurfaceRotation(hit.normal), parent);
}

GameObject* WeaponsPoolManager::ShowCarExplosion(Vector3 pos, Quaternion rot) {
    return ShowFor(carExplosion, pos, rot, ExplosionTime);
}

// No timer is started here, unlike for the explosion, and the fire hangs below the given parent.
GameObject* WeaponsPoolManager::ShowCarFire(Vector3 pos, Quaternion rot, Transform& parent) {
    return Take(carFire, pos, rot, &parent);
}

GameObject* WeaponsPoolManager::PlayPlayerKillFX() {
    if (PlayerKillFXs.empty()) {
        Log::Warning(Tag, "no character kill effects are set");
        return nullptr;
    }
    // The upper bound is the size itself, so Range has to exclude it: with 3 effects the valid
    // indices are 0 to 2.
    const TemplateRef& chosen = PlayerKillFXs[Random::Range(0, static_cast<int>(PlayerKillFXs.size()))];
    // The effect appears at the world origin, so placing it is left to the caller.
    return ShowFor(chosen, Vector3::Zero, Quaternion::Identity, KillFxTime);
}

// Call this after Take, since it notes the use count as it stands now. The routine runs on this
// manager, so switching the effect off does not stop its timer; the noted count is what makes a
// late timer harmless to a later use.
void WeaponsPoolManager::RecycleAfter(float time, GameObject& object) {
    StartRoutine(RecycleRoutine(time, Ref<GameObject>(object), Statics().takes[object.InstanceId()]));
}

GameObject* WeaponsPoolManager::Take(const TemplateRef& original, Vector3 pos, Quaternion rot,
                                     Transform* parent) {
    if (original.Empty()) {
        return nullptr;
    }
    GameObject* object = ObjectPool::Current().Spawn(original, pos, rot, parent);
    if (object != nullptr) {
        // A new id starts at 0, so the first use is number 1. An object spawned around this method
        // would keep its old count, and a timer from its previous use could then recycle it too
        // early.
        ++Statics().takes[object->InstanceId()];
    }
    return object;
}

// Without a template there is no object, so no timer starts and null goes back to the caller.
GameObject* WeaponsPoolManager::ShowFor(const TemplateRef& effect, Vector3 pos, Quaternion rot,
                                        float seconds) {
    GameObject* object = Take(effect, pos, rot);
    if (object != nullptr) {
        RecycleAfter(seconds, *object);
    }
    return object;
}

// The parameters are taken by value because the routine outlives the call that started it; the Ref
// lets it notice that the object was destroyed during the wait.
Routine WeaponsPoolManager::RecycleRoutine(float time, Ref<GameObject> object, uint32_t take) {
    co_await WaitSeconds{time};
    ObjectPool& pool = ObjectPool::Current();
    // The object must still exist, belong to a pool, be out of it and be in the same use. Say an
    // effect is taken as use 4, returned early and taken again as use 5: the first timer still
    // holds 4, finds 5 and leaves it alone. The existence test comes first because the others
    // dereference the object.
    if (object && pool.IsPooled(*object) && !pool.IsInPool(*object) &&
        Statics().takes[object->InstanceId()] == take) {
        pool.Recycle(*object);
    }
}

} // namespace ruckus
