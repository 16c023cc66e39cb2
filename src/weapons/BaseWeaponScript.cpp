/*
 * Drives a weapon's firing cycle: StartShooting begins the animation and looped effects,
 * PushBullet fires a round, and StopShooting ends the effects. A projectile is taken from the
 * pools, turned by the spread and then given its damage, while ShootFromRPC fires one from values
 * sent to it. Ownership decides who spends ammunition, aims at the camera's target point and asks
 * for a reload. The catalogue record is fetched on first need and supplies damage, spread, recoil
 * and bullet kind. Screen listeners learn of changes through two events, raised just for a weapon
 * the local player carries.
 */
#include "weapons/BaseWeaponScript.h"

#include "cameras/FPSCamera.h"
#include "character/CharacterMotor.h"
#include "controls/GameInputController.h"
#include "economy/ShopItem.h"
#include "match/DataModel.h"
#include "match/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/Log.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/math/Random.h"
#include "platform/net/NetView.h"
#include "weapons/BaseBulletScript.h"
#include "weapons/PlayerWeaponManager.h"
#include "weapons/WeaponsPoolManager.h"

#include <cmath>
#include <limits>

namespace ruckus {

namespace {

struct BaseWeaponScriptStatics {
    Event<const BaseWeaponScript&> LocalWeaponShown;
    Event<const BaseWeaponScript&> LocalAmmoChanged;
};

const auto type =
    BaseWeaponScript::ContentType<BaseWeaponScript>("BaseWeaponScript", std::tuple{}, std::tuple{});

/// Catalogue entries written for an older camera kick carry these strengths; they mean the default.
constexpr float kLegacyRecoilStrengths[] = {7.0f, 15.0f, 30.0f};
constexpr float kDefaultRecoilStrength = 210.0f;

// The strengths are compared with a tolerance, as they are floats: 15.005 counts as the old 15,
// while 15.02 is kept as a real setting.
bool IsLegacyRecoil(float strength) {
    for (const float legacy : kLegacyRecoilStrengths) {
        if (std::fabs(strength - legacy) < 0.01f) {
            return true;
        }
    }
    return false;
}

// The sum is formed in a wider type, since overflow of a signed int is undefined. Adding 30 to the
// largest int gives the largest int back.
int SaturatedAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    return sum < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min() : static_cast<int>(sum);
}

/// The aim point of the local player, whose camera writes it.
const PlayerWeaponManager* LocalLoadout(const CharacterMotor* carrier) {
    // The carrier's own loadout is preferred, provided it belongs to this client.
    if (carrier != nullptr) {
        if (const auto* loadout = carrier->GetComponent<PlayerWeaponManager>();
            loadout != nullptr && loadout->IsMine()) {
            return loadout;
        }
    }
    // A weapon without such a carrier is aimed by the local player's loadout. The result is null
    // when there is no match controller or no player yet.
    const GameController* controller = GameController::instance();
    if (controller == nullptr || !controller->OurPlayer) {
        return nullptr;
    }
    return controller->OurPlayer->GetComponent<PlayerWeaponManager>();
}

} // namespace

Event<const BaseWeaponScript&>& BaseWeaponScript::LocalWeaponShown() {
    return EngineLocal<BaseWeaponScriptStatics>().LocalWeaponShown;
}

Event<const BaseWeaponScript&>& BaseWeaponScript::LocalAmmoChanged() {
    return EngineLocal<BaseWeaponScriptStatics>().LocalAmmoChanged;
}

void BaseWeaponScript::Awake() {
    Prepare();
}

void BaseWeaponScript::Prepare() {
    // Runs once however often it is called; a second pass would refill a partly used magazine.
    if (prepared) {
        return;
    }
    prepared = true;
    if (CharacterMotor* character = GetGameObject().GetComponentInParent<CharacterMotor>(true)) {
        player = Ref<CharacterMotor>(character);
        parentNetworkView = Ref<NetView>(character->GetComponent<NetView>());
    }
    _ammo = MAX_AMMO;
    if (bulletPivots.empty()) {
        Log::Warning("weapons", "'{}' has no bullet pivots; it fires nothing", Name());
    }
}

void BaseWeaponScript::Start() {
    // An animator assigned beforehand is kept; the lookup on the weapon's own object is the
    // fallback.
    if (!animator) {
        animator = Ref<Animator>(GetComponent<Animator>());
    }
    if (AudioSource* sound = ShootSound()) {
        sound->loop = isLoopSound;
    }
    UpdateAmmoUI();
}

void BaseWeaponScript::OnEnable() {
    // A weapon hidden in the middle of a reload would otherwise come back still marked as
    // reloading.
    isReloading = false;
    if (ShowsOnScreen()) {
        // Listeners hear which weapon is shown before they receive its ammunition count.
        LocalWeaponShown().Raise(*this);
        UpdateAmmoUI();
        ApplyToControls();
    }
}

