/*
 * Places bonuses at the map's bonus points on a timer and drops loot where a loot box blows up.
 * Outside the battle royale modes the master client picks a point and a type at random and sends
 * both as numbers; each client then builds the bonus from its own lists. Loot goes the same way,
 * but any member may send it. Since only indices travel, the lists must have the same order on
 * every client.
 */
#include "weapons/AmmoGenerator.h"

#include "match/MultiplayerController.h"
#include "modes/ArenaScript.h"
#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/Log.h"
#include "platform/math/Random.h"
#include "platform/net/NetView.h"
#include "platform/net/Network.h"
#include "platform/net/RpcRegistry.h"
#include "platform/physics/Physics.h"
#include "platform/pool/ObjectPool.h"
#include "platform/tween/Tween.h"

#include <cmath>

namespace ruckus {

namespace {

constexpr std::string_view Tag = "weapons";
// The timer's key: starting, cancelling and asking for the timer must all use the same text.
constexpr std::string_view SpawnKey = "CreateBonus";
/// The ground under a bonus point is looked for from this high above it.
constexpr float GroundRayHeight = 500.0f;
constexpr float LootLift = 0.5f;
constexpr float LootStartScale = 0.1f;
constexpr float LootGrowTime = 0.3f;

struct AmmoGeneratorStatics {
    Ref<AmmoGenerator> instance;
};

const ComponentType<AmmoGenerator> type{
    "AmmoGenerator",
    {Field("spawnPeriod", &AmmoGenerator::spawnPeriod), Field("respawnPoints", &AmmoGenerator::respawnPoints),
     Field("ammoBonus", &AmmoGenerator::ammoBonus), Field("lifeHeartBonus", &AmmoGenerator::lifeHeartBonus),
     Field("smokeGrenadeBonus", &AmmoGenerator::smokeGrenadeBonus),
     Field("molotovGrenadeBonus", &AmmoGenerator::molotovGrenadeBonus),
     Field("lootItems", &AmmoGenerator::lootItems)}};

// Only the master client runs the bonus timer, so only its bonus calls are accepted; a loot box
// can be blown up by any member.
const bool registered =
    RpcRegistry::Add("CreateBonus",
                     static_cast<void (AmmoGenerator::*)(int32_t, int32_t)>(&AmmoGenerator::CreateBonus),
                     RpcTarget::All, RpcSenders::MasterClient) &&
    RpcRegistry::Add("OnBoomLootBoxR", &AmmoGenerator::OnBoomLootBoxR, RpcTarget::All, RpcSenders::AnyMember);

bool IsBattleRoyale(GameMode mode) {
    return mode == GameMode::BattleRoyalePvP || mode == GameMode::BattleRoyaleTeams;
}

bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

AmmoGenerator* AmmoGenerator::instance() {
    return EngineLocal<AmmoGeneratorStatics>().instance.Get();
}

AmmoGenerator::BonusType AmmoGenerator::TypeFor(float v) {
    if (v > 0.0f && v <= 0.2f) {
        return BonusType::LifeHeart;
    }
    if (v > 0.2f && v <= 0.4f) {
        return BonusType::Smoke;
    }
    if (v > 0.4f && v <= 0.6f) {
        return BonusType::Molotov;
    }
    return BonusType::Ammo;
}

void AmmoGenerator::Awake() {
    EngineLocal<AmmoGeneratorStatics>().instance = Ref<AmmoGenerator>(this);
}

void AmmoGenerator::OnDestroy() {
    // Another generator may have registered itself since; its entry must survive the end of this
    // one.
    if (EngineLocal<AmmoGeneratorStatics>().instance.Get() == this) {
        EngineLocal<AmmoGeneratorStatics>().instance = {};
    }
}

void AmmoGenerator::Start() {
    // The mode is read once. In battle royale no timer or listener is set up, but loot boxes still
    // drop their items.
    spawnsInThisMode = !IsBattleRoyale(MultiplayerController::gameType());
    if (!spawnsInThisMode) {
        return;
    }
    CollectBonusPoints();
    if (respawnPoints.empty()) {
        Log::Warning(Tag, "the map has no bonus points; no bonuses will spawn");
    }
    // Every client listens, because any of them may become the master: the new one starts the
    // timer, the others only cancel theirs.
    masterSwitched =
        Network::Client().MasterClientSwitched.Add([this](const NetPlayer&) { RestartSpawning(); });
    RestartSpawning();
}

void AmmoGenerator::CollectBonusPoints() {
    // Without an arena or a container the points set in the content stay in use; otherwise the
    // container's children replace them.
    const ArenaScript* arena = ArenaScript::instance();
    if (arena == nullptr || !arena->BonusPointsContainer) {
        return;
    }
    respawnPoints.clear();
    const Transform& container = *arena->BonusPointsContainer;
    for (int i = 0; i < container.ChildCount(); ++i) {
        respawnPoints.emplace_back(container.GetChild(i));
    }
}

void AmmoGenerator::RestartSpawning() {
    // Cancelling first keeps a second call from leaving two timers, and stops a client that is no
    // longer the master. The new timer has no initial delay.
    CancelInvoke(SpawnKey);
    if (spawnsInThisMode && Network::Client().IsMasterClient()) {
        InvokeRepeating(
            std::string(SpawnKey), [this] { CreateBonus(); }, 0.0f, spawnPeriod);
    }
}

bool AmmoGenerator::IsSpawning() const {
    return IsInvoking(SpawnKey);
}

void AmmoGenerator::CreateBonus() {
    if (!Network::Client().IsMasterClient() || respawnPoints.empty()) {
        return;
    }
    const auto bonus = static_cast<int32_t>(TypeFor(Random::Value()));
    const int32_t posIndex = Random::Range(0, static_cast<int>(respawnPoints.size()));
    const auto* view = GetComponent<NetView>();
    if (view != nullptr && view->ViewId() > 0) {
        // The call to all reaches this client too, so it must not also place the bonus directly.
        // Without a usable view id the direct call is the only way.
        view->Rpc("CreateBonus", RpcTarget::All, posIndex, bonus);
    } else {
        CreateBonus(posIndex, bonus);
    }
}

const TemplateRef* AmmoGenerator::BonusTemplate(BonusType bonus) const {
    switch (bonus) {
    case BonusType::Ammo:
        return &ammoBonus;
    case BonusType::LifeHeart:
        return &lifeHeartBonus;
    case BonusType::Smoke:
        return &smokeGrenadeBonus;
    case BonusType::Molotov:
        return &molotovGrenadeBonus;
    }
    // Reached for a number outside the enum: a received type is cast unchecked, and null tells
    // CreateBonus to drop it.
    return nullptr;
}

void AmmoGenerator::CreateBonus(int32_t posIndex, int32_t bonus) {
    if (posIndex < 0 || posIndex >= static_cast<int>(respawnPoints.size()) || !respawnPoints[posIndex]) {
        Log::Warning(Tag, "no bonus point {}; bonus dropped", posIndex);
        return;
    }
    const TemplateRef* original = BonusTemplate(static_cast<BonusType>(bonus));
    if (original == nullptr) {
        Log::Warning(Tag, "no bonus type {}; bonus dropped", bonus);
        return;
    }
    Transform& point = *respawnPoints[posIndex];
    // A bonus is made a child of its point, so a child means the last one is still there. The turn
    // is then skipped, and no other point is tried.
    if (point.ChildCount() > 0) {
        return;
    }
    const GameObject* loaded = original->Get();
    if (loaded == nullptr) {
        Log::Warning(Tag, "bonus template \"{}\" does not load", original->Name());
        return;
    }
    Vector3 position = point.Position();
    RaycastHit hit;
    // The ray stops at the highest collider above or below the point, which may be a roof;
    // triggers do not count. If it hits nothing, the point's own position is used.
    if (Physics::Raycast(position + Vector3::Up * GroundRayHeight, Vector3::Down, hit, Mathf::Infinity,
                         LayerMask::All(), QueryTriggers::Ignore)) {
        position = hit.point;
    }
    Object::Instantiate(*loaded, position, Quaternion::Identity, &point);
}

void AmmoGenerator::OnBoomLootBox(Vector3 lootPos) {
    if (lootItems.empty()) {
        Log::Warning(Tag, "no loot items are set; the loot box drops nothing");
        return;
    }
    // The item is chosen once, by the caller, so all clients drop the same one. The index travels
    // as one byte, so it must stay below 256.
    const auto index = static_cast<uint8_t>(Random::Range(0, static_cast<int>(lootItems.size())));
    const Vector3 pos = lootPos + Vector3::Up * LootLift;
    const auto* view = GetComponent<NetView>();
    if (view != nullptr && view->ViewId() > 0) {
        view->Rpc("OnBoomLootBoxR", RpcTarget::All, index, pos);
    } else {
        OnBoomLootBoxR(index, pos);
    }
}

void AmmoGenerator::OnBoomLootBoxR(uint8_t index, Vector3 pos) {
    // Both values may come from another client: the index is checked against this client's own
    // list, and a position with an infinite or undefined part never reaches the spawn.
    if (index >= lootItems.size() || !IsFinite(pos)) {
        Log::Warning(Tag, "loot item {} at a bad place or beyond the {} items; dropped", index,
                     lootItems.size());
        return;
    }
    const GameObject* loaded = lootItems[index].Get();
    if (loaded == nullptr) {
        Log::Warning(Tag, "loot template \"{}\" does not load", lootItems[index].Name());
        return;
    }
    GameObject& loot = ObjectPool::Current().Spawn(*loaded, pos, Quaternion::Identity);
    // The pool may hand back a used object, so name and scale are set at each spawn. The loot
    // starts at a tenth of its size and grows to scale one.
    loot.SetName(loaded->Name());
    loot.GetTransform().SetLocalScale(Vector3::One * LootStartScale);
    Tween::Scale(loot.GetTransform(), Vector3::One, LootGrowTime);
}

} // namespace ruckus
