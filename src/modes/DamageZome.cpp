/*
 * Tracks the damageable objects of this client inside a volume and hurts each at its own pace.
 * Enter and exit keep the target list, while every stay call walks the whole list, whichever
 * collider caused it; the time stored per target keeps several colliders from speeding up the
 * hits.
 */
#include "modes/DamageZome.h"

#include "character/CharacterMotor.h"
#include "character/DamageReciver2.h"
#include "platform/content/ComponentType.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"

#include <algorithm>

namespace ruckus {

namespace {

/// A hazard names no attacker.
constexpr int kHazardAttacker = 0;

const ComponentType<DamageZome> type{
    "DamageZome",
    {Field("damagePeriod", &DamageZome::damagePeriod), Field("damageVal", &DamageZome::damageVal)}};

// An object that is no character counts as local.
bool IsLocallyOwned(const GameObject& object) {
    const CharacterMotor* character = object.GetComponent<CharacterMotor>();
    return character == nullptr || character->IsMine();
}

} // namespace

void DamageZome::OnTriggerEnter(Collider& other) {
    RemoveGoneTargets();
    if (DamageReciver2* receiver = OwnReceiver(other.GetGameObject())) {
        targets.push_back(TrgTarget{-10.0f, Ref<DamageReciver2>(receiver)});
    }
}

void DamageZome::OnTriggerExit(Collider& other) {
    RemoveGoneTargets();
    if (const DamageReciver2* receiver = OwnReceiver(other.GetGameObject())) {
        // Removes every entry of the receiver, repeated ones included.
        std::erase_if(targets,
                      [receiver](const TrgTarget& target) { return target.damageReciver == receiver; });
    }
}

void DamageZome::OnTriggerStay(Collider&) {
    const float now = Time::TimeSinceLevelLoad();
    // A hit can kill, and a death takes colliders out of the world, which calls OnTriggerExit
    // here at once: the list may shrink while it is walked.
    for (size_t i = 0; i < targets.size(); ++i) {
        TrgTarget& target = targets[i];
        // The period must be exceeded: with 1 s and a hit at 5.0, 6.0 is too early and 6.1 is not.
        if (!target.damageReciver || !(damagePeriod < now - target.lastDmgTime)) {
            continue;
        }
        // Must precede the damage, which may shrink the list and leave this reference pointing at
        // another entry or none.
        target.lastDmgTime = now;
        // A copy, because the list entry may vanish during the call.
        const Ref<DamageReciver2> receiver = target.damageReciver;
        receiver->Damage(damageVal, kHazardAttacker);
    }
}

void DamageZome::RemoveGoneTargets() {
    std::erase_if(targets, [](const TrgTarget& target) { return !target.damageReciver; });
}

DamageReciver2* DamageZome::OwnReceiver(const GameObject& object) {
    DamageReciver2* receiver = object.GetComponent<DamageReciver2>();
    return receiver != nullptr && IsLocallyOwned(object) ? receiver : nullptr;
}

} // namespace ruckus
