/*
 * Finishes the game's catalogue once per run and answers lookups over its lists. Start launches
 * StartUp, which keeps the first DataModel across scenes, destroys later ones and, a frame later,
 * begins LoadingRoutine; that sorts the maps, numbers the sandbox objects, fills the two shop-id
 * indexes and raises PrefabsLoaded. GetWeaponById and GetVehicleId read those indexes, so they
 * find nothing earlier, while the other lookups scan the lists. The instance, flags and events sit
 * in DataModelStatics, outside the component. The experience functions are static and need no live
 * catalogue.
 */
#include "match/DataModel.h"

#include "economy/ShopItem.h"
#include "economy/StorageController.h"
#include "platform/content/ComponentType.h"
#include "platform/content/RecordType.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineWaits.h"
#include "platform/services/Application.h"
#include "platform/services/Settings.h"
#include "sandbox/InventoryObject.h"
#include "shared/EnumNames.h"
#include "weapons/GunInfoMB.h"

#include <algorithm>
#include <limits>
#include <set>

namespace ruckus {

namespace {

// Held apart from the component, so the flags and event subscriptions do not go away with a
// DataModel that is destroyed.
struct DataModelStatics {
    Ref<DataModel> instance;
    bool isAndroid = false;
    bool isIOS = false;
    bool isPrefabsLoaded = false;
    Event<> PrefabsLoaded;
    Event<int> LoagingProgress;
};

DataModelStatics& Statics() {
    return EngineLocal<DataModelStatics>();
}

const RecordType<Map> mapType{
    "Map",
    {Field("mapID", &Map::mapID), Field("name", &Map::name), Field("icon", &Map::icon),
     Field("order", &Map::order), Field("isZombie", &Map::isZombie),
     Field("PvPCompatible", &Map::PvPCompatible), Field("teamFightCompatible", &Map::teamFightCompatible),
     Field("captureFlagCompatible", &Map::captureFlagCompatible),
     Field("BattleRoyale_PvPCompatible", &Map::BattleRoyale_PvPCompatible),
     Field("BattleRoyale_TeamsCompatible", &Map::BattleRoyale_TeamsCompatible),
     Field("BattleGrdCompatible", &Map::BattleGrdCompatible),
     Field("RPGBattleCompatible", &Map::RPGBattleCompatible), Field("BHopCompatible", &Map::BHopCompatible),
     Field("ShotgunsOnlyCompatible", &Map::ShotgunsOnlyCompatible),
     Field("sandboxCompatible", &Map::sandboxCompatible),
     Field("zombieApocalypseCompatible", &Map::zombieApocalypseCompatible),
     Field("survivalCompatible", &Map::survivalCompatible), Field("compModes", &Map::compModes)}};

const RecordType<InventoryCategory> categoryType{
    "InventoryCategory",
    {Field("id", &InventoryCategory::id), Field("categoryType", &InventoryCategory::categoryType),
     Field("icon", &InventoryCategory::icon), Field("name", &InventoryCategory::name),
     Field("items", &InventoryCategory::items)}};

const RecordType<WheelItem> wheelType{"WheelItem",
                                      {Field("type", &WheelItem::type), Field("prefab", &WheelItem::prefab)}};

// WeaponsDic, VehiclesDic and playerExpLevels are not listed because the code fills them at run
// time.
const ComponentType<DataModel> type{
    "DataModel",
    {Field("InventoryCategories", &DataModel::InventoryCategories),
     Field("gameUrlAndroid", &DataModel::gameUrlAndroid), Field("gameUrlIOS", &DataModel::gameUrlIOS),
     Field("Players", &DataModel::Players), Field("Weapons", &DataModel::Weapons),
     Field("Vehicles", &DataModel::Vehicles), Field("Bodyguards", &DataModel::Bodyguards),
     Field("Wheels", &DataModel::Wheels), Field("Maps", &DataModel::Maps),
     Field("ZombieMaps", &DataModel::ZombieMaps), Field("gunInfos", &DataModel::gunInfos),
     Field("teamA_Color", &DataModel::teamA_Color), Field("teamB_Color", &DataModel::teamB_Color),
     Field("teamA_Icon", &DataModel::teamA_Icon), Field("teamB_Icon", &DataModel::teamB_Icon)}};

/// The flag a map carries for a mode, and the fallback flag searched when no map has it.
struct ModeFlags {
    // Pointers to members of Map, so one search routine can test whichever flag a mode needs;
    // fallback is null when the mode has none.
    bool Map::*flag;
    bool Map::*fallback;
};

// The switch has no default label, so a compiler can warn when a new mode is not handled. Modes
// that break out share the plain PvPCompatible flag.
ModeFlags FlagsFor(GameMode mode) {
    switch (mode) {
    case GameMode::TeamFight:
        return {&Map::teamFightCompatible, nullptr};
    case GameMode::Sandbox:
        return {&Map::sandboxCompatible, &Map::PvPCompatible};
    case GameMode::BattleRoyalePvP:
        return {&Map::BattleRoyale_PvPCompatible, nullptr};
    case GameMode::BattleRoyaleTeams:
        return {&Map::BattleRoyale_TeamsCompatible, nullptr};
    case GameMode::BattleGrd:
        return {&Map::BattleGrdCompatible, nullptr};
    case GameMode::RPGBattle:
        return {&Map::RPGBattleCompatible, nullptr};
    case GameMode::BHop:
        return {&Map::BHopCompatible, nullptr};
    case GameMode::ZombieApocalypse:
        return {&Map::zombieApocalypseCompatible, &Map::PvPCompatible};
    case GameMode::ShotgunsOnly:
        return {&Map::ShotgunsOnlyCompatible, &Map::PvPCompatible};
    case GameMode::Survival:
        return {&Map::survivalCompatible, &Map::PvPCompatible};
    case GameMode::PvPsandbox:
    case GameMode::ZombieSurvival:
    case GameMode::CaptureFlag:
        break;
    }
    return {&Map::PvPCompatible, nullptr};
}

// Linear scan in list order: the first entry with a matching id wins, and entries without a
// ShopItem are passed over.
GameObject* FindByShopId(const std::vector<TemplateRef>& templates, std::string_view shopId) {
    for (const auto& entry : templates) {
        const auto* item = entry.GetComponent<ShopItem>();
        if (item != nullptr && item->id == shopId) {
            return entry.Get();
        }
    }
    return nullptr;
}

// The map's std::less<> comparator lets find take the string_view directly, without building a
// std::string for each lookup.
GameObject* FindInIndex(const std::map<std::string, TemplateRef, std::less<>>& index, std::string_view id) {
    const auto found = index.find(id);
    return found != index.end() ? found->second.Get() : nullptr;
}

} // namespace

DataModel* DataModel::instance() {
    return Statics().instance.Get();
}
bool DataModel::isAndroid() {
    return Statics().isAndroid;
}
bool DataModel::isIOS() {
    return Statics().isIOS;
}
bool DataModel::isPrefabsLoaded() {
    return Statics().isPrefabsLoaded;
}
Event<>& DataModel::PrefabsLoaded() {
    return Statics().PrefabsLoaded;
}
Event<int>& DataModel::LoagingProgress() {
    return Statics().LoagingProgress;
}

void DataModel::Awake() {
    Statics().isAndroid = true;
    Statics().isIOS = false;
    playerExpLevels = ExpThresholds();
    Application::SetScreenNeverSleep(true);
}

void DataModel::Start() {
    StartRoutine(StartUp());
}

// A surplus DataModel destroyed by StartUp also comes through here; the comparison keeps it from
// clearing the reference to the one that stays.
void DataModel::OnDestroy() {
    if (Statics().instance.Get() == this) {
        Statics().instance = {};
    }
}

Routine DataModel::StartUp() {
    // The instance is registered here and not in Awake, so instance() gives none until the first
    // catalogue's start-up has run. A second catalogue, for example from reloading its scene,
    // finds the first one registered and removes its own object.
    if (Statics().instance) {
        Destroy(GetGameObject());
        co_return;
    }
    Statics().instance = Ref<DataModel>(this);
    DontDestroyOnLoad(GetGameObject());
    co_await NextFrame{};
    UpdateInventoryItemsList();
}

void DataModel::UpdateInventoryItemsList() {
    if (!Statics().isPrefabsLoaded) {
        StartRoutine(LoadingRoutine());
    }
}

Routine DataModel::LoadingRoutine() {
    // Set before the work begins, so another UpdateInventoryItemsList call does not start a second
    // run. The flag therefore stays true even when the catalogue is rejected below; PrefabsLoaded
    // is the signal that the work succeeded.
    Statics().isPrefabsLoaded = true;
    Log::Info("catalogue", "finishing the catalogue: {} characters, {} weapons, {} vehicles, {} maps",
              Players.size(), Weapons.size(), Vehicles.size(), Maps.size());
    if (!MakeOtherTasksAfterLoading()) {
        Log::Error("catalogue", "start-up stopped: the catalogue content must be fixed");
        co_return;
    }
    Log::Info("catalogue", "templates loaded");
    PrefabsLoaded().Raise();
    co_await NextFrame{};
}

// Returns false on a duplicate weapon or vehicle shop id, which stops the start-up before
// PrefabsLoaded. The other problems found on the way are only logged.
bool DataModel::MakeOtherTasksAfterLoading() {
    DoFirstLaunchSetup();
    // Highest order first; the stable sort keeps maps with equal order as they were listed. The
    // mode lookups take the first match, so this order decides which map they pick. Sorting moves
    // the elements, so a Map pointer obtained earlier may then point at a different map.
    std::stable_sort(Maps.begin(), Maps.end(), [](const Map& a, const Map& b) { return a.order > b.order; });
    NumberSandboxObjects();
    WarnAboutComposedKeyClashes();
    // The && stops at the first failure: a duplicate among the weapons leaves the vehicles
    // unindexed.
    return IndexByShopId(Weapons, "Weapons", WeaponsDic) && IndexByShopId(Vehicles, "Vehicles", VehiclesDic);
}

void DataModel::DoFirstLaunchSetup() const {
    const StorageController* storage = StorageController::instance();
    // Without a storage controller nothing is selected and the first-launch mark is left as it is.
    if (storage == nullptr || !storage->IsFirstLaunch()) {
        return;
    }
    // The empty check must come first, since front() on an empty vector is undefined behaviour.
    const auto* firstCharacter = Players.empty() ? nullptr : Players.front().GetComponent<ShopItem>();
    if (firstCharacter == nullptr) {
        Log::Error("catalogue", "the first character has no shop item; nothing is selected on first launch");
    } else {
        storage->SetSelectedPlayer(firstCharacter->id);
        Log::Info("catalogue", "first launch: selected character '{}'", firstCharacter->id);
    }
    // Cleared even when no character could be selected, so the selection is not tried again on the
    // next launch.
    storage->SetIsFirstLaunch(false);
}

// Writes each sandbox object's identity into the template itself: its position in the category as
// id, plus the category's id and type and the prefab name. The id is the list position, so
// reordering or inserting items changes the ids of those after it.
void DataModel::NumberSandboxObjects() const {
    for (const auto& entry : InventoryCategories) {
        for (size_t index = 0; index < entry.items.size(); ++index) {
            GameObject* item = entry.items[index].Get();
            auto* object = item != nullptr ? item->GetComponent<InventoryObject>() : nullptr;
            if (object == nullptr) {
                Log::Error("catalogue", "category '{}' item {} ('{}') is not a sandbox object", entry.name,
                           index, entry.items[index].Name());
                // The skipped entry still uses up its position: if item 1 is bad, its neighbours
                // keep ids 0 and 2.
                continue;
            }
            // The id is one byte and wraps at 256: item 255 gets 255, item 256 gets 0 and item 257
            // gets 1, which is why larger categories are reported below.
            object->id = static_cast<uint8_t>(index);
            object->categoryId = entry.id;
            object->category = entry.categoryType;
            object->SetPrefabName(item->Name());
        }
        if (entry.items.size() > 256) {
            Log::Error("catalogue", "category '{}' has {} items; ids past 255 repeat", entry.name,
                       entry.items.size());
        }
    }
}

// Fills index from templates and returns false at the first repeated shop id, leaving the entries
// added so far in place. An entry without a shop item is logged and left out, but does not fail
// the list.
bool DataModel::IndexByShopId(const std::vector<TemplateRef>& templates, std::string_view listName,
                              std::map<std::string, TemplateRef, std::less<>>& index) {
    for (const auto& entry : templates) {
        const auto* item = entry.GetComponent<ShopItem>();
        if (item == nullptr) {
            Log::Error("catalogue", "{} entry '{}' has no shop item", listName, entry.Name());
            continue;
        }
        // emplace does not overwrite an existing key; its second result is false when the id was
        // already there, so the earlier entry stays.
        if (!index.emplace(item->id, entry).second) {
            Log::Error("catalogue", "duplicate shop id '{}' in {}", item->id, listName);
            return false;
        }
    }
    return true;
}

// Only logs. With the ids "AK" and "AK_" both checks fire: the first for "AK_" because of its
// ending, the second for "AK" because its ownership key equals the other id.
void DataModel::WarnAboutComposedKeyClashes() const {
    // Ownership keys are the shop id plus "_", so "AK" + "_" would read the ownership of "AK_".
    std::set<std::string, std::less<>> ids;
    // The four lists are pooled because a clash can occur between lists as well, such as a weapon
    // and a vehicle.
    for (const auto* list : {&Players, &Weapons, &Vehicles, &Bodyguards}) {
        for (const auto& entry : *list) {
            if (const auto* item = entry.GetComponent<ShopItem>()) {
                ids.insert(item->id);
            }
        }
    }
    for (const auto& id : ids) {
        if (!id.empty() && id.back() == '_') {
            Log::Warning("catalogue", "shop id '{}' ends in '_' and may clash with an ownership key", id);
        }
        if (ids.contains(ShopItem::OwnershipKey(id))) {
            Log::Warning("catalogue", "shop ids '{}' and '{}_' share an ownership key", id, id);
        }
    }
}

// An empty id means the default, first character; an unknown id gives none and does not fall back
// to the default.
GameObject* DataModel::GetPlayerId(std::string_view id) const {
    if (id.empty()) {
        return Players.empty() ? nullptr : Players.front().Get();
    }
    return FindByShopId(Players, id);
}

// Matches the gunId inside each GunInfoMB record, not a shop id. The returned pointer refers into
// the template's component, so the caller does not own it.
const GunInfo* DataModel::GetGunConfig(std::string_view id) const {
    for (const auto& entry : gunInfos) {
        const auto* holder = entry.GetComponent<GunInfoMB>();
        if (holder != nullptr && holder->gunInfo.gunId == id) {
            return &holder->gunInfo;
        }
    }
    Log::Error("catalogue", "no gun configuration for '{}'", id);
    return nullptr;
}

// Maps is searched before ZombieMaps, so an id present in both resolves to the one in Maps. The
// pointer refers into the list and must not be kept across changes to it.
const Map* DataModel::GetMap(MapID id) const {
    for (const auto* list : {&Maps, &ZombieMaps}) {
        const auto found =
            std::find_if(list->begin(), list->end(), [id](const Map& map) { return map.mapID == id; });
        if (found != list->end()) {
            return &*found;
        }
    }
    return nullptr;
}

// Makes no random choice: it returns the first suitable map in the sorted list, the same one on
// each call while the list is unchanged.
MapID DataModel::GetRandomMap(GameMode mode) const {
    return FirstMapWithFlag(mode);
}

// A map that names the mode in compModes takes precedence over one that only carries the mode's
// flag; the flags are consulted when no map lists the mode.
MapID DataModel::GetMapForMode(GameMode mode) const {
    for (const auto& map : Maps) {
        if (std::find(map.compModes.begin(), map.compModes.end(), mode) != map.compModes.end()) {
            return map.mapID;
        }
    }
    return FirstMapWithFlag(mode);
}

MapID DataModel::FirstMapWithFlag(GameMode mode) const {
    const ModeFlags flags = FlagsFor(mode);
    // The whole list is searched for the mode's own flag before the fallback is tried. For
    // Sandbox, a sandboxCompatible map at the very end still beats a PvPCompatible one at the
    // front.
    for (bool Map::*flag : {flags.flag, flags.fallback}) {
        if (flag == nullptr) {
            continue;
        }
        const auto found =
            std::find_if(Maps.begin(), Maps.end(), [flag](const Map& map) { return map.*flag; });
        if (found != Maps.end()) {
            return found->mapID;
        }
    }
    Log::Error("catalogue", "no map for mode {}", EnumName(mode));
    // The caller gets some map id even when nothing fits: the first map's, or Dust when the list
    // is empty.
    return Maps.empty() ? MapID::Dust : Maps.front().mapID;
}

const InventoryCategory* DataModel::GetInvCategory(InventoryCategoryType categoryType) const {
    const auto found = std::find_if(
        InventoryCategories.begin(), InventoryCategories.end(),
        [categoryType](const InventoryCategory& entry) { return entry.categoryType == categoryType; });
    return found != InventoryCategories.end() ? &*found : nullptr;
}

// Looks only inside the first category of the given type; an id that exists in another category is
// not found.
GameObject* DataModel::GetPetByShopId(std::string_view shopID, InventoryCategoryType category) const {
    const InventoryCategory* entry = GetInvCategory(category);
    return entry != nullptr ? FindByShopId(entry->items, shopID) : nullptr;
}

// Categories are searched in order, so if two of them hold the same shop id, the earlier category
// wins.
GameObject* DataModel::GetInvObjectByShopId(std::string_view shopID) const {
    for (const auto& entry : InventoryCategories) {
        if (GameObject* found = FindByShopId(entry.items, shopID)) {
            return found;
        }
    }
    return nullptr;
}

GameObject* DataModel::GetGuardByShopId(std::string_view shopID) const {
    return FindByShopId(Bodyguards, shopID);
}

// Scans the list itself instead of using FindByShopId because it needs the template entry's name,
// not its object. An unknown id gives an empty string.
std::string DataModel::BodyguardPrefabName(std::string_view guardId) const {
    for (const auto& entry : Bodyguards) {
        const auto* item = entry.GetComponent<ShopItem>();
        if (item != nullptr && item->id == guardId) {
            return entry.Name();
        }
    }
    return {};
}

GameObject* DataModel::GetWheelByType(WheelType) const {
    return Wheels.empty() ? nullptr : Wheels.front().prefab.Get();
}

GameObject* DataModel::GetWeaponById(std::string_view id) const {
    return FindInIndex(WeaponsDic, id);
}

GameObject* DataModel::GetVehicleId(std::string_view id) const {
    return FindInIndex(VehiclesDic, id);
}

// Ownership is asked anew on every call, so callers need not refresh anything after a purchase.
std::vector<GameObject*> DataModel::GetBoughtWeapons() const {
    std::vector<GameObject*> bought;
    for (const auto& entry : Weapons) {
        const auto* item = entry.GetComponent<ShopItem>();
        if (item != nullptr && item->IsBought()) {
            bought.push_back(entry.Get());
        }
    }
    return bought;
}

Color DataModel::TeamColor(TeamID team) const {
    switch (team) {
    case TeamID::TeamA:
        return teamA_Color;
    case TeamID::TeamB:
        return teamB_Color;
    case TeamID::None:
        break;
    }
    return Color::White;
}

std::string DataModel::TeamIcon(TeamID team) const {
    switch (team) {
    case TeamID::TeamA:
        return teamA_Icon;
    case TeamID::TeamB:
        return teamB_Icon;
    case TeamID::None:
        break;
    }
    return {};
}

int DataModel::PlayerExp() {
    return Settings::GetInt("PlayerExp");
}

// A threshold is the last experience value of its level, since lower_bound finds the first one not
// below exp: 10 gives level 1, 11 gives level 2, 40 still level 2 and 41 level 3. Past 5950 the
// search returns end(), and the subtraction keeps the level at 199.
int DataModel::PlayerLevelIndex() {
    const std::vector<int>& levels = ExpThresholds();
    const int exp = PlayerExp();
    const auto reached = std::lower_bound(levels.begin(), levels.end(), exp);
    return 1 + static_cast<int>(reached - levels.begin()) - (reached == levels.end() ? 1 : 0);
}

int DataModel::CurrentLevelMaxExp() {
    // Levels count from 1 and the table from 0. With 25 experience the level is 2, so entry 1,
    // which is 40, is returned.
    return ExpThresholds()[static_cast<size_t>(PlayerLevelIndex() - 1)];
}

void DataModel::AddExp(int val) {
    // Added as long long because an int sum could overflow, which is undefined behaviour. A total
    // of 2147483647 plus 5 is stored as 2147483647.
    const long long sum = static_cast<long long>(PlayerExp()) + val;
    Settings::SetInt("PlayerExp", static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                                         std::numeric_limits<int>::max())));
}

const std::vector<int>& DataModel::ExpThresholds() {
    static const std::vector<int> levels = [] {
        std::vector<int> built{10, 40};
        for (size_t i = 0; i <= 196; ++i) {
            // Repeats the previous step: 2 * 40 - 10 = 70, then 2 * 70 - 40 = 100. The 197 passes
            // added to the two starting values make 199 thresholds.
            built.push_back(2 * built[i + 1] - built[i]);
        }
        return built;
    }();
    return levels;
}

} // namespace ruckus
