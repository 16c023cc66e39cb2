/*
 * Decides by game mode which weapon a character starts with, what its menu offers and what the
 * preview character may hold. SelectStartingWeapon gets an id from StartingWeaponId, which asks
 * the mode's own search over BoughtWeapons, and passes it to SelectWeapon. The searches take the
 * first match in list order. The knife rule serves start, menu and preview alike, and the
 * ZombieApocalypse rule serves start and menu, so a change to either shifts them together.
 */
#include "weapons/PlayerWeaponManager.h"

#include "match/MultiplayerController.h"
#include "weapons/BaseMeleeWeapon.h"
#include "weapons/BaseWeaponScript.h"

// The special modes' rules: which weapon a character starts with, which it may switch to, and
// which the selection menu offers.

namespace ruckus {

namespace {

bool IsBattleRoyale(GameMode mode) {
    return mode == GameMode::BattleRoyalePvP || mode == GameMode::BattleRoyaleTeams;
}

} // namespace

void PlayerWeaponManager::SelectStartingWeapon() {
    const GameMode mode = MultiplayerController::gameType();
    const std::string id = StartingWeaponId(mode);
    if (IsBattleRoyale(mode)) {
        // The flag is what the battle-royale menu goes by, so it is set before the switch;
        // otherwise the starting weapon would be in hand but not on offer.
        if (BaseWeaponScript* weapon = FindWeapon(id)) {
            weapon->isActiveBattleRoyale = true;
        }
    }
    // An empty id means the mode has no starting weapon, and no switch is made.
    if (!id.empty()) {
        SelectWeapon(std::string_view(id));
    }
}

std::string PlayerWeaponManager::StartingWeaponId(GameMode mode) const {
    switch (mode) {
    case GameMode::BattleRoyalePvP:
    case GameMode::BattleRoyaleTeams:
        return defaultBattleRoyaleGunId;
    case GameMode::BattleGrd:
        // No fallback here, unlike the modes below: without its weapon BattleGrd starts with none
        // rather than with the selected gun.
        return FindWeapon(battleGrdGunId) != nullptr ? battleGrdGunId : std::string();
    case GameMode::RPGBattle:
        // Both arguments are evaluated before the call, so SelectedGunId runs even when the mode's
        // own id is found.
        return IdOrElse(rpgBattleGunId, SelectedGunId());
    case GameMode::BHop:
        return IdOrElse(bhopMeleeGunId, SelectedGunId());
    case GameMode::ZombieApocalypse:
        return IdOrElse(zombieApocalypseGunId, ZombieApocalypseStartId());
    case GameMode::ShotgunsOnly:
        return ShotgunsOnlyStartId();
    case GameMode::Survival:
        return SurvivalStartId();
    default:
        return SelectedGunId();
    }
}

std::string PlayerWeaponManager::IdOrElse(const std::string& id, const std::string& fallback) const {
    // An id that names no weapon of this character counts as not set.
    return FindWeapon(id) != nullptr ? id : fallback;
}

// Once AnyExclusiveWeapon holds, ordinary weapons drop out even if they are active for the mode;
// an exclusive one still needs its active flag.
bool PlayerWeaponManager::ZombieApocalypseUsable(const BaseWeaponScript& weapon) const {
    return (!AnyExclusiveWeapon() || weapon.zombieApocalypseExclusive) && weapon.isActiveZombieApocalypse;
}

std::string PlayerWeaponManager::ZombieApocalypseStartId() const {
    for (const auto& weapon : BoughtWeapons) {
        // Being exclusive to the mode stands in for having been bought.
        if (weapon && weapon->myShopItem() != nullptr && ZombieApocalypseUsable(*weapon) &&
            (weapon->IsBought() || weapon->zombieApocalypseExclusive)) {
            return weapon->gunId();
        }
    }
    return SelectedGunId();
}

// Tries four choices in turn: the selected gun if it is a bought shotgun, the first bought
// shotgun, the first shotgun at all, and last the selected gun whatever it is.
std::string PlayerWeaponManager::ShotgunsOnlyStartId() const {
    const std::string selected = SelectedGunId();
    const BaseWeaponScript* selectedWeapon = FindWeapon(selected);
    // The pointer may be null and is used right after this test, so IsShotgunWeapon has to answer
    // false for null; the search below relies on the same.
    if (IsShotgunWeapon(selectedWeapon) && selectedWeapon->IsBought()) {
        return selected;
    }
    const auto firstShotgun = [this](bool mustBeBought) {
        for (const auto& weapon : BoughtWeapons) {
            if (IsShotgunWeapon(weapon.Get()) && (!mustBeBought || weapon->IsBought())) {
                return weapon->gunId();
            }
        }
        return std::string();
    };
    std::string id = firstShotgun(true);
    if (id.empty()) {
        id = firstShotgun(false);
    }
    return id.empty() ? selected : id;
}

std::string PlayerWeaponManager::SurvivalStartId() const {
    for (const auto& weapon : BoughtWeapons) {
        if (weapon && weapon->myShopItem() != nullptr && IsSurvivalKnife(weapon.Get())) {
            return weapon->gunId();
        }
    }
    return SelectedGunId();
}

// The knife is the Survival id if set, else the BHop melee id, else the first melee weapon with a
// shop item. A set id is returned without looking for its weapon; if no weapon has it, nothing
// counts as the knife and SurvivalStartId falls back to the selected gun.
std::string PlayerWeaponManager::SurvivalKnifeId() const {
    if (!survivalKnifeGunId.empty()) {
        return survivalKnifeGunId;
    }
    if (!bhopMeleeGunId.empty()) {
        return bhopMeleeGunId;
    }
    for (const auto& weapon : BoughtWeapons) {
        if (dynamic_cast<const BaseMeleeWeapon*>(weapon.Get()) != nullptr &&
            weapon->myShopItem() != nullptr) {
            return weapon->gunId();
        }
    }
    return {};
}

bool PlayerWeaponManager::IsSurvivalKnife(const BaseWeaponScript* weapon) const {
    if (weapon == nullptr) {
        return false;
    }
    const std::string knifeId = SurvivalKnifeId();
    // No id means that no melee weapon in the list has a shop item. Any melee weapon then passes
    // here, but the start search and the menu still turn it down, as they ask for a shop item
    // themselves.
    if (knifeId.empty()) {
        return dynamic_cast<const BaseMeleeWeapon*>(weapon) != nullptr;
    }
    return weapon->myShopItem() != nullptr && SameGunId(weapon->gunId(), knifeId);
}

bool PlayerWeaponManager::IsWeaponShownInSelectionMenu(const BaseWeaponScript* weapon) const {
    if (weapon == nullptr || weapon->myShopItem() == nullptr) {
        return false;
    }
    const GameMode mode = MultiplayerController::gameType();
    // Tested before the exclusive flag, so in battle royale the active flag alone decides, whether
    // or not the weapon was bought.
    if (IsBattleRoyale(mode)) {
        return weapon->isActiveBattleRoyale;
    }
    if (weapon->zombieApocalypseExclusive && mode != GameMode::ZombieApocalypse) {
        return false;
    }
    if (mode == GameMode::ShotgunsOnly) {
        return IsShotgunWeapon(weapon);
    }
    if (mode == GameMode::Survival) {
        return IsSurvivalKnife(weapon);
    }
    if (mode != GameMode::ZombieApocalypse) {
        return weapon->IsBought();
    }
    return ZombieApocalypseUsable(*weapon) && (weapon->IsBought() || weapon->zombieApocalypseExclusive);
}

// Modes that fix the weapon return before anything is shown or hidden. Elsewhere an id without a
// weapon hides the whole list and leaves CurrentWeapon as it was, except in Survival, where a null
// weapon is no knife and the call ends early.
void PlayerWeaponManager::EquipGun(std::string_view gunId) {
    const GameMode mode = MultiplayerController::gameType();
    if (mode == GameMode::BattleGrd || mode == GameMode::RPGBattle || mode == GameMode::ZombieApocalypse) {
        return;
    }
    const BaseWeaponScript* wanted = FindWeapon(gunId);
    if (mode == GameMode::Survival && !IsSurvivalKnife(wanted)) {
        return;
    }
    if (mode == GameMode::ShotgunsOnly && !IsShotgunGunId(gunId)) {
        return;
    }
    if (wanted != nullptr && wanted->zombieApocalypseExclusive) {
        return;
    }
    for (int index = 0; index < static_cast<int>(BoughtWeapons.size()); ++index) {
        BaseWeaponScript* weapon = BoughtWeapons[index].Get();
        // The null test keeps an empty list entry from matching when no weapon was found.
        const bool equip = weapon == wanted && weapon != nullptr;
        if (weapon != nullptr) {
            weapon->Show(equip);
        }
        if (equip) {
            CurrentWeapon = Ref<BaseWeaponScript>(weapon);
            SetAnimatorWeaponIndex(static_cast<float>(index));
        }
    }
}

void PlayerWeaponManager::EquipSelectedGun() {
    EquipGun(SelectedGunId());
}

} // namespace ruckus