void BaseWeaponScript::OnDisable() {
    StopShootSound();
}

void BaseWeaponScript::UpdateAmmoUI() const {
    if (ShowsOnScreen()) {
        LocalAmmoChanged().Raise(*this);
    }
}

void BaseWeaponScript::ApplyToControls() const {
    if (GameInputController* controls = GameInputController::instance()) {
        controls->SetShootBtnMode(shootBtnMode);
        controls->ShowSniperModeBtn(hasSniperMode);
    }
}

void BaseWeaponScript::Show(bool show) {
    GetGameObject().SetActive(show);
}

void BaseWeaponScript::StartShooting(float) {
    // This method starts effects and animation but creates no projectile; with an empty magazine
    // neither begins, and PushBullet deals with the empty case.
    if (_ammo <= 0) {
        return;
    }
    if (isLoopSound) {
        SetLoopEffects(true);
    }
    if (animator) {
        animator->SetBool("Shoot", true);
        animator->Play("Shoot");
    }
}

void BaseWeaponScript::StopShooting() {
    isShooting = false;
    if (animator) {
        animator->SetBool("Shoot", false);
    }
    if (isLoopSound) {
        SetLoopEffects(false);
    }
}

// Fires one round, or reacts to an empty magazine: a count of 0 asks for a reload, and a negative
// count just clicks. Looped weapons skip the per-shot effects, because StartShooting already has
// theirs running.
void BaseWeaponScript::PushBullet() {
    if (_ammo == 0) {
        Reload();
        return;
    }
    if (_ammo < 0) {
        StopShootSound();
        PlayDryFire();
        return;
    }
    if (!isLoopSound) {
        PlayShotEffects();
    }
    const int pivotCount = static_cast<int>(bulletPivots.size());
    if (shootType == ShootType::AllAtOne) {
        // One round can launch several projectiles: with five pivots there are five, yet the count
        // below drops by 1.
        for (int pivot = 0; pivot < pivotCount; ++pivot) {
            CreateBullet(pivot);
        }
    } else if (pivotCount > 0) {
        CreateBullet(NextPivotIndex());
    }
    // Other copies show the shot without spending ammunition, so the count that triggers a reload
    // is kept by the owner.
    if (IsMine()) {
        if (ShowsOnScreen()) {
            KickFirstPersonView();
        }
        _ammo -= 1;
        UpdateAmmoUI();
    }
}

void BaseWeaponScript::KickFirstPersonView() {
    const GunInfo* info = gunInfo();
    if (FPSCamera* camera = FPSCamera::instance(); camera != nullptr && info != nullptr && info->useRecoil) {
        camera->FireRecoil(*info);
    }
}

// In queue mode the pivots take turns by the running bullet count: with 3 pivots and 7 bullets
// fired, 7 % 3 = 1 picks the second. Other modes use the first. CreateBullet raises the count, so
// the index has to be worked out before it runs.
int BaseWeaponScript::NextPivotIndex() const {
    const int pivotCount = static_cast<int>(bulletPivots.size());
    if (shootType != ShootType::ByQueue || pivotCount == 0) {
        return 0;
    }
    return shootedBulletsCount % pivotCount;
}

void BaseWeaponScript::CreateBullet(int bulletPivotIndex) {
    isShooting = true;
    // Counted before the pivot is checked, so a queue moves past an empty pivot instead of
    // sticking at it.
    shootedBulletsCount += 1;
    const Transform* pivot = Pivot(bulletPivotIndex);
    if (pivot == nullptr) {
        return;
    }
    BaseBulletScript* bullet = TakeProjectile(pivot->Position(), AimRotation(*pivot));
    if (bullet == nullptr) {
        return;
    }
    // Spread has to come before SetDamage, where a hit-scan projectile casts its ray; the other
    // way round the ray would ignore the spread.
    ApplySpread(*bullet);
    bullet->SetDamage(damage());
}

void BaseWeaponScript::ApplySpread(BaseBulletScript& bullet) {
    const GunInfo* info = gunInfo();
    if (info == nullptr) {
        return;
    }
    // Each client draws its own spread, so only the owner's projectile follows the path that counts.
    const float pitch = info->errorDelta.x * (Random::Value() - 0.5f);
    // Subtracting 0.5 centres the spread on the aim: for random values from 0 to 1, an
    // errorDelta.y of 4 gives a yaw between -2 and 2.
    const float yaw = info->errorDelta.y * (Random::Value() - 0.5f);
    Transform& transform = bullet.GetTransform();
    transform.SetRotation(transform.Rotation() * Quaternion::Euler(pitch, yaw, 0.0f));
}

