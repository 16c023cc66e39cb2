/*
 * Keeps the weapons a character carries, which one is in hand, and its grenade counts. Weapons are
 * collected once on waking, and their position in that list is their identity everywhere: in the
 * menu, on the wheel and in the network call. A switch passes the mode's rules in SelectWeapon, is
 * sent out, and takes effect in CreateWeaponRPC, which alone changes the gun in hand. Death,
 * respawn and the end of a pause come in as character events and refill supplies. Screen events
 * are raised just for the local human player.
 */
#include "weapons/PlayerWeaponManager.h"

#include "character/CharacterMotor.h"
#include "economy/ShopItem.h"
#include "economy/StorageController.h"
#include "match/MultiplayerController.h"
#include "match/ViewCall.h"
#include "platform/anim/Animator.h"
#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/Log.h"
#include "platform/net/NetView.h"
#include "platform/net/RpcRegistry.h"
#include "weapons/BaseMeleeWeapon.h"
#include "weapons/BaseWeaponScript.h"

#include <algorithm>
#include <cctype>

namespace ruckus {

namespace {

struct PlayerWeaponManagerStatics {
    Event<const PlayerWeaponManager&> LocalGrenadesChanged;
    Event<const PlayerWeaponManager&> LocalMenuChanged;
};

const ComponentType<PlayerWeaponManager> type{
    "PlayerWeaponManager",
    {Field("gunsContainer", &PlayerWeaponManager::gunsContainer),
     Field("grenadesCount", &PlayerWeaponManager::grenadesCount),
     Field("smokeGrenadesCount", &PlayerWeaponManager::smokeGrenadesCount),
     Field("molotovGrenadesCount", &PlayerWeaponManager::molotovGrenadesCount),
     Field("MAX_GRENADES", &PlayerWeaponManager::MAX_GRENADES),
     Field("MAX_SMOKE_GRENADES", &PlayerWeaponManager::MAX_SMOKE_GRENADES),
     Field("MAX_MOLOTOV_GRENADES", &PlayerWeaponManager::MAX_MOLOTOV_GRENADES),
     Field("defaultBattleRoyaleGunId", &PlayerWeaponManager::defaultBattleRoyaleGunId),
     Field("battleGrdGunId", &PlayerWeaponManager::battleGrdGunId),
     Field("rpgBattleGunId", &PlayerWeaponManager::rpgBattleGunId),
     Field("bhopMeleeGunId", &PlayerWeaponManager::bhopMeleeGunId),
     Field("survivalKnifeGunId", &PlayerWeaponManager::survivalKnifeGunId),
     Field("zombieApocalypseGunId", &PlayerWeaponManager::zombieApocalypseGunId)},
    {Method("OnRespawn", &PlayerWeaponManager::OnRespawn),
     Method("EquipSelectedGun", &PlayerWeaponManager::EquipSelectedGun)}};

// The name must match the one SendCreateWeapon passes.
const bool registered = RpcRegistry::Add("CreateWeaponRPC", &PlayerWeaponManager::CreateWeaponRPC,
                                         RpcTarget::All, RpcSenders::Owner);

/// The wire carries a weapon index in one byte.
constexpr size_t kMaxWeapons = 256;

GameMode Mode() {
    return MultiplayerController::gameType();
}

/// The modes whose weapon is fixed for the whole match.
bool ModeFixesWeapon(GameMode mode) {
    // ShotgunsOnly is not among them: there a player may still change between shotguns, and
    // SelectWeapon refuses the rest.
    return mode == GameMode::BattleGrd || mode == GameMode::RPGBattle || mode == GameMode::ZombieApocalypse ||
           mode == GameMode::Survival;
}

} // namespace

Event<const PlayerWeaponManager&>& PlayerWeaponManager::LocalGrenadesChanged() {
    return EngineLocal<PlayerWeaponManagerStatics>().LocalGrenadesChanged;
}

Event<const PlayerWeaponManager&>& PlayerWeaponManager::LocalMenuChanged() {
    return EngineLocal<PlayerWeaponManagerStatics>().LocalMenuChanged;
}

// Ignores case, so "spas" equals "Spas". The sizes are compared first because std::equal would
// otherwise read past a shorter b, and the casts are needed because std::tolower is undefined for
// negative char values.
bool PlayerWeaponManager::SameGunId(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

const std::vector<std::string>& PlayerWeaponManager::ShotgunGunIds() {
    static const std::vector<std::string> ids{"3S", "Spas", "CopSG"};
    return ids;
}

bool PlayerWeaponManager::IsShotgunGunId(std::string_view gunId) {
    if (gunId.empty()) {
        return false;
    }
    return std::any_of(ShotgunGunIds().begin(), ShotgunGunIds().end(),
                       [gunId](const std::string& id) { return SameGunId(id, gunId); });
}

bool PlayerWeaponManager::IsShotgunWeapon(const BaseWeaponScript* weapon) {
    // A weapon without a shop item is not a shotgun here, even if its id is listed.
    return weapon != nullptr && weapon->myShopItem() != nullptr && IsShotgunGunId(weapon->gunId());
}

void PlayerWeaponManager::Awake() {
    // Must come first: the flags are worked out from the list this fills.
    CollectWeapons();
    ApplyZombieApocalypseFlags();
    FollowCharacter();
}

void PlayerWeaponManager::OnDestroy() {
    died.Reset();
    respawned.Reset();
}

// Death refills the magazine; a respawn refills it and also restores the gun's visibility and the
// grenades; leaving a pause does only the latter part, so the magazine stays as it was. Without a
// CharacterMotor on the same object nothing is followed.
void PlayerWeaponManager::FollowCharacter() {
    CharacterMotor* character = GetComponent<CharacterMotor>();
    if (character == nullptr) {
        return;
    }
    died = character->PlayerCrashed.Add([this](CharacterMotor&) { RefillMagazine(); });
    respawned = character->PlayerRespawned.Add([this](CharacterMotor&) {
        RefillMagazine();
        OnRespawn();
    });
    pauseLeft = character->PauseLeft.Add([this](CharacterMotor&) { OnRespawn(); });
}

void PlayerWeaponManager::RefillMagazine() const {
    if (IsMine() && CurrentWeapon) {
        CurrentWeapon->ResetAmmoCount();
    }
}

// The order found here gives each weapon its index, and CreateWeaponRPC sends that index, so the
// children of gunsContainer must come in the same order on every client. Inactive weapons are
// included, since those not in hand are hidden.
void PlayerWeaponManager::CollectWeapons() {
    buffedredGuns.clear();
    if (gunsContainer) {
        for (BaseWeaponScript* weapon : gunsContainer->GetComponentsInChildren<BaseWeaponScript>(true)) {
            weapon->Prepare();
            buffedredGuns.emplace_back(weapon);
        }
    }
    // The surplus stays in the list but cannot be reached: WeaponAt and the menu both stop at 256.
    if (buffedredGuns.size() > kMaxWeapons) {
        Log::Error("weapons", "'{}' carries {} weapons; only the first {} can be switched to", Name(),
                   buffedredGuns.size(), kMaxWeapons);
    }
    BoughtWeapons = buffedredGuns;
}

// One exclusive weapon is enough to switch off all that are not exclusive; with none, every weapon
// stays active in that mode.
void PlayerWeaponManager::ApplyZombieApocalypseFlags() {
    const bool exclusiveExists = AnyExclusiveWeapon();
    for (const auto& weapon : BoughtWeapons) {
        weapon->isActiveZombieApocalypse = !exclusiveExists || weapon->zombieApocalypseExclusive;
    }
}

void PlayerWeaponManager::Start() {
    // Other clients' copies do not choose a gun: they are told the owner's.
    if (!IsMine()) {
        return;
    }
    SelectStartingWeapon();
    WeaponSwitched.Raise();
    StoreAmmo();
    // Only this count is set at the start; smoke and molotov counts keep their present values
    // until RefillGrenades.
    grenadesCount = Mode() == GameMode::BattleGrd ? kUnlimitedGrenades : MAX_GRENADES;
    ShowGrenades();
}

void PlayerWeaponManager::ShowGrenades() const {
    if (ShowsOnScreen()) {
        LocalGrenadesChanged().Raise(*this);
    }
}

// A computer fighter can belong to this client as well, so ownership alone would put its grenades
// and menu on the player's screen.
bool PlayerWeaponManager::ShowsOnScreen() const {
    const CharacterMotor* character = GetComponent<CharacterMotor>();
    return IsMine() && !(character != nullptr && character->isComputerFighter);
}

bool PlayerWeaponManager::IsMine() const {
    const NetView* view = ViewCall::ViewOf(*this);
    // A character without a view counts as this client's own.
    return view == nullptr || view->IsMine();
}

void PlayerWeaponManager::StoreAmmo() const {
    const StorageController* storage = StorageController::instance();
    if (storage == nullptr) {
        return;
    }
    for (const auto& weapon : BoughtWeapons) {
        if (weapon && !weapon->gunId().empty()) {
            storage->SetTempWeaponAmmo(weapon->gunId(), weapon->ammo());
        }
    }
}

void PlayerWeaponManager::SelectWeapon(std::string_view weaponID) {
    const int index = IndexOf(weaponID);
    if (index >= 0) {
        SelectWeapon(index);
    }
}

// Checks a switch and sends it; the new gun appears only when CreateWeaponRPC runs. In
// ZombieApocalypse the first call closes the lock for those that follow.
void PlayerWeaponManager::SelectWeapon(int index) {
    const GameMode mode = Mode();
    if (mode == GameMode::ZombieApocalypse) {
        if (zombieApocalypseWeaponSwitchForbidden) {
            return;
        }
        zombieApocalypseWeaponSwitchForbidden = true;
    }
    const BaseWeaponScript* weapon = WeaponAt(index);
    if (weapon == nullptr) {
        Log::Warning("weapons", "'{}' cannot switch to weapon {}: it has {} weapons", Name(), index,
                     BoughtWeapons.size());
        return;
    }
    if (mode == GameMode::ShotgunsOnly && !IsShotgunWeapon(weapon)) {
        return;
    }
    if (mode == GameMode::Survival && !IsSurvivalKnife(weapon)) {
        return;
    }
    // Hides the old gun here at once; CreateWeaponRPC hides it again for the clients that did not
    // come this way.
    if (gun) {
        gun->Show(false);
    }
    SendCreateWeapon(index);
}

void PlayerWeaponManager::SendCreateWeapon(int index) {
    // A clone picks up its owner's gun from the joining state; only this client needs to see it,
    // and the others would refuse the call from anyone but the owner.
    if (const NetView* view = ViewCall::ViewOf(*this); view != nullptr && !view->IsMine()) {
        CreateWeaponRPC(static_cast<uint8_t>(index));
        return;
    }
    // WeaponAt has already limited the index to 0 to 255, so the cast to one byte loses nothing.
    ViewCall::Send(*this, &PlayerWeaponManager::CreateWeaponRPC, "CreateWeaponRPC", RpcTarget::All,
                   static_cast<uint8_t>(index));
}

// Puts the gun in hand on each client that receives the call. The index is checked before anything
// changes, so an unknown one leaves the present gun alone. Choosing the gun already held is
// harmless to its visibility: it is hidden, then shown again.
void PlayerWeaponManager::CreateWeaponRPC(uint8_t weaponId) {
    BaseWeaponScript* weapon = WeaponAt(weaponId);
    if (weapon == nullptr) {
        Log::Warning("weapons", "'{}' dropped CreateWeaponRPC({}): it has {} weapons", Name(), weaponId,
                     BoughtWeapons.size());
        return;
    }
    // The index serves the owner's wheel and menu; on other copies only the gun itself changes.
    if (IsMine()) {
        CurrentWeaponIndex = weaponId;
    }
    if (gun) {
        gun->Show(false);
    }
    gun = Ref<BaseWeaponScript>(weapon);
    weapon->Show(true);
    CurrentWeapon = gun;
    weapon->parentNetworkView = Ref<NetView>(GetComponent<NetView>());
    // Raised last, so that listeners already find the new CurrentWeapon and its view.
    WeaponSwitched.Raise();
}

void PlayerWeaponManager::SelectWeaponById(int index) {
    if (ModeFixesWeapon(Mode())) {
        return;
    }
    CurrentWeaponIndex = index;
    SelectWeapon(index);
}

// Moves sign places through the menu's weapons, not through the whole list. With ring 0, 2, 5 and
// weapon 5 in hand, a step of 1 gives position 3, which wraps to 0 and selects weapon 0.
void PlayerWeaponManager::SelectNextWeapon(int sign) {
    if (ModeFixesWeapon(Mode()) || sign == 0) {
        return;
    }
    // Only what the menu offers is in the ring: the wheel never hands over a weapon for sale.
    const std::vector<int> ring = MenuWeaponIndices();
    if (ring.empty()) {
        return;
    }
    const int size = static_cast<int>(ring.size());
    // The remainder of a negative number is negative in C++, hence the added size: for size 3,
    // position -1 gives -1, then 2. The sum is made in long long so that an extreme sign cannot
    // overflow int.
    const auto wrap = [size](long long position) {
        return static_cast<int>(((position % size) + size) % size);
    };
    const auto current = std::find(ring.begin(), ring.end(), CurrentWeaponIndex);
    // When the current weapon is not in the ring, a step forward lands on its first entry and a
    // step of -1 on its last: 3 - 1 = 2 for three entries.
    int position = 0;
    if (current != ring.end()) {
        position = wrap(static_cast<long long>(current - ring.begin()) + sign);
    } else if (sign < 0) {
        position = wrap(static_cast<long long>(size) + sign);
    }
    // Set without waiting for CreateWeaponRPC, so that two quick steps move two places.
    CurrentWeaponIndex = ring[position];
    SelectWeapon(CurrentWeaponIndex);
}

// Translates a menu place into a weapon index: with 0, 2, 5 on the menu, position 1 selects weapon
// 2. A position outside the menu is ignored.
void PlayerWeaponManager::SelectMenuWeapon(int position) {
    const std::vector<int> menu = MenuWeaponIndices();
    if (position >= 0 && position < static_cast<int>(menu.size())) {
        SelectWeaponById(menu[position]);
    }
}

std::vector<int> PlayerWeaponManager::MenuWeaponIndices() const {
    std::vector<int> indices;
    // Weapons past the byte limit are not offered, since they could not be sent.
    const int count = static_cast<int>(std::min(BoughtWeapons.size(), kMaxWeapons));
    for (int index = 0; index < count; ++index) {
        if (IsWeaponShownInSelectionMenu(BoughtWeapons[index].Get())) {
            indices.push_back(index);
        }
    }
    return indices;
}

// Creates nothing: it unlocks a weapon the character already carries, and does not put it in hand.
void PlayerWeaponManager::AddWeapon(std::string_view gunId) {
    if (ModeFixesWeapon(Mode())) {
        return;
    }
    BaseWeaponScript* weapon = FindWeapon(gunId);
    if (weapon == nullptr) {
        Log::Warning("weapons", "'{}' picked up '{}', which is no weapon it carries", Name(), gunId);
        return;
    }
    if (weapon->zombieApocalypseExclusive) {
        return;
    }
    weapon->isActiveBattleRoyale = true;
    if (ShowsOnScreen()) {
        LocalMenuChanged().Raise(*this);
    }
}

// Returns the counter itself so that the caller can change it, or null for a kind that is not
// carried as a grenade.
int* PlayerWeaponManager::GrenadeCount(BulletType kind) {
    switch (kind) {
    case BulletType::Grenade:
        return &grenadesCount;
    case BulletType::SmokeGrenade:
        return &smokeGrenadesCount;
    case BulletType::MolotovGrenade:
        return &molotovGrenadesCount;
    default:
        return nullptr;
    }
}

// The result tells whether the pickup was taken. Fullness is tested before adding, so with room
// for 3 and 2 carried, finding 2 gives 4. The sum stops at kUnlimitedGrenades, and that test
// subtracts instead of adding so that a large count cannot overflow.
bool PlayerWeaponManager::FindedGrenade(int count, BulletType kind) {
    int* carried = GrenadeCount(kind);
    if (carried == nullptr || count < 0) {
        return false;
    }
    const int capacity = kind == BulletType::Grenade        ? MAX_GRENADES
                         : kind == BulletType::SmokeGrenade ? MAX_SMOKE_GRENADES
                                                            : MAX_MOLOTOV_GRENADES;
    if (*carried >= capacity) {
        return false;
    }
    *carried = count > kUnlimitedGrenades - *carried ? kUnlimitedGrenades : *carried + count;
    ShowGrenades();
    return true;
}

// Runs for every copy of the character, whoever owns it; ShowGrenades does the filtering for the
// screen. It also runs when a pause ends, so it must do no harm to a living character.
void PlayerWeaponManager::OnRespawn() {
    if (CurrentWeapon) {
        CurrentWeapon->GetGameObject().SetActive(true);
    }
    RefillGrenades();
}

// Sets the counts outright, so grenades left over are not added on top.
void PlayerWeaponManager::RefillGrenades() {
    grenadesCount = Mode() == GameMode::BattleGrd ? kUnlimitedGrenades : MAX_GRENADES;
    smokeGrenadesCount = MAX_SMOKE_GRENADES;
    molotovGrenadesCount = MAX_MOLOTOV_GRENADES;
    ShowGrenades();
}

// Also stops the shooting, which the overload with a flag does not: that one only changes
// visibility, and false brings the gun back.
void PlayerWeaponManager::HideCurrentGun() {
    if (CurrentWeapon) {
        CurrentWeapon->StopShooting();
        CurrentWeapon->Show(false);
    }
}

void PlayerWeaponManager::HideCurrentGun(bool hide) {
    if (CurrentWeapon) {
        CurrentWeapon->Show(!hide);
    }
}

// Keeps empty entries as null, so a position here equals the weapon's index; AllPlayerBoughtGuns
// drops entries, and its positions do not.
std::vector<BaseWeaponScript*> PlayerWeaponManager::AllPlayerGuns() const {
    std::vector<BaseWeaponScript*> weapons;
    for (const auto& weapon : BoughtWeapons) {
        weapons.push_back(weapon.Get());
    }
    return weapons;
}

std::vector<BaseWeaponScript*> PlayerWeaponManager::AllPlayerBoughtGuns() const {
    std::vector<BaseWeaponScript*> weapons;
    for (const auto& weapon : BoughtWeapons) {
        if (weapon && weapon->IsBought()) {
            weapons.push_back(weapon.Get());
        }
    }
    return weapons;
}

float PlayerWeaponManager::WeaponIndexForAnimator() const {
    return CurrentWeapon ? CurrentWeapon->animIndex : 0.0f;
}

// Falls back from the first pivot to the weapon and then to the character, so there is a transform
// to return even with no weapon in hand.
Transform& PlayerWeaponManager::FirstBulletPivot() const {
    if (!CurrentWeapon) {
        return GetTransform();
    }
    if (!CurrentWeapon->bulletPivots.empty() && CurrentWeapon->bulletPivots.front()) {
        return *CurrentWeapon->bulletPivots.front();
    }
    return CurrentWeapon->GetTransform();
}

void PlayerWeaponManager::ApplyMeleeAttack() {
    if (!IsMine()) {
        return;
    }
    // The cast yields null for a gun or for empty hands, and the attack then does nothing.
    if (auto* melee = dynamic_cast<BaseMeleeWeapon*>(CurrentWeapon.Get())) {
        melee->ApplyDamege();
    }
}

// Reading can also write: when nothing is stored for this character, the first weapon's id is
// saved as its choice. Without a ShopItem or storage that id is returned unsaved, and it is empty
// when no weapons are carried.
std::string PlayerWeaponManager::SelectedGunId() const {
    const ShopItem* character = GetComponent<ShopItem>();
    const StorageController* storage = StorageController::instance();
    const std::string firstId = BoughtWeapons.empty() ? std::string() : BoughtWeapons.front()->gunId();
    if (character == nullptr || storage == nullptr) {
        return firstId;
    }
    std::string stored = storage->GetPlayerSelectedGun(character->id);
    if (stored.empty() && !firstId.empty()) {
        storage->SetPlayerSelectedGun(character->id, firstId);
        stored = firstId;
    }
    return stored;
}

// The one gate for indices from the network, the menu and the wheel. Null means out of range or an
// entry whose weapon is gone.
BaseWeaponScript* PlayerWeaponManager::WeaponAt(int index) const {
    if (index < 0 || index >= static_cast<int>(std::min(BoughtWeapons.size(), kMaxWeapons))) {
        return nullptr;
    }
    return BoughtWeapons[index].Get();
}

// Compares ids exactly, case included, unlike SameGunId. The first match wins, and a weapon
// without a shop item is not found.
int PlayerWeaponManager::IndexOf(std::string_view gunId) const {
    for (int index = 0; index < static_cast<int>(BoughtWeapons.size()); ++index) {
        if (BoughtWeapons[index] && BoughtWeapons[index]->myShopItem() != nullptr &&
            BoughtWeapons[index]->gunId() == gunId) {
            return index;
        }
    }
    return -1;
}

BaseWeaponScript* PlayerWeaponManager::FindWeapon(std::string_view gunId) const {
    // An unknown id arrives as -1, which WeaponAt turns into null.
    return WeaponAt(IndexOf(gunId));
}

bool PlayerWeaponManager::AnyExclusiveWeapon() const {
    return std::any_of(BoughtWeapons.begin(), BoughtWeapons.end(), [](const Ref<BaseWeaponScript>& weapon) {
        return weapon && weapon->zombieApocalypseExclusive;
    });
}

void PlayerWeaponManager::SetAnimatorWeaponIndex(float index) const {
    Animator* animator = GetGameObject().GetComponentInChildren<Animator>(true);
    // Checks for the parameter first, as an animator without a float of that name has nothing to
    // set.
    if (animator != nullptr && animator->HasParameter("WeaponIndex", AnimatorParameterType::Float)) {
        animator->SetFloat("WeaponIndex", index);
    }
}

} // namespace ruckus
