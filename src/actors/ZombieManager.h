#pragma once

#include "platform/content/TemplateRef.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/RoutineHandle.h"

#include <vector>

namespace ruckus {

/// The zombie waves of a map made for zombie play. On the master client it spawns zombies at the
/// arena's zombie spawn points at the current wave's period, the kind drawn by the wave's weights,
/// and it moves the wave counter on against the network clock from the room's "zstarttime";
/// every client follows the counter through WaveChangedR. A new master client carries on from
/// the shared start.
class ZombieManager : public ComponentBase<ZombieManager> {
public:
    struct Wave {
        float duration = 40.0f;
        /// One weight per zombie kind, in the order of zombiePrefabs.
        std::vector<float> spawnChances{3.0f, 3.0f, 3.0f, 1.0f};
        /// Seconds between two spawns.
        float spawnPeriod = 6.0f;
    };

    /// Spawning skips while more zombies than this exist.
    static constexpr int MaxZombies = 20;
    /// A zombie never comes out right beside a player, who would be bitten before he saw it.
    static constexpr float MinSpawnDistance = 12.0f;

    /// Raised on every client with the new wave index.
    static Event<int>& WaveChanged();
    /// Twelve waves of 40 s, weights 3, 3, 3, 1, a spawn every 6 s.
    static std::vector<Wave> DefaultWaves();

    /// The kinds of zombie, in the order of the weights; spawned by their resource names.
    std::vector<TemplateRef> zombiePrefabs;
    std::vector<Wave> waves = DefaultWaves();
    int currentWave = 0;
    std::vector<float> currentSpawnChances;
    /// Network-clock seconds at the start of the waves, shared as the room property "zstarttime".
    double zstarttime = 0.0;
    /// Not used.
    float totalTime = 0.0f;

    /// The wave at min(currentWave, last).
    const Wave& CurrentWave() const;
    float ZombieSpawnPeriod() const { return CurrentWave().spawnPeriod; }

    /// Content checks: waves to follow and weights that can be drawn.
    void OnValidate();
    void Awake() override;
    void Start() override;
    void Update() override;

    /// Master client: moves the counter on by one wave when the clock has passed it.
    void CheckWave();
    /// Master client: one zombie at a random spawn point, unless too many exist.
    void CreateZombie();
    /// A random point at least MinSpawnDistance from every living character, or, when every point
    /// is nearer, the one farthest from its nearest character.
    static const Transform* SpawnPointAwayFromPlayers(const std::vector<Ref<Transform>>& points);
    void WaveChangedR(int wave);

    /// The kind for a uniform draw r in [0, 1]: the number of running totals of the normalised
    /// weights, the last left out, that r exceeds.
    static int KindFor(const std::vector<float>& chances, float r);

private:
    Routine Spawning();
    void StartSpawning();
    void OnMasterClientSwitched();
    /// Whether the map gives something to spawn where; logs once when it does not.
    bool HasSomethingToSpawn();
    void ReadStartTime();

    RoutineHandle spawning;
    Subscription masterSwitched;
    bool missingLogged = false;
};

} // namespace ruckus