// Callers have to handle null, which stands for an index out of range as well as an empty slot.
Transform* BaseWeaponScript::Pivot(int index) const {
    if (index < 0 || index >= static_cast<int>(bulletPivots.size()) || !bulletPivots[index]) {
        Log::Warning("weapons", "'{}' has no bullet pivot {}", Name(), index);
        return nullptr;
    }
    return bulletPivots[index].Get();
}

// Aims from the pivot to the camera's target point, so shots converge there although the barrel
// sits beside the view. Other copies, weapons that keep their pivot direction and unusable targets
// fall back to the pivot's rotation.
Quaternion BaseWeaponScript::AimRotation(const Transform& pivot) const {
    if (!IsMine() || doNotOvveridePivotDir) {
        return pivot.Rotation();
    }
    const PlayerWeaponManager* loadout = LocalLoadout(player.Get());
    if (loadout == nullptr) {
        return pivot.Rotation();
    }
    const Vector3 toTarget = loadout->bulletTargetPoint - pivot.Position();
    // A target within 0.0001 units of the pivot has no meaningful direction to look along.
    if (!toTarget.IsFinite() || toTarget.SqrMagnitude() < 1e-8f) {
        return pivot.Rotation();
    }
    return Quaternion::LookRotation(toTarget);
}

BaseBulletScript* BaseWeaponScript::TakeProjectile(Vector3 pos, Quaternion rot) {
    WeaponsPoolManager* pools = WeaponsPoolManager::instance();
    if (pools == nullptr) {
        Log::Warning("weapons", "'{}' cannot fire: the map has no projectile pools", Name());
        return nullptr;
    }
    BaseBulletScript* bullet = pools->Shoot(bulletType, pos, rot, parentNetworkView.Get(), IsMine());
    // Stored even when the pool returns nothing, so currentBullet does not go on pointing at an
    // earlier shot.
    currentBullet = Ref<BaseBulletScript>(bullet);
    return bullet;
}

// Fires from a given position and angles, without drawing a spread, spending ammunition or kicking
// the camera. The damage still comes from this client's own catalogue record.
void BaseWeaponScript::ShootFromRPC(Vector3 pos, Vector3 rot, float) {
    if (!pos.IsFinite() || !rot.IsFinite()) {
        Log::Warning("weapons", "'{}' dropped a shot with a position or angles that are not finite", Name());
        return;
    }
    if (BaseBulletScript* bullet = TakeProjectile(pos, Quaternion::Euler(rot))) {
        bullet->SetDamage(damage());
    }
    // A sound already playing is left to run, so quick successive shots do not restart it.
    if (AudioSource* sound = ShootSound(); sound != nullptr && !sound->IsPlaying()) {
        sound->Play();
    }
    UpdateAmmoUI();
}

// Does nothing for ordinary guns; a weapon that throws, such as the grenade launcher, overrides
// it.
void BaseWeaponScript::ThrowFromRPC(Vector3, Vector3, float) {}

bool BaseWeaponScript::OnFindAmmo() {
    // Ammunition is no use to a weapon without a magazine; it stays for another player.
    if (Ammunition() != AmmoUse::Magazine) {
        return false;
    }
    // The bonus may lift the count above MAX_AMMO; the sum is limited by the int range alone.
    _ammo = SaturatedAdd(_ammo, _findedAmmoBonusCount);
    return true;
}

void BaseWeaponScript::PlayShotEffects() const {
    if (AudioSource* sound = ShootSound()) {
        sound->PlayOneShot(sound->clip);
    }
    for (const auto& flash : muzzleFlashes) {
        if (flash) {
            flash->Play();
        }
    }
    if (shellFX) {
        shellFX->Play();
    }
}

void BaseWeaponScript::SetLoopEffects(bool playing) const {
    if (AudioSource* sound = ShootSound()) {
        if (playing) {
            sound->loop = true;
            sound->Play();
        } else if (isReloading) {
            // The reload sound plays on this same source, so stopping it would cut that sound off.
            // Clearing the loop flag lets the firing sound run out instead.
            sound->loop = false;
        } else {
            sound->Stop();
        }
    }
    for (const auto& flash : muzzleFlashes) {
        if (flash) {
            playing ? flash->Play() : flash->Stop();
        }
    }
    if (shellFX) {
        playing ? shellFX->Play() : shellFX->Stop();
    }
}

AudioSource* BaseWeaponScript::ShootSound() const {
    return shootSound ? shootSound.Get() : GetComponent<AudioSource>();
}

void BaseWeaponScript::StopShootSound() const {
    if (AudioSource* sound = ShootSound()) {
        sound->Stop();
    }
}

void BaseWeaponScript::PlayDryFire() const {
    if (AudioSource* sound = ShootSound()) {
        sound->PlayOneShot(dryFireClip);
    }
}

void BaseWeaponScript::PlayReloadSound() {
    if (AudioSource* sound = ShootSound()) {
        sound->PlayOneShot(reloadSound);
    }
}

