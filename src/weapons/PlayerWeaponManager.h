#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "shared/GameEnums.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace ruckus {

class BaseWeaponScript;
class Transform;

/// The character's loadout, next to CharacterMotor on its root. Every weapon of the game is a
/// model below gunsContainer; exactly one is shown. The weapon list is built in hierarchy order
/// on every copy from the same template, so a weapon's index names it on every client and
/// travels as one byte. The owner picks the starting weapon by game mode and switches with
/// CreateWeaponRPC, which every copy runs; the special modes restrict what may be held.
class PlayerWeaponManager : public ComponentBase<PlayerWeaponManager> {
public:
    /// BattleGrd's frag grenades never run out.
    static constexpr int kUnlimitedGrenades = std::numeric_limits<int>::max();

    /// On the owner's client: the grenades its character carries changed.
    static Event<const PlayerWeaponManager&>& LocalGrenadesChanged();
    /// On the owner's client: the weapons its selection menu offers changed (a weapon was picked
    /// up).
    static Event<const PlayerWeaponManager&>& LocalMenuChanged();

    /// The weapon in hand; none until the first switch.
    Ref<BaseWeaponScript> CurrentWeapon;
    /// The weapon object currently shown (the same weapon).
    Ref<BaseWeaponScript> gun;
    int CurrentWeaponIndex = 0;
    /// Raised after every switch and once on start.
    Event<> WeaponSwitched;
    /// Every weapon of the container, hidden ones included, in hierarchy order.
    std::vector<Ref<BaseWeaponScript>> BoughtWeapons;
    std::vector<Ref<BaseWeaponScript>> buffedredGuns;
    /// Where the camera aims; the cameras write it every frame, the guns aim at it.
    Vector3 bulletTargetPoint;
    Ref<GameObject> gunsContainer;
    int grenadesCount = 0;
    int smokeGrenadesCount = 0;
    int molotovGrenadesCount = 0;
    int MAX_GRENADES = 3;
    int MAX_SMOKE_GRENADES = 2;
    int MAX_MOLOTOV_GRENADES = 2;
    // Weapon ids of the special modes; empty means not set.
    std::string defaultBattleRoyaleGunId;
    std::string battleGrdGunId;
    std::string rpgBattleGunId;
    std::string bhopMeleeGunId;
    std::string survivalKnifeGunId;
    std::string zombieApocalypseGunId;
    /// Set by the first switch in ZombieApocalypse: the starting weapon is the only one.
    bool zombieApocalypseWeaponSwitchForbidden = false;

    /// The shotgun ids, compared ignoring case.
    static const std::vector<std::string>& ShotgunGunIds();
    static bool IsShotgunGunId(std::string_view gunId);
    /// Weapon ids compared ignoring case.
    static bool SameGunId(std::string_view a, std::string_view b);
    static bool IsShotgunWeapon(const BaseWeaponScript* weapon);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// This client owns the character.
    bool IsMine() const;
    /// Whether this client's screen shows the loadout: the owner's, unless the computer drives
    /// the character.
    bool ShowsOnScreen() const;

    /// Switches to the weapon with this id; an id without a weapon does nothing.
    void SelectWeapon(std::string_view weaponID);
    /// The networked switch, within the mode's rules.
    void SelectWeapon(int index);
    /// The selection menu's choice; ignored where the mode fixes the weapon.
    void SelectWeaponById(int index);
    /// Cycles by sign through the weapons the selection menu offers (in ShotgunsOnly, the
    /// shotguns); ignored where the mode fixes the weapon.
    void SelectNextWeapon(int sign);
    /// The weapon at this position of the selection menu (0 for its first button), as the
    /// number keys choose; a position beyond the menu does nothing.
    void SelectMenuWeapon(int position);
    /// The list indices of the weapons the selection menu offers, in list order.
    std::vector<int> MenuWeaponIndices() const;
    /// A weapon picked up from a "LootGun" pickup: the battle-royale menu offers it.
    void AddWeapon(std::string_view gunId);
    /// A grenade pickup of kind 2, 4 or 5; false when that kind is at capacity.
    bool FindedGrenade(int count, BulletType kind);
    /// Shows the weapon again and refills the grenades.
    void OnRespawn();
    /// Stops the current weapon's shooting and hides it.
    void HideCurrentGun();
    void HideCurrentGun(bool hide);
    /// Shows a weapon on the menu's preview character, without networking.
    void EquipGun(std::string_view gunId);
    void EquipSelectedGun();
    bool IsWeaponShownInSelectionMenu(const BaseWeaponScript* weapon) const;
    std::vector<BaseWeaponScript*> AllPlayerGuns() const;
    std::vector<BaseWeaponScript*> AllPlayerBoughtGuns() const;
    float WeaponIndexForAnimator() const;
    /// The current weapon's first bullet pivot, else the weapon itself, else this object.
    Transform& FirstBulletPivot() const;
    /// On the owner: the current weapon, a melee weapon, strikes.
    void ApplyMeleeAttack();
    /// The weapon id stored for this character, storing the first weapon's when there is none.
    std::string SelectedGunId() const;
    /// The carried count of a grenade kind, or null for a kind that is no grenade.
    int* GrenadeCount(BulletType kind);
    /// The owner's displays show the three grenade counts.
    void ShowGrenades() const;
    /// Whether the weapon is the only one Survival allows.
    bool IsSurvivalKnife(const BaseWeaponScript* weapon) const;

    // ---- Remote calls ----

    /// Shows weapon weaponId of the list on this copy; an index beyond the list is dropped.
    void CreateWeaponRPC(uint8_t weaponId);

private:
    void CollectWeapons();
    void ApplyZombieApocalypseFlags();
    void SelectStartingWeapon();
    /// The starting weapon's id in this mode; empty for none.
    std::string StartingWeaponId(GameMode mode) const;
    std::string ZombieApocalypseStartId() const;
    std::string ShotgunsOnlyStartId() const;
    std::string SurvivalKnifeId() const;
    /// The first weapon that is the survival knife, else the selected gun.
    std::string SurvivalStartId() const;
    /// The id when a weapon has it, else the fallback.
    std::string IdOrElse(const std::string& id, const std::string& fallback) const;
    void RefillGrenades();
    void StoreAmmo() const;
    BaseWeaponScript* WeaponAt(int index) const;
    BaseWeaponScript* FindWeapon(std::string_view gunId) const;
    int IndexOf(std::string_view gunId) const;
    bool AnyExclusiveWeapon() const;
    bool ZombieApocalypseUsable(const BaseWeaponScript& weapon) const;
    void SetAnimatorWeaponIndex(float index) const;
    void SendCreateWeapon(int index);
    /// Death and respawn of the character: the owner's magazine is full again, the weapon and
    /// the grenades come back.
    void FollowCharacter();
    void RefillMagazine() const;

    Subscription died;
    Subscription respawned;
    Subscription pauseLeft;
};

} // namespace ruckus
