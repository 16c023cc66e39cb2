/*
 * Times a placed barrel and carries out its blast. Start arms a named timer that leads to Explode,
 * which first asks BeginExplosion for leave, then deals damage, clears placed objects on the
 * master client and recycles the barrel last.
 */
#include "weapons/BigBarrelBomb.h"

#include "platform/content/ComponentType.h"
#include "platform/net/NetView.h"
#include "platform/net/Network.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "sandbox/InventoryItem.h"
#include "weapons/NetworkedDestroy.h"

#include <algorithm>
#include <vector>

namespace ruckus {

namespace {

constexpr std::string_view FuseKey = "BarrelFuse";

const ComponentType<BigBarrelBomb> type{"BigBarrelBomb",
                                        {Field("damage", &BigBarrelBomb::damage),
                                         Field("type", &BigBarrelBomb::type),
                                         Field("damageRadius", &BigBarrelBomb::damageRadius)}};

} // namespace

void BigBarrelBomb::Start() {
    GetTransform().SetRotation(Quaternion::Identity);
    Invoke(
        std::string(FuseKey), [this] { Explode(); }, Fuse);
}

void BigBarrelBomb::Throw(float, float) {
    if (auto* body = GetComponent<Rigidbody>()) {
        body->SetVelocity(GetTransform().Forward() * ThrowSpeed);
    }
}

void BigBarrelBomb::Explode() {
    if (!BeginExplosion(BulletType::Grenade)) {
        return;
    }
    // Explode can also be called before the fuse runs out; the pending timer must not fire on a
    // barrel that was already recycled.
    CancelInvoke(FuseKey);
    DamageInRadius();
    if (Network::Client().IsMasterClient()) {
        DestroyPlacedObjects();
    }
    OnRecycle();
}

void BigBarrelBomb::DestroyPlacedObjects() const {
    std::vector<Ref<GameObject>> placed;
    for (Collider* collider : Physics::OverlapSphere(GetTransform().Position(), damageRadius)) {
        auto* item = collider->GetComponentInParent<InventoryItem>();
        // The barrel may itself carry an InventoryItem; it is skipped because OnRecycle deals with
        // it.
        if (item == nullptr || &item->GetGameObject() == &GetGameObject()) {
            continue;
        }
        const Ref<GameObject> object(item->GetGameObject());
        // The overlap reports colliders, not objects: an item with three colliders is met three
        // times but listed once.
        if (std::find(placed.begin(), placed.end(), object) == placed.end()) {
            placed.push_back(object);
        }
    }
    for (const Ref<GameObject>& object : placed) {
        // Destroying one entry may take another with it, so each reference is tested again at its
        // turn.
        if (object) {
            NetworkedDestroy::Destroy(*object);
        }
    }
}

} // namespace ruckus
