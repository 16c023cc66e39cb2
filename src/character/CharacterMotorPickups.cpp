#include "character/CharacterMotor.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "weapons/BaseWeaponScript.h"
#include "weapons/PlayerWeaponManager.h"

#include <string_view>

namespace ruckus {

namespace {

/// A "Life" pickup heals this much.
constexpr float kLifeHeal = 20.0f;

struct GrenadeTag {
    std::string_view tag;
    BulletType kind;
};

constexpr GrenadeTag kGrenadeTags[] = {{"Grenade", BulletType::Grenade},
                                       {"SmokeGrenade", BulletType::SmokeGrenade},
                                       {"MolotovGrenade", BulletType::MolotovGrenade}};

} // namespace

void CharacterMotor::OnTriggerEnter(Collider& other) {
    if (OfferVehicle(other)) {
        return;
    }
    GameObject& pickup = other.GetGameObject();
    if (other.CompareTag("Life")) {
        OnLifeTrigger(pickup);
    } else if (other.CompareTag("Ammo")) {
        OnAmmoTrigger(pickup);
    } else if (other.CompareTag("LootGun")) {
        OnLootGunTrigger(pickup);
    } else {
        for (const GrenadeTag& grenade : kGrenadeTags) {
            if (other.CompareTag(grenade.tag)) {
                OnGrenadeTrigger(pickup, grenade.kind);
                return;
            }
        }
    }
}

void CharacterMotor::OnLifeTrigger(GameObject& pickup) {
    if (!IsMine()) {
        Object::Destroy(pickup);
        return;
    }
    if (static_cast<float>(playerInfo.max_hp) - playerInfo.hitPoints <= 0.0f) {
        return;
    }
    Collect(pickup, bonusSounds.lifeHeart);
    HealByReceiver(kLifeHeal);
}

void CharacterMotor::OnAmmoTrigger(GameObject& pickup) {
    // Every copy's weapon takes the ammunition, so a clone's magazine stays the owner's. A weapon
    // without a magazine (a blade, the flame thrower) refuses on every copy alike, and the
    // pickup stays for a player who can use it.
    BaseWeaponScript* weapon = HeldWeapon();
    if (weapon == nullptr || !weapon->OnFindAmmo()) {
        return;
    }
    weapon->UpdateAmmoUI();
    Collect(pickup, bonusSounds.ammo);
}

void CharacterMotor::OnLootGunTrigger(GameObject& pickup) {
    if (IsMine()) {
        if (PlayerWeaponManager* loadout = GetComponent<PlayerWeaponManager>()) {
            // A pickup is named after its weapon's id.
            loadout->AddWeapon(pickup.Name());
        }
    }
    Collect(pickup, bonusSounds.ammo);
}

void CharacterMotor::OnGrenadeTrigger(GameObject& pickup, BulletType kind) {
    if (IsMine()) {
        PlayerWeaponManager* loadout = GetComponent<PlayerWeaponManager>();
        if (loadout == nullptr || !loadout->FindedGrenade(1, kind)) {
            return;
        }
    }
    Collect(pickup, bonusSounds.ammo);
}

void CharacterMotor::Collect(GameObject& pickup, const std::shared_ptr<const AudioClip>& clip) {
    Object::Destroy(pickup);
    PlayOnce(BonusAudioSource, clip);
}

void CharacterMotor::PlayOnce(const Ref<AudioSource>& source, const std::shared_ptr<const AudioClip>& clip) {
    if (source && clip) {
        source->PlayOneShot(clip);
    }
}

} // namespace ruckus
