/*
 * Runs a placed object from spawn to removal. Awake settles whether it has a body, Update watches
 * for a change of owner, and the Select and Deselect pairs switch it between held (trigger
 * colliders, kinematic body) and let go. Eating and using arrive as remote calls that run on each
 * client, so eaten and _useEffectActive are kept in step by every client handling the same calls,
 * while restoring the eater and removing the food are left to their owners.
 */
#include "sandbox/InventoryObject.h"

#include "character/CharacterMotor.h"
#include "economy/ShopItem.h"
#include "match/ViewCall.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/net/NetView.h"
#include "platform/net/Network.h"
#include "platform/net/RpcRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace ruckus {

namespace {

constexpr std::string_view Tag = "sandbox";

const ComponentType<InventoryObject> type{"InventoryObject",
                                          InventoryObject::ContentFields<InventoryObject>()};

/// Anyone may eat or use what stands in the map; the eater must be the sender's own.
const bool registered = RpcRegistry::Add("RPC_UseAsFood", &InventoryObject::RPC_UseAsFood,
                                         RpcTarget::AllViaServer, RpcSenders::AnyMember) &&
                        RpcRegistry::Add("RPC_ApplyUseEffects", &InventoryObject::RPC_ApplyUseEffects,
                                         RpcTarget::All, RpcSenders::AnyMember);

} // namespace

std::string InventoryObject::icon() const {
    const auto* shopItem = GetComponent<ShopItem>();
    return shopItem != nullptr ? shopItem->icon : itemIcon;
}

Vector3 InventoryObject::Size() const {
    const Collider* collider = GetComponentInChildren<Collider>();
    return collider != nullptr ? collider->GetBounds().Size() : Vector3::One;
}

void InventoryObject::Awake() {
    rb = Ref<Rigidbody>(GetComponent<Rigidbody>());
    if (isPhysicsObject) {
        // A physics object without a body gets one here. Any other object loses the body its
        // prefab came with, and rb is cleared so that SetBodyDynamic finds nothing to change.
        EnsureBody();
    } else if (rb) {
        Object::Destroy(rb.Get());
        rb = {};
    }
    // Recording the owner's state here means Update reacts only to later changes; the starting
    // state is applied at once below.
    wasMine = IsMine();
    if (!wasMine) {
        SetBodyDynamic(false);
    }
    PrepareUseEffect();
}

void InventoryObject::Update() {
    const bool mine = IsMine();
    if (mine != wasMine) {
        wasMine = mine;
        FollowOwnership(mine);
    }
}

void InventoryObject::FollowOwnership(bool mine) {
    // A held object stays kinematic through a change of owner. Nothing is lost by skipping it,
    // because Deselect(int) asks IsMine again on release.
    if (!isSelected()) {
        SetBodyDynamic(mine);
    }
}

void InventoryObject::EnsureBody() {
    if (!rb) {
        rb = Ref<Rigidbody>(&GetGameObject().AddComponent<Rigidbody>());
    }
}

void InventoryObject::SetBodyDynamic(bool dynamic) const {
    if (Rigidbody* body = rb.Get()) {
        body->SetKinematic(!dynamic);
        body->SetUseGravity(dynamic);
    }
}

void InventoryObject::SetHeld(bool held) {
    if (held) {
        for (Collider* collider : GetComponentsInChildren<Collider>(true)) {
            // Only colliders that were solid are noted, so those that were triggers from the start
            // stay triggers after release. A second call while held finds no solid ones and adds
            // nothing.
            if (!collider->IsTrigger()) {
                collider->SetTrigger(true);
                passing.emplace_back(collider);
            }
        }
        return;
    }
    for (const Ref<Collider>& collider : passing) {
        // A collider may have been destroyed while the object was held.
        if (collider) {
            collider->SetTrigger(false);
        }
    }
    passing.clear();
}

void InventoryObject::Select() {
    _isSelected = true;
    SetHeld(true);
    SetBodyDynamic(false);
}