// Returns the cached record, or looks it up by gunId and caches it. A failed lookup is not cached,
// so later calls try again, but the warning is logged once. The pointer leads into the weapon's
// own copy, whose contents change when SetGunInfo supplies another record.
const GunInfo* BaseWeaponScript::gunInfo() {
    if (_gunInfo) {
        return &*_gunInfo;
    }
    const DataModel* catalogue = DataModel::instance();
    const GunInfo* found = catalogue != nullptr ? catalogue->GetGunConfig(gunId()) : nullptr;
    if (found == nullptr) {
        if (!gunInfoMissingLogged) {
            Log::Warning("weapons", "'{}' (id '{}') has no catalogue record; it deals no damage", Name(),
                         gunId());
            gunInfoMissingLogged = true;
        }
        return nullptr;
    }
    AdoptGunInfo(*found);
    return &*_gunInfo;
}

void BaseWeaponScript::SetGunInfo(GunInfo info) {
    AdoptGunInfo(std::move(info));
}

// Takes a record as this weapon's own, replacing old recoil strengths first. It also sets the
// bullet kind and copies price, icon and free status to the shop item, so both agree with the
// catalogue.
void BaseWeaponScript::AdoptGunInfo(GunInfo info) {
    if (IsLegacyRecoil(info.recoilStrength)) {
        info.recoilStrength = kDefaultRecoilStrength;
    }
    ShopItem* item = myShopItem();
    info.myShopItem = Ref<ShopItem>(item);
    bulletType = info.bulletType;
    if (item != nullptr) {
        item->price = info.price;
        item->icon = info.gunIcon;
        item->isFreeGood = info.isFreeItem;
    }
    // The move comes last because the lines above still read from info.
    _gunInfo = std::move(info);
}

// Uses the first parameter entry; a weapon with no record or no entries deals 0.
float BaseWeaponScript::damage() {
    const GunInfo* info = gunInfo();
    if (info == nullptr || info->gunParams.empty()) {
        return 0.0f;
    }
    return info->gunParams.front().damage;
}

std::string BaseWeaponScript::gunId() const {
    const ShopItem* item = myShopItem();
    return item != nullptr ? item->id : std::string();
}

ShopItem* BaseWeaponScript::myShopItem() const {
    return GetComponent<ShopItem>();
}

bool BaseWeaponScript::IsBought() const {
    const ShopItem* item = myShopItem();
    return item != nullptr && item->IsBought();
}

int BaseWeaponScript::parentViewID() const {
    return parentNetworkView ? parentNetworkView->ViewId() : 0;
}

CharacterMotor* BaseWeaponScript::Owner() const {
    return player.Get();
}

// A weapon without a network view belongs to nobody here, so it spends no ammunition and requests
// no reload.
bool BaseWeaponScript::IsMine() const {
    return parentNetworkView && parentNetworkView->IsMine();
}

bool BaseWeaponScript::ShowsOnScreen() const {
    // The weapon panel shows the character's own weapons; a vehicle's gun has none of its own.
    if (shootRPCDelegate) {
        return false;
    }
    // Computer fighters can be owned by this client too, and their weapons must not take over the
    // player's panel.
    return IsMine() && !(player && player->isComputerFighter);
}

void BaseWeaponScript::Reload() {
    // A full magazine needs no reload, so neither the flag nor the remote call is touched.
    if (_ammo == MAX_AMMO) {
        return;
    }
    isReloading = true;
    if (IsMine()) {
        // IsMine has already established that the view exists. Sending from the owner alone keeps
        // the copies from each requesting the same reload.
        parentNetworkView->Rpc("ReloadR", RpcTarget::All);
    }
}

void BaseWeaponScript::ResetAmmoCount() {
    _ammo = MAX_AMMO;
    UpdateAmmoUI();
}

void BaseWeaponScript::StopReloading() {
    isReloading = false;
}

void BaseWeaponScript::OnPlyerThrowGrenade() {
    StopShootSound();
    isReloading = false;
}

void BaseWeaponScript::OnReload() {
    // With isReloading already set, this ends a looped firing sound by clearing its loop, not by
    // stopping the source.
    StopShooting();
}

void BaseWeaponScript::OnReloadFinished() {
    isReloading = false;
    // The refill has to precede the restart below, since StartShooting returns at once on an empty
    // magazine.
    _ammo = MAX_AMMO;
    UpdateAmmoUI();
    // A player still holding fire carries on without a new press, if the weapon allows it.
    if (continueSootAfterReload && player && player->isNowShooting) {
        StartShooting(0.0f);
    }
}

void BaseWeaponScript::OnShootCycleEnded() {
    // Reloads as soon as the cycle that used the last round ends, without waiting for another
    // PushBullet to find the magazine empty.
    if (IsMine() && _ammo == 0) {
        Reload();
    }
}

} // namespace ruckus
