#pragma once

#include "platform/content/TemplateRef.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace ruckus {

/// Puts pickups into the map: the master client picks a bonus and a free bonus point every
/// spawnPeriod seconds (never in the battle-royale modes) and every client places its own copy;
/// a broken loot box drops a random loot item for everyone.
class AmmoGenerator : public ComponentBase<AmmoGenerator> {
public:
    enum class BonusType : int32_t { Ammo = 0, LifeHeart = 1, Smoke = 2, Molotov = 3 };

    /// The generator of the current map scene, or none.
    static AmmoGenerator* instance();
    /// The bonus a uniform random number in 0..1 stands for: a fifth each of hearts, smoke and
    /// molotov grenades, the rest (0 included) ammunition.
    static BonusType TypeFor(float v);

    float spawnPeriod = 10.0f;
    /// The bonus points; every client collects them from the arena's bonus-points container.
    std::vector<Ref<Transform>> respawnPoints;
    TemplateRef ammoBonus;
    TemplateRef lifeHeartBonus;
    TemplateRef smokeGrenadeBonus;
    TemplateRef molotovGrenadeBonus;
    std::vector<TemplateRef> lootItems;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Master client: a random bonus at a random point, for every client.
    void CreateBonus();
    /// Remote call from the master client: the bonus of that type at bonus point posIndex,
    /// unless one still lies there.
    void CreateBonus(int32_t posIndex, int32_t type);
    /// A loot box broke at lootPos: a random loot item appears there for every client.
    void OnBoomLootBox(Vector3 lootPos);
    /// Remote call: loot item index grows in at pos.
    void OnBoomLootBoxR(uint8_t index, Vector3 pos);

    /// The master client spawns bonuses here now.
    bool IsSpawning() const;

private:
    /// Starts or stops the periodic spawn after a change of master client.
    void RestartSpawning();
    const TemplateRef* BonusTemplate(BonusType type) const;
    void CollectBonusPoints();

    Subscription masterSwitched;
    bool spawnsInThisMode = false;
};

} // namespace ruckus
