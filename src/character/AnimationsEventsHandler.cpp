/*
 * Receives events from animation clips by name and passes them to the character, its animation or
 * the weapon in hand. Targets are looked up when an event arrives, and an event whose target is
 * missing is dropped without an error.
 */
#include "character/AnimationsEventsHandler.h"

#include "character/CharacterAnimation.h"
#include "character/CharacterMotor.h"
#include "platform/content/ComponentType.h"
#include "platform/core/Log.h"
#include "weapons/BaseWeaponScript.h"
#include "weapons/Bow.h"

namespace ruckus {

namespace {

using Handler = AnimationsEventsHandler;

// The strings are the names by which the clips' events find their handlers, so their spelling,
// "Twrow" included, has to match the content.
const ComponentType<Handler> type{
    "AnimationsEventsHandler",
    {Field("characterMotor", &Handler::characterMotor), Field("grenade", &Handler::grenade)},
    {Method("ShootEvent", &Handler::ShootEvent), Method("MeleeAttackEvent", &Handler::MeleeAttackEvent),
     Method("TwrowGrenadeEvent", &Handler::TwrowGrenadeEvent),
     Method("TwrowGrenadeEventEnd", &Handler::TwrowGrenadeEventEnd),
     Method("ShootCycleEnded", &Handler::ShootCycleEnded),
     Method("PlayReloadSound", &Handler::PlayReloadSound),
     Method("OnReloadFinished", &Handler::OnReloadFinished), Method("ShowArrow", &Handler::ShowArrow),
     Method("HideArrow", &Handler::HideArrow)}};

} // namespace

void AnimationsEventsHandler::Awake() {
    // A character set in the content wins; the parents are searched only when there is none.
    if (!characterMotor) {
        characterMotor = GetComponentInParent<CharacterMotor>(true);
    }
    if (!characterMotor) {
        Log::Error("character", "'{}' passes its animation events to no one: it is not below a character",
                   Name());
    }
}

// Not cached, so after a weapon switch the next event reaches the new weapon.
BaseWeaponScript* AnimationsEventsHandler::HeldWeapon() const {
    return characterMotor ? characterMotor->HeldWeapon() : nullptr;
}

void AnimationsEventsHandler::HideGrenade() {
    if (grenade) {
        grenade->SetActive(false);
    }
}

void AnimationsEventsHandler::ShootEvent() {
    if (characterMotor) {
        characterMotor->PushBullet();
    }
}

void AnimationsEventsHandler::MeleeAttackEvent() {
    if (characterMotor) {
        characterMotor->ApplyMeleeAttack();
    }
}

void AnimationsEventsHandler::TwrowGrenadeEvent() {
    HideGrenade();
    if (characterMotor) {
        characterMotor->ThrowGrenadeAnimEvent();
    }
}

// Hides the model again, so it does not stay in the hand if the throw event never came.
void AnimationsEventsHandler::TwrowGrenadeEventEnd() {
    HideGrenade();
    if (characterMotor) {
        characterMotor->ThrowGrenadeAnimEnd();
    }
}

void AnimationsEventsHandler::ShootCycleEnded() {
    // The animation goes first: it reads the weapon's shooting flags before the weapon is told
    // that the cycle ended.
    if (CharacterAnimation* animation =
            characterMotor ? characterMotor->GetComponent<CharacterAnimation>() : nullptr) {
        animation->ShootCycleEnded();
    }
    if (BaseWeaponScript* weapon = HeldWeapon()) {
        weapon->OnShootCycleEnded();
    }
}

void AnimationsEventsHandler::PlayReloadSound() {
    if (BaseWeaponScript* weapon = HeldWeapon()) {
        weapon->PlayReloadSound();
    }
}

void AnimationsEventsHandler::OnReloadFinished() {
    if (BaseWeaponScript* weapon = HeldWeapon()) {
        weapon->OnReloadFinished();
    }
}

void AnimationsEventsHandler::ShowArrow() {
    // The cast gives null for an empty hand as well as for any other kind of weapon, so the event
    // is then ignored.
    if (auto* bow = dynamic_cast<Bow*>(HeldWeapon())) {
        bow->ShowArrow();
    }
}

void AnimationsEventsHandler::HideArrow() {
    if (auto* bow = dynamic_cast<Bow*>(HeldWeapon())) {
        bow->HideArrow();
    }
}

} // namespace ruckus
