/*
 * Runs zombie waves with the master client in charge. Its Spawning routine creates a zombie each
 * period, while its Update compares the network clock with zstarttime and sends the next wave
 * index to all clients. WaveChangedR stores that index with its weights and raises the event for
 * listeners. The start time lives in the room's properties, so when the master changes, the new
 * one reads it and goes on with the same count. currentSpawnChances must be filled before spawning
 * starts, since the kind is drawn from it.
 */
#include "actors/ZombieManager.h"

#include "actors/InvZombie.h"
#include "character/CharacterMotor.h"
#include "match/GameController.h"
#include "match/MultiplayerController.h"
#include "match/ViewCall.h"
#include "modes/ArenaScript.h"
#include "platform/content/ComponentType.h"
#include "platform/content/RecordType.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/net/Network.h"
#include "platform/net/RpcRegistry.h"
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace ruckus {

namespace {

constexpr std::string_view Tag = "zombies";
constexpr std::string_view StartTimeKey = "zstarttime";
constexpr int DefaultWaveCount = 12;
constexpr float FirstSpawnDelay = 1.0f;
/// The spawn ray starts this far above the spawn point and reaches this far down.
constexpr float SpawnRayHeight = 5.0f;
constexpr float SpawnRayLength = 250.0f;
/// Floors a zombie can stand on: the world and placed objects.
constexpr LayerMask Floors = LayerMask::Only(0).With(12);

struct ZombieManagerStatics {
    Event<int> WaveChanged;
};

const RecordType<ZombieManager::Wave> waveType{"ZombieWave",
                                               {Field("duration", &ZombieManager::Wave::duration),
                                                Field("spawnChances", &ZombieManager::Wave::spawnChances),
                                                Field("spawnPeriod", &ZombieManager::Wave::spawnPeriod)}};

const ComponentType<ZombieManager> type{
    "ZombieManager",
    {Field("zombiePrefabs", &ZombieManager::zombiePrefabs), Field("waves", &ZombieManager::waves)}};

/// The wave counter comes from the master client only.
const bool registered =
    RpcRegistry::Add("WaveChangedR", &ZombieManager::WaveChangedR, RpcTarget::All, RpcSenders::MasterClient);

bool IsMasterClient() {
    return Network::Client().IsMasterClient();
}

} // namespace

Event<int>& ZombieManager::WaveChanged() {
    return EngineLocal<ZombieManagerStatics>().WaveChanged;
}

std::vector<ZombieManager::Wave> ZombieManager::DefaultWaves() {
    return std::vector<Wave>(DefaultWaveCount);
}

const ZombieManager::Wave& ZombieManager::CurrentWave() const {
    // Static, so the returned reference outlives the call. Its default period of 6 s also gives
    // the spawn loop a proper wait when there are no waves.
    static const Wave none;
    if (waves.empty()) {
        return none;
    }
    return waves[static_cast<size_t>(std::clamp(currentWave, 0, static_cast<int>(waves.size()) - 1))];
}

void ZombieManager::OnValidate() {
    if (waves.empty()) {
        Log::Error(Tag, "'{}' has no waves: the wave counter stays at 0", Name());
    }
    for (size_t i = 0; i < waves.size(); ++i) {
        Wave& wave = waves[i];
        const float sum = std::accumulate(wave.spawnChances.begin(), wave.spawnChances.end(), 0.0f);
        // Written as a negated comparison because NaN fails every comparison and would slip
        // through a test for sum <= 0. The weights stay as they are; KindFor answers 0 for such a
        // sum.
        if (!(sum > 0.0f) || !std::isfinite(sum)) {
            Log::Error(Tag, "'{}': the spawn weights of wave {} sum to {}; its zombies are of the first kind",
                       Name(), i, sum);
        }
        // Repaired, not just logged, because the spawn loop waits this long between zombies and
        // needs a positive time. NaN is caught here too.
        if (!(wave.spawnPeriod > 0.0f)) {
            Log::Error(Tag, "'{}': wave {} spawns every {} s; using 6 s", Name(), i, wave.spawnPeriod);
            wave.spawnPeriod = 6.0f;
        }
    }
}

void ZombieManager::Awake() {
    // The handler captures this, so its subscription is held in a member of the same object.
    masterSwitched = MultiplayerController::MasterClientChanged().Add([this] { OnMasterClientSwitched(); });
}

void ZombieManager::Start() {
    if (IsMasterClient()) {
        // The opening wave is not announced through WaveChangedR, since CheckWave looks for an
        // index above currentWave, so its weights are copied here.
        currentSpawnChances = CurrentWave().spawnChances;
        StartSpawning();
        zstarttime = Network::Time();
        // Shared with the room so that a client that becomes master later counts the waves from
        // the same moment.
        Network::Client().SetRoomProperties({{std::string(StartTimeKey), zstarttime}});
        Log::Info(Tag, "totalTime  =  {}", zstarttime);
        return;
    }
    Log::Info(Tag, "zstarttime  =  {}", zstarttime);
    ReadStartTime();
}

// Leaves zstarttime unchanged when there is no room, no such property, or a value that is not a
// finite double. A number stored as another type is refused as well, since the variant must hold a
// double.
void ZombieManager::ReadStartTime() {
    const NetRoom* room = Network::Client().CurrentRoom();
    if (room == nullptr) {
        return;
    }
    const auto found = room->properties.find(StartTimeKey);
    if (found == room->properties.end()) {
        return;
    }
    if (const auto* value = std::get_if<double>(&found->second); value != nullptr && std::isfinite(*value)) {
        zstarttime = *value;
    } else {
        Log::Warning(Tag, "the room's \"zstarttime\" is no time; the waves count from {}", zstarttime);
    }
}

void ZombieManager::StartSpawning() {
    // Ends an earlier run first, so that two loops never spawn side by side.
    StopRoutine(spawning);
    spawning = StartRoutine(Spawning());
}

Routine ZombieManager::Spawning() {
    co_await WaitSeconds{FirstSpawnDelay};
    while (true) {
        CreateZombie();
        // The period is read anew each round, so a new wave's period applies once the wait already
        // running is over.
        co_await WaitSeconds{ZombieSpawnPeriod()};
    }
}

void ZombieManager::OnMasterClientSwitched() {
    // Stopped on every client: one that is no longer master must not spawn, and the new master
    // starts a fresh loop below, with the first delay again.
    StopRoutine(spawning);
    if (!IsMasterClient()) {
        return;
    }
    ReadStartTime();
    // Empty when no wave change has reached this client yet; otherwise the weights of the last
    // announced wave are kept.
    if (currentSpawnChances.empty()) {
        currentSpawnChances = CurrentWave().spawnChances;
    }
    StartSpawning();
}

void ZombieManager::Update() {
    if (IsMasterClient()) {
        CheckWave();
    }
}

// Adds up the durations to find where each wave begins, and moves on by at most one wave a call.
// With waves of 40 s, 85 s elapsed and currentWave 0, this call announces wave 1 (85 > 40) and the
// next one wave 2 (85 > 80). After the last wave the counter stays put.
void ZombieManager::CheckWave() {
    const double elapsed = Network::Time() - zstarttime;
    double before = 0.0;
    for (int i = 0; i < static_cast<int>(waves.size()); ++i) {
        if (elapsed > before && i > currentWave) {
            // Set before sending, so the next frame does not announce the same wave again should
            // the call arrive later.
            currentWave = i;
            ViewCall::Send(*this, &ZombieManager::WaveChangedR, "WaveChangedR", RpcTarget::All, i);
            return;
        }
        before += waves[static_cast<size_t>(i)].duration;
    }
}

void ZombieManager::WaveChangedR(int wave) {
    // The index comes over the network and is used on waves below, so one outside the list is
    // dropped with the old wave kept.
    if (wave < 0 || wave >= static_cast<int>(waves.size())) {
        Log::Warning(Tag, "wave {} is not one of the {} waves; dropped", wave, waves.size());
        return;
    }
    currentWave = wave;
    currentSpawnChances = waves[static_cast<size_t>(wave)].spawnChances;
    // Raised after both fields are set, so that listeners already see the new wave.
    WaveChanged().Raise(wave);
    Log::Info(Tag, "wave = {}", wave);
}

bool ZombieManager::HasSomethingToSpawn() {
    const ArenaScript* arena = ArenaScript::instance();
    // CreateZombie relies on a true result: it then uses the arena and its points without testing
    // them, and takes the last template's index from a list that must not be empty.
    const bool points = arena != nullptr && arena->ZombieSpawnPoints && !arena->ZombieSpawnPoints->empty();
    if (points && !zombiePrefabs.empty()) {
        return true;
    }
    if (!missingLogged) {
        missingLogged = true;
        Log::Error(Tag, "'{}' spawns no zombies: the map has {}", Name(),
                   points ? "no zombie templates" : "no zombie spawn points");
    }
    return false;
}

int ZombieManager::KindFor(const std::vector<float>& chances, float r) {
    // Weights 3, 3, 3, 1 sum to 10 and give running totals 0.3, 0.6 and 0.9, so r = 0.65 passes
    // two of them and draws kind 2, and r = 0.95 draws kind 3. Leaving the last total out means
    // rounding can't lead to a kind past the end.
    const float sum = std::accumulate(chances.begin(), chances.end(), 0.0f);
    if (chances.empty() || !(sum > 0.0f) || !std::isfinite(sum)) {
        return 0;
    }
    int kind = 0;
    float total = 0.0f;
    for (size_t i = 0; i + 1 < chances.size(); ++i) {
        total += chances[i] / sum;
        if (r > total) {
            ++kind;
        }
    }
    return kind;
}

namespace {

/// How far the point is from the nearest living character; infinite when nobody lives.
float DistanceToNearestPlayer(const Transform& point) {
    // Infinity passes any minimum distance, so with nobody alive all points are open to the draw.
    float nearest = std::numeric_limits<float>::infinity();
    if (const GameController* controller = GameController::instance()) {
        for (const Ref<CharacterMotor>& character : controller->Players) {
            if (character && character->IsAlive()) {
                nearest =
                    std::min(nearest, (character->GetTransform().Position() - point.Position()).Magnitude());
            }
        }
    }
    return nearest;
}

} // namespace

const Transform* ZombieManager::SpawnPointAwayFromPlayers(const std::vector<Ref<Transform>>& points) {
    std::vector<const Transform*> away;
    const Transform* farthest = nullptr;
    // Below any real distance, so the first existing point is taken even with a player standing on
    // it. The result is null only when no point exists.
    float farthestDistance = -1.0f;
    for (const Ref<Transform>& point : points) {
        if (!point) {
            continue;
        }
        const float distance = DistanceToNearestPlayer(*point);
        if (distance >= MinSpawnDistance) {
            away.push_back(point.Get());
        }
        if (distance > farthestDistance) {
            farthestDistance = distance;
            farthest = point.Get();
        }
    }
    // With points 4, 9 and 11 units from their nearest players, none reaches 12 and the one at 11
    // is used.
    if (away.empty()) {
        return farthest;
    }
    return away[static_cast<size_t>(Random::Range(0, static_cast<int>(away.size())))];
}

void ZombieManager::CreateZombie() {
    if (!HasSomethingToSpawn()) {
        return;
    }
    // Counted before the spawn: with 20 zombies one more still comes, with 21 none does.
    if (Object::FindObjectsOfType<InvZombie>().size() > static_cast<size_t>(MaxZombies)) {
        return;
    }
    const Transform* point = SpawnPointAwayFromPlayers(*ArenaScript::instance()->ZombieSpawnPoints);
    if (point == nullptr) {
        return;
    }
    Vector3 position = point->Position();
    RaycastHit hit;
    // Starting 5 above lets a point set slightly below the floor still find it; the ray ends 245
    // below the point. Without a hit the point's own position stays.
    if (Physics::Raycast(position + Vector3::Up * SpawnRayHeight, Vector3::Down, hit, SpawnRayLength, Floors,
                         QueryTriggers::Ignore)) {
        position = hit.point;
    }
    const float r = Random::Value();
    const int kind = KindFor(currentSpawnChances, r);
    Log::Info(Tag, "RandomVal = {}zombieIndex {}", r, kind);
    // A wave may have more weights than there are templates; the surplus kinds then use the last
    // one. With two templates, kinds 2 and 3 both take index 1.
    const TemplateRef& zombie =
        zombiePrefabs[static_cast<size_t>(std::min(kind, static_cast<int>(zombiePrefabs.size()) - 1))];
    // A zombie is the room's: the master acts for it, and a new master takes it over.
    Network::InstantiateRoomObject(zombie.Name(), position, Quaternion::Identity, 0);
}

} // namespace ruckus
