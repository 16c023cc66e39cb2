/*
 * Sets up the scene that projectile tests share: an engine on the real content, the weapon pools,
 * a log listener and helpers that build boxes and targets, fire bullets and count pooled objects.
 * The engine must exist before the pools, since MakePools loads a template, and one frame has to
 * run before a test may shoot.
 */
#include "ProjectileScene.h"

#include "platform/content/Resources.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/pool/ObjectPool.h"
#include "weapons/BaseBulletScript.h"
#include "weapons/WeaponsPoolManager.h"

#include <filesystem>
#include <numeric>

namespace ruckus {

namespace {

WeaponsPoolManager& MakePools() {
    GameObject* original = Resources::Load("Projectiles/WeaponsPools");
    EXPECT_NE(original, nullptr);
    return *Object::Instantiate(*original).GetComponent<WeaponsPoolManager>();
}

} // namespace

// The float start value keeps the sum in float; an int 0 would cut off the fractions at each step.
// No hits give 0.
float CountingReceiver::Total() const {
    return std::accumulate(hits.begin(), hits.end(), 0.0f,
                           [](float sum, const Hit& hit) { return sum + hit.val; });
}

ProjectileScene::ProjectileScene()
    : engine({.name = "projectiles", .contentDir = std::filesystem::path(RUCKUS_SOURCE_DIR) / "content"}),
      pools(MakePools()) {
    Log::SetPrintLevel(LogType::Error);
    logged = Log::MessageReceived().Add([this](std::string_view line, LogType type) {
        // Keeps warnings as well as errors, so tests can count refused calls.
        if (type != LogType::Info) {
            problems.emplace_back(line);
        }
    });
    // Starts the pools.
    Frames(1);
}

GameObject& ProjectileScene::Box(const std::string& name, Vector3 position, Vector3 size) {
    GameObject& object = GameObject::Create(name);
    object.GetTransform().SetPosition(position);
    object.AddComponent<BoxCollider>().SetSize(size);
    return object;
}

CountingReceiver& ProjectileScene::Target(const std::string& name, Vector3 position, Vector3 size,
                                          const std::string& tag) {
    GameObject& object = Box(name, position, size);
    if (!tag.empty()) {
        object.SetTag(tag);
    }
    return object.AddComponent<CountingReceiver>();
}

GameObject& ProjectileScene::Floor() {
    // The box is 1 unit thick and centred at y -0.5, which puts its top exactly at y 0.
    return Box("floor", {0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f});
}

BaseBulletScript& ProjectileScene::Fire(BulletType kind, Vector3 pos, bool isOriginal, float damage) {
    BaseBulletScript* bullet = pools.Shoot(kind, pos, Quaternion::Identity, nullptr, isOriginal);
    EXPECT_NE(bullet, nullptr);
    // Set before the next frame runs, so the bullet flies with the test's damage from the start.
    bullet->SetDamage(damage);
    return *bullet;
}

int ProjectileScene::Taken(const std::string& templateName) const {
    const GameObject* original = Resources::Load(templateName);
    if (original == nullptr) {
        ADD_FAILURE() << "no template " << templateName;
        return -1;
    }
    const ObjectPool& pool = ObjectPool::Current();
    // Objects in use are all those made minus those waiting: 5 made and 3 inactive give 2.
    return pool.CountAll(*original) - pool.CountInactive(*original);
}

} // namespace ruckus
