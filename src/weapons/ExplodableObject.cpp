/*
 * Turns damage counted on one client into an explosion on all of them. ApplyDamage lowers _hp and,
 * on reaching zero, calls Explode through the network view or directly. Explode shows the effect
 * and schedules the removal.
 */
#include "weapons/ExplodableObject.h"

#include "platform/content/ComponentType.h"
#include "platform/core/Log.h"
#include "platform/net/NetView.h"
#include "platform/net/RpcRegistry.h"
#include "weapons/NetworkedDestroy.h"
#include "weapons/WeaponsPoolManager.h"

#include <cmath>

namespace ruckus {

namespace {

constexpr std::string_view Tag = "weapons";

const ComponentType<ExplodableObject> type{"ExplodableObject", {Field("_hp", &ExplodableObject::_hp)}};

const bool registered =
    RpcRegistry::Add("Explode", &ExplodableObject::Explode, RpcTarget::All, RpcSenders::AnyMember);

} // namespace

void ExplodableObject::ApplyDamage(float val, int) {
    // A NaN would make _hp NaN, which fails the test for remaining points and sets off the prop at
    // once; a negative value would heal.
    if (!std::isfinite(val) || val < 0.0f) {
        Log::Warning(Tag, "prop \"{}\" ignores damage {}", Name(), val);
        return;
    }
    if (_hp <= 0.0f) {
        return;
    }
    // From 40, a hit of 25 leaves 15 and returns; a further 20 gives -5 and explodes.
    _hp -= val;
    if (_hp > 0.0f) {
        return;
    }
    const auto* view = GetComponent<NetView>();
    // Without a positive view id the call cannot be addressed to other clients, so only this copy
    // explodes.
    if (view != nullptr && view->ViewId() > 0) {
        view->Rpc("Explode", RpcTarget::All);
    } else {
        Explode();
    }
}

void ExplodableObject::ApplyHeal(float val) {
    if (std::isfinite(val)) {
        _hp += val;
    }
}

void ExplodableObject::Explode() {
    // Several clients can each use up their own count and send the call; later arrivals end here.
    if (exploded) {
        return;
    }
    exploded = true;
    if (WeaponsPoolManager* pools = WeaponsPoolManager::instance()) {
        pools->ShowCarExplosion(GetTransform().Position(), GetTransform().Rotation());
    }
    // A prop of the map is removed by every client from its own copy of the map; a spawned one
    // by its owner, for everyone.
    const auto* view = GetComponent<NetView>();
    if (view == nullptr || view->IsSceneView() || view->IsMine()) {
        Invoke(
            "Remove", [this] { NetworkedDestroy::Destroy(GetGameObject()); }, RemoveDelay);
    }
}

} // namespace ruckus
