/*
 * Switches an object's collider, schedules its destruction and swaps the picture on its renderer;
 * a missing collider is simply skipped.
 */
#include "sandbox/ItemControl.h"

#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace ruckus {

namespace {

const ComponentType<ItemControl> type{"ItemControl",
                                      {Field("mat", &ItemControl::mat), Field("tex", &ItemControl::tex),
                                       Field("coll", &ItemControl::coll),
                                       Field("waitTime", &ItemControl::waitTime)}};

} // namespace

void ItemControl::InitBullet() {
    if (coll) {
        coll->SetEnabled(true);
    }
    // The end is scheduled whether or not there is a collider.
    Object::Destroy(GetGameObject(), waitTime);
}

void ItemControl::DestroyItem(float wait) {
    if (coll) {
        // The object can stay in view for the whole wait, so its collider is switched off now
        // rather than with it.
        coll->SetEnabled(false);
    }
    Object::Destroy(GetGameObject(), wait);
}

void ItemControl::ChangeTexture(int idx) {
    if (tex.empty() || !mat) {
        Log::Warning("sandbox", "'{}' has no pictures or no renderer to show them", GetGameObject().Name());
        return;
    }
    // With three pictures, 0 to 2 are shown as asked, while 3 or -1 shows picture 0.
    const bool inRange = idx >= 0 && static_cast<size_t>(idx) < tex.size();
    mat->texture = tex[inRange ? static_cast<size_t>(idx) : 0];
}

void ItemControl::ChangeTextureRandom() {
    // The empty list needs no check here, as ChangeTexture warns and returns.
    ChangeTexture(Random::Range(0, static_cast<int>(tex.size())));
}

} // namespace ruckus
