#include "platform/content/Resources.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/Random.h"
#include "platform/pool/ObjectPool.h"
#include "platform/services/DataPaths.h"
#include "weapons/BaseBulletScript.h"
#include "weapons/WeaponsPoolManager.h"

#include <benchmark/benchmark.h>

namespace ruckus {
namespace {

constexpr int kLiveProjectiles = 500;
constexpr float kFrame = 1.0f / 60.0f;

/// Keeps the map full of flying bullets: each frame it fires as many as ended, from random
/// points above the ground in random directions, each casting its hit ray as a gun's shot does.
class Gunfire : public ComponentBase<Gunfire> {
public:
    int firedLastFrame = 0;

    void Update() override {
        WeaponsPoolManager* pools = WeaponsPoolManager::instance();
        const GameObject* bullet = pools != nullptr ? pools->gunBullet.Get() : nullptr;
        if (bullet == nullptr) {
            return;
        }
        const ObjectPool& pool = ObjectPool::Current();
        firedLastFrame = 0;
        for (int live = pool.CountAll(*bullet) - pool.CountInactive(*bullet); live < kLiveProjectiles;
             ++live) {
            const Vector3 muzzle{Random::Range(-30.0f, 30.0f), Random::Range(0.5f, 3.0f),
                                 Random::Range(-30.0f, 30.0f)};
            const Quaternion aim =
                Quaternion::Euler(Random::Range(-10.0f, 10.0f), Random::Range(0.0f, 360.0f), 0.0f);
            if (BaseBulletScript* shot = pools->Shoot(BulletType::GunBullet, muzzle, aim, nullptr, true)) {
                shot->SetDamage(5.0f);
                ++firedLastFrame;
            }
        }
    }

    int Live() const {
        const GameObject* bullet = WeaponsPoolManager::instance()->gunBullet.Get();
        const ObjectPool& pool = ObjectPool::Current();
        return pool.CountAll(*bullet) - pool.CountInactive(*bullet);
    }
};

/// The Polygon map with its projectile pools, after a second of gunfire.
class FiringRange {
public:
    FiringRange() {
        Log::SetPrintLevel(LogType::Error);
        SceneLoader::Install(engine);
        engine.LoadScene("Polygon");
        engine.Step(kFrame);
        if (WeaponsPoolManager::instance() == nullptr) {
            if (const GameObject* pools = Resources::Load("Projectiles/WeaponsPools")) {
                Object::Instantiate(*pools);
            }
        }
        gunfire = &GameObject::Create("Gunfire").AddComponent<Gunfire>();
        engine.RunFrames(60, kFrame);
    }

    Engine engine{{.name = "projectile bench", .contentDir = DataPaths::ContentDir()}};
    Gunfire* gunfire = nullptr;
};

/// One frame of game logic and physics with 500 gun bullets in flight in a map, together with
/// the hit rays of the bullets fired that frame, their hits and impact effects.
void BM_FrameWith500LiveProjectilesInAMap(benchmark::State& state) {
    FiringRange range;
    if (WeaponsPoolManager::instance() == nullptr || range.gunfire->Live() < kLiveProjectiles * 9 / 10) {
        state.SkipWithError("the Polygon map or the projectile templates are missing from the content");
        return;
    }
    int64_t fired = 0;
    for (auto _ : state) {
        range.engine.Step(kFrame);
        fired += range.gunfire->firedLastFrame;
    }
    state.counters["live"] = static_cast<double>(range.gunfire->Live());
    state.counters["rays/frame"] =
        benchmark::Counter(static_cast<double>(fired), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameWith500LiveProjectilesInAMap)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace ruckus
