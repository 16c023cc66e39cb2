#pragma once

#include "platform/anim/Animator.h"
#include "platform/content/ComponentType.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "sandbox/InventoryItem.h"

#include <string>
#include <vector>

namespace ruckus {

class Transform;
struct RpcInfo;

/// A sandbox object that characters can hold, place, use and eat. Its owner simulates it; the
/// other clients show it where its owner's pose stream puts it, with a body that only follows.
class InventoryObject : public ComponentBase<InventoryObject, InventoryItem> {
public:
    bool shouldDeselectAfterCreation = false;
    bool isPhysicsObject = false;
    Ref<Rigidbody> rb;
    std::string itemIcon;
    bool isSelectable = true;
    bool isUsable = false;
    bool isFood = false;
    float hungerRestoreValue = 25.0f;
    float healthRestoreValue = 0.0f;
    bool consumeOnUse = true;
    Ref<Animator> useAnimator;
    std::string useAnimatorTrigger;
    std::string useAnimatorTriggerOff;
    bool hideEffectRootUntilFirstUse = false;
    std::string animatorStateOnSpawn;
    Ref<GameObject> effectRootOnUse;
    bool _useEffectActive = false;
    bool raycastGroundForSpawnPoint = false;
    /// The selection point while held.
    Ref<Transform> tempHitPoint;
    /// The view id of the character that holds it; 0 when none does.
    int holderViewId = 0;

    /// The icon of the object's shop entry when it has one, else its own.
    virtual std::string icon() const;
    /// Some character holds it.
    virtual bool isSelected() const { return _isSelected; }
    /// The size of its collider's bounds; one unit each way without a collider.
    Vector3 Size() const;

    virtual void Select();
    virtual void Select(int senderViewId);
    virtual void Deselect();
    virtual void Deselect(int senderViewId);

    void Awake() override;
    void Update() override;

    /// Remote call, in the order the server relays them: the eater's owner restores its hunger
    /// and health; the food's owner removes food that is used up. Food that is used up feeds
    /// only its first eater, however many ate it at once.
    void RPC_UseAsFood(int eaterViewId, const RpcInfo& info);
    /// Remote call: plays the use effect (lamps, statues).
    void RPC_ApplyUseEffects();
    /// Eaten food that is used up; it feeds nobody else.
    bool Eaten() const { return eaten; }

    /// Every field of this class, for its own type and the types derived from it.
    template <class T>
    static std::vector<FieldOf<T>> ContentFields();

protected:
    /// A copy on a client that does not own it only follows the owner's stream; the owner's
    /// body falls and collides. Runs as the ownership changes.
    virtual void FollowOwnership(bool mine);
    void SetBodyDynamic(bool dynamic) const;
    /// A held object passes through everything, its holder included, so swinging it round never
    /// shoves a character through the floor; let go, it is solid again.
    void SetHeld(bool held);
    bool _isSelected = false;

private:
    void EnsureBody();
    void PrepareUseEffect();
    Animator* EffectAnimator() const;
    void FireTrigger(const std::string& trigger) const;
    void ShowEffectRoot(bool show) const;

    bool eaten = false;
    bool wasMine = false;
    /// The colliders made to pass through while held.
    std::vector<Ref<Collider>> passing;
};

template <class T>
std::vector<FieldOf<T>> InventoryObject::ContentFields() {
    using O = InventoryObject;
    return {Field("id", &O::id),
            Field("categoryId", &O::categoryId),
            Field("category", &O::category),
            Field("hp", &O::hp),
            Field("order", &O::order),
            Field("_prefabName", &O::_prefabName),
            Field("shouldDeselectAfterCreation", &O::shouldDeselectAfterCreation),
            Field("isPhysicsObject", &O::isPhysicsObject),
            Field("itemIcon", &O::itemIcon),
            Field("isSelectable", &O::isSelectable),
            Field("isUsable", &O::isUsable),
            Field("isFood", &O::isFood),
            Field("hungerRestoreValue", &O::hungerRestoreValue),
            Field("healthRestoreValue", &O::healthRestoreValue),
            Field("consumeOnUse", &O::consumeOnUse),
            Field("useAnimator", &O::useAnimator),
            Field("useAnimatorTrigger", &O::useAnimatorTrigger),
            Field("useAnimatorTriggerOff", &O::useAnimatorTriggerOff),
            Field("hideEffectRootUntilFirstUse", &O::hideEffectRootUntilFirstUse),
            Field("animatorStateOnSpawn", &O::animatorStateOnSpawn),
            Field("effectRootOnUse", &O::effectRootOnUse),
            Field("raycastGroundForSpawnPoint", &O::raycastGroundForSpawnPoint)};
}

} // namespace ruckus