void InventoryObject::Select(int senderViewId) {
    Select();
    holderViewId = senderViewId;
}

void InventoryObject::Deselect() {
    _isSelected = false;
    holderViewId = 0;
    SetHeld(false);
    // Without a sender the release is taken as this client's own, so the body becomes dynamic
    // whoever owns it; the overload with a view id does that only for the owner.
    SetBodyDynamic(true);
}

void InventoryObject::Deselect(int) {
    _isSelected = false;
    holderViewId = 0;
    SetHeld(false);
    SetBodyDynamic(IsMine());
}

void InventoryObject::RPC_UseAsFood(int eaterViewId, const RpcInfo& info) {
    if (!isFood) {
        return;
    }
    if (Network::Client().ActingOwnerOf(eaterViewId) != info.sender) {
        Log::Warning(Tag, "'{}': actor {} tried to feed view {}, which is not theirs; dropped", Name(),
                     info.sender, eaterViewId);
        return;
    }
    // If two characters eat at once, each client handles the first call, sets eaten, and turns the
    // second away here, even before the owner's removal arrives.
    if (eaten) {
        Log::Info(Tag, "'{}' was already eaten; view {} gets nothing", Name(), eaterViewId);
        return;
    }
    const bool usedUp = consumeOnUse && !CharacterMotor::InfiniteFood();
    eaten = usedUp;
    CharacterMotor* eater = CharacterMotor::Find(eaterViewId);
    // The eater and the food may belong to different clients, so each half below checks its own
    // owner.
    if (eater != nullptr && eater->IsMine()) {
        eater->RestoreHunger(hungerRestoreValue);
        if (healthRestoreValue > 0.0f) {
            eater->ApplyHeal(healthRestoreValue);
        }
    }
    if (usedUp && IsMine()) {
        ViewCall::DestroyEverywhere(*this);
    }
}

void InventoryObject::PrepareUseEffect() {
    const GameObject* effect = effectRootOnUse.Get();
    // An effect root that is the object itself is left alone, since hiding it would hide the whole
    // object.
    if (!isUsable || !hideEffectRootUntilFirstUse || effect == nullptr || effect == &GetGameObject()) {
        return;
    }
    // The spawn state is played before the root is hidden, because the animator may sit under that
    // root.
    if (Animator* animator = EffectAnimator(); animator != nullptr && !animatorStateOnSpawn.empty()) {
        animator->Play(animatorStateOnSpawn);
    }
    ShowEffectRoot(false);
    _useEffectActive = false;
}

void InventoryObject::RPC_ApplyUseEffects() {
    if (!isUsable) {
        return;
    }
    // Without an off trigger each use fires the same effect again. With one, uses alternate: the
    // first turns the effect on, the second off, the third on.
    if (useAnimatorTriggerOff.empty()) {
        ShowEffectRoot(true);
        FireTrigger(useAnimatorTrigger);
        return;
    }
    _useEffectActive = !_useEffectActive;
    if (_useEffectActive) {
        ShowEffectRoot(true);
        FireTrigger(useAnimatorTrigger);
    } else {
        FireTrigger(useAnimatorTriggerOff);
        ShowEffectRoot(false);
    }
}

Animator* InventoryObject::EffectAnimator() const {
    return useAnimator ? useAnimator.Get() : GetComponentInChildren<Animator>(true);
}

void InventoryObject::FireTrigger(const std::string& trigger) const {
    Animator* animator = EffectAnimator();
    // An empty name, a missing animator or a parameter that is no trigger makes this do nothing.
    if (!trigger.empty() && animator != nullptr &&
        animator->HasParameter(trigger, AnimatorParameterType::Trigger)) {
        animator->SetTrigger(trigger);
    }
}

void InventoryObject::ShowEffectRoot(bool show) const {
    if (GameObject* effect = effectRootOnUse.Get(); effect != nullptr && effect != &GetGameObject()) {
        effect->SetActive(show);
    }
}

} // namespace ruckus
