#pragma once

#include "match/InventoryCategory.h"
#include "match/Map.h"
#include "match/WheelItem.h"
#include "platform/content/TemplateRef.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/math/Color.h"
#include "shared/GameEnums.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ruckus {

struct GunInfo;

/// The game catalogue: every template list the game is built from, the team colours and the
/// experience table. Lives for the whole run; on its first start it finishes the catalogue
/// (first-launch selection, map order, sandbox object ids, shop-id indexes) and raises
/// PrefabsLoaded.
class DataModel : public ComponentBase<DataModel> {
public:
    /// The live catalogue, or none.
    static DataModel* instance();

    std::vector<InventoryCategory> InventoryCategories;
    std::string gameUrlAndroid;
    std::string gameUrlIOS;
    /// Character templates; the first is the default character.
    std::vector<TemplateRef> Players;
    std::vector<TemplateRef> Weapons;
    std::vector<TemplateRef> Vehicles;
    std::vector<TemplateRef> Bodyguards;
    std::vector<WheelItem> Wheels;
    std::vector<Map> Maps;
    std::vector<Map> ZombieMaps;
    /// Templates that each carry one weapon's catalogue record.
    std::vector<TemplateRef> gunInfos;
    std::map<std::string, TemplateRef, std::less<>> WeaponsDic;
    std::map<std::string, TemplateRef, std::less<>> VehiclesDic;
    Color teamA_Color = Color::White;
    Color teamB_Color = Color::White;
    std::string teamA_Icon;
    std::string teamB_Icon;
    std::vector<int> playerExpLevels;

    static bool isAndroid();
    static bool isIOS();
    /// True once the catalogue has finished its start-up; never goes back.
    static bool isPrefabsLoaded();
    /// Raised once per run, after the start-up.
    static Event<>& PrefabsLoaded();
    /// Loading progress in percent, for the loading screen.
    static Event<int>& LoagingProgress();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Lookups; a lookup that finds nothing returns none.
    GameObject* GetPlayerId(std::string_view id) const;
    const GunInfo* GetGunConfig(std::string_view id) const;
    const Map* GetMap(MapID id) const;
    MapID GetRandomMap(GameMode mode) const;
    MapID GetMapForMode(GameMode mode) const;
    const InventoryCategory* GetInvCategory(InventoryCategoryType type) const;
    GameObject* GetPetByShopId(std::string_view shopID, InventoryCategoryType category) const;
    GameObject* GetInvObjectByShopId(std::string_view shopID) const;
    GameObject* GetGuardByShopId(std::string_view shopID) const;
    std::string BodyguardPrefabName(std::string_view guardId) const;
    /// The first wheel, whatever the type asked for.
    GameObject* GetWheelByType(WheelType type) const;
    GameObject* GetWeaponById(std::string_view id) const;
    GameObject* GetVehicleId(std::string_view id) const;
    /// The weapon templates whose shop items are owned, in catalogue order.
    std::vector<GameObject*> GetBoughtWeapons() const;
    Color TeamColor(TeamID team) const;
    /// Empty for no team.
    std::string TeamIcon(TeamID team) const;

    // Progression.
    static int PlayerExp();
    /// The player level, 1 to 199, from the stored experience.
    static int PlayerLevelIndex();
    /// The experience threshold of the current level.
    static int CurrentLevelMaxExp();
    /// Adds to the stored experience (saturating); raises nothing.
    static void AddExp(int val);
    /// The thresholds 10, 40, 70, ... 5950: one per level.
    static const std::vector<int>& ExpThresholds();

    void UpdateInventoryItemsList();

private:
    Routine StartUp();
    Routine LoadingRoutine();
    bool MakeOtherTasksAfterLoading();
    void DoFirstLaunchSetup() const;
    void NumberSandboxObjects() const;
    static bool IndexByShopId(const std::vector<TemplateRef>& templates, std::string_view listName,
                              std::map<std::string, TemplateRef, std::less<>>& index);
    void WarnAboutComposedKeyClashes() const;
    MapID FirstMapWithFlag(GameMode mode) const;
};

} // namespace ruckus
