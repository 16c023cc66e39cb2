#pragma once

#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentType.h"
#include "platform/content/MethodInfo.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "shared/GameEnums.h"
#include "weapons/GunInfo.h"

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace ruckus {

class BaseBulletScript;
class CharacterMotor;
class IShootable;
class NetView;
class ShopItem;
class Transform;

/// Every weapon model: the guns in a character's weapon container and the guns mounted on
/// vehicles. A character's gun fires on every client in step with the attack animation
/// (PushBullet from the shoot event), but only the owner's projectiles deal damage and only the
/// owner counts ammunition; clones keep their full magazine and reload when the owner says so.
///
/// Subclasses register for content with every base field through ContentType.
class BaseWeaponScript : public ComponentBase<BaseWeaponScript> {
public:
    /// On the owner's client: one of its weapons (in a character's hand or on a vehicle it
    /// drives) was shown, so the displays follow it.
    static Event<const BaseWeaponScript&>& LocalWeaponShown();
    /// On the owner's client: the magazine of one of its weapons changed and should be shown.
    static Event<const BaseWeaponScript&>& LocalAmmoChanged();

    WeaponMenuCategory weaponMenuCategory = WeaponMenuCategory::Cat1;
    /// Replaced by the catalogue record's kind when the record is first read.
    BulletType bulletType = BulletType::GunBullet;
    ShootBtnMode shootBtnMode = ShootBtnMode::ShootOnDown;
    /// Muzzle points; a projectile starts at a pivot and, on clones, flies along its forward axis.
    std::vector<Ref<Transform>> bulletPivots;
    ShootType shootType = ShootType::SingleOne;
    bool showCrosshair = true;
    bool hasSniperMode = false;
    /// The weapon index the character animator plays its clips by.
    float animIndex = 0.0f;
    bool isActiveBattleRoyale = false;
    bool isActiveZombieApocalypse = true;
    bool zombieApocalypseExclusive = false;
    /// Who owns the weapon: the carrying character or the vehicle.
    Ref<NetView> parentNetworkView;
    /// Minimum seconds between two shoot starts.
    float shootDuration = 0.1f;
    float pivotShoulderLengthFPS = 0.65f;
    float pivotHeight = 1.5f;
    int MAX_AMMO = 50;
    /// Added by an ammunition pickup, without cap.
    int _findedAmmoBonusCount = 6;
    /// The weapon's own sound source, whose clip is the shot; taken from its object when not set.
    Ref<AudioSource> shootSound;
    /// Played on the shoot sound's source: a shot with an empty magazine, and the reload.
    std::shared_ptr<const AudioClip> dryFireClip;
    std::shared_ptr<const AudioClip> reloadSound;
    bool isShooting = false;
    /// Automatic weapons: the shot sound loops and the muzzle effects run for the whole burst
    /// instead of once per shot.
    bool isLoopSound = false;
    bool isLoopShooting = false;
    bool hasShootCycle = false;
    /// The weapon's own animator; taken from its object on start when not set.
    Ref<Animator> animator;
    /// Mounted guns: the vehicle that shares their shots.
    Ref<IShootable> shootRPCDelegate;
    Ref<BaseBulletScript> currentBullet;
    std::vector<Ref<ParticleEffect>> muzzleFlashes;
    Ref<ParticleEffect> shellFX;
    /// The owner fires along the pivot's own rotation instead of at the aim point.
    bool doNotOvveridePivotDir = false;
    Ref<Transform> fpsCameraPivot;
    /// Shooting resumes by itself after a reload while the fire button is still held.
    bool continueSootAfterReload = true;
    /// The character above the weapon, found on creation.
    Ref<CharacterMotor> player;
    /// Projectiles created so far; picks the pivot of ByQueue weapons.
    int shootedBulletsCount = 0;
    bool isReloading = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    /// A hidden weapon falls silent.
    void OnDisable() override;

    /// Finds the character above the weapon and fills the magazine, once. The loadout calls it
    /// for the hidden weapons of its container, which are not awake yet.
    void Prepare();

    virtual void Show(bool show);
    virtual void StartShooting(float holdStrength);
    virtual void StopShooting();
    /// One shot, on every copy, from the character's shoot event.
    virtual void PushBullet();
    virtual void CreateBullet(int bulletPivotIndex);
    /// A shot whose start and Euler angles were decided by the owner; timeSince is unused.
    virtual void ShootFromRPC(Vector3 pos, Vector3 rot, float timeSince);
    virtual void ThrowFromRPC(Vector3 pos, Vector3 rot, float strength);
    /// An ammunition pickup; true when the weapon took it (a weapon without a magazine does not).
    virtual bool OnFindAmmo();
    /// What the weapon fires with, for the displays: a magazine that shots spend, an endless
    /// supply, or no ammunition at all (a blade).
    enum class AmmoUse { Magazine, Unlimited, None };
    virtual AmmoUse Ammunition() const { return AmmoUse::Magazine; }

    /// The catalogue record, read from the catalogue by the shop id on first use. Null (logged
    /// once) when the catalogue has none.
    const GunInfo* gunInfo();
    /// Uses this record instead of the catalogue's, as mounted guns with their own record do.
    void SetGunInfo(GunInfo info);
    /// Damage of one projectile.
    float damage();
    /// The shop item's id; empty without one.
    std::string gunId() const;
    ShopItem* myShopItem() const;
    /// The weapon has a shop item and it is owned.
    bool IsBought() const;
    /// View id of the owner; 0 without one.
    int parentViewID() const;
    int ammo() const { return _ammo; }
    void SetAmmo(int value) { _ammo = value; }
    /// The owning identity is this client's.
    bool IsMine() const;
    /// Whether this client's screen shows the weapon's ammunition and recoil: the owner's, unless
    /// the computer drives the character that carries it.
    bool ShowsOnScreen() const;
    /// The character above the weapon, or none.
    CharacterMotor* Owner() const;

    /// Starts a reload unless the magazine is full; the owner tells every copy.
    void Reload();
    void ResetAmmoCount();
    void StopReloading();
    void OnPlyerThrowGrenade();
    /// The reload animation has started: shooting stops.
    void OnReload();
    /// The reload animation has ended: full magazine, and shooting resumes if the button is held.
    void OnReloadFinished();
    /// The attack animation's cycle has ended: the owner reloads an empty magazine.
    void OnShootCycleEnded();
    /// The reload animation's sound, once on the shoot sound's source.
    void PlayReloadSound();
    /// The owner's displays show the magazine.
    void UpdateAmmoUI() const;

    /// Registers a weapon type for content with every field and animation method of this class
    /// plus its own: `ContentType<Bow>("Bow", std::tuple{Field("arrow", &Bow::arrow)}, std::tuple{})`.
    template <class T, class... F, class... M>
    static ComponentType<T> ContentType(std::string_view name, std::tuple<F...> fields,
                                        std::tuple<M...> methods);

protected:
    /// Where the owner aims a shot from this pivot: along the pivot with doNotOvveridePivotDir,
    /// else at the local player's aim point; clones fly along the pivot.
    Quaternion AimRotation(const Transform& pivot) const;
    /// The pivot at index, or none (logged) for an index beyond the pivots.
    Transform* Pivot(int index) const;
    /// The pivot of the next ByQueue shot, else the first.
    int NextPivotIndex() const;
    /// A pooled projectile of bulletType at pos with rot, owned by the weapon's owner and
    /// original on the owner's client; none when there is no pool.
    BaseBulletScript* TakeProjectile(Vector3 pos, Quaternion rot);
    void PlayShotEffects() const;
    /// The owner's shot kicks the first-person view by the gun's recoil.
    void KickFirstPersonView();
    /// The owner's shoot button and scope button follow this weapon.
    void ApplyToControls() const;
    /// Starts or ends the looping shot sound and muzzle effects of a burst. Ended during a
    /// reload, the sound only stops looping, so its current pass finishes.
    void SetLoopEffects(bool playing) const;
    /// The shoot sound's source: the set one, else the weapon object's own; null without one.
    AudioSource* ShootSound() const;
    void StopShootSound() const;
    void PlayDryFire() const;

    int _ammo = 0;
    std::optional<GunInfo> _gunInfo;

private:
    void AdoptGunInfo(GunInfo info);
    void ApplySpread(BaseBulletScript& bullet);

    bool prepared = false;
    bool gunInfoMissingLogged = false;
};

template <class T, class... F, class... M>
ComponentType<T> BaseWeaponScript::ContentType(std::string_view name, std::tuple<F...> fields,
                                               std::tuple<M...> methods) {
    using W = BaseWeaponScript;
    return std::apply(
        [&](auto... field) {
            return std::apply(
                [&](auto... method) {
                    return ComponentType<T>{
                        name,
                        {Field("weaponMenuCategory", &W::weaponMenuCategory),
                         Field("bulletType", &W::bulletType),
                         Field("shootBtnMode", &W::shootBtnMode),
                         Field("bulletPivots", &W::bulletPivots),
                         Field("shootType", &W::shootType),
                         Field("showCrosshair", &W::showCrosshair),
                         Field("hasSniperMode", &W::hasSniperMode),
                         Field("animIndex", &W::animIndex),
                         Field("isActiveBattleRoyale", &W::isActiveBattleRoyale),
                         Field("isActiveZombieApocalypse", &W::isActiveZombieApocalypse),
                         Field("zombieApocalypseExclusive", &W::zombieApocalypseExclusive),
                         Field("shootDuration", &W::shootDuration),
                         Field("pivotShoulderLengthFPS", &W::pivotShoulderLengthFPS),
                         Field("pivotHeight", &W::pivotHeight),
                         Field("MAX_AMMO", &W::MAX_AMMO),
                         Field("_findedAmmoBonusCount", &W::_findedAmmoBonusCount),
                         Field("shootSound", &W::shootSound),
                         Field("dryFireClip", &W::dryFireClip),
                         Field("reloadSound", &W::reloadSound),
                         Field("isLoopSound", &W::isLoopSound),
                         Field("isLoopShooting", &W::isLoopShooting),
                         Field("hasShootCycle", &W::hasShootCycle),
                         Field("animator", &W::animator),
                         Field("muzzleFlashes", &W::muzzleFlashes),
                         Field("shellFX", &W::shellFX),
                         Field("doNotOvveridePivotDir", &W::doNotOvveridePivotDir),
                         Field("fpsCameraPivot", &W::fpsCameraPivot),
                         Field("continueSootAfterReload", &W::continueSootAfterReload),
                         FieldOf<T>(field)...},
                        {Method("OnReloadFinished", &W::OnReloadFinished),
                         Method("OnShootCycleEnded", &W::OnShootCycleEnded),
                         Method("PlayReloadSound", &W::PlayReloadSound), MethodOf<T>(method)...}};
                },
                methods);
        },
        fields);
}

} // namespace ruckus
