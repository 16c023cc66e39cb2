/*
 * Keeps one mask per layer, all layers set at first. Each change is written to both layers' masks,
 * so a lookup reads just one row.
 */
#include "platform/physics/LayerCollisionMatrix.h"

#include "platform/core/Log.h"

namespace ruckus {

LayerCollisionMatrix::LayerCollisionMatrix() {
    rows.fill(LayerMask::All());
}

void LayerCollisionMatrix::Set(int a, int b, bool collide) {
    if (!LayerMask::IsLayer(a) || !LayerMask::IsLayer(b)) {
        Log::Warning("physics", "layer collision {} / {} ignored: layers are 0..31", a, b);
        return;
    }
    // Both rows change together: Set(2, 5, false) clears bit 5 in rows[2] and bit 2 in rows[5].
    rows[a] = collide ? rows[a].With(b) : rows[a].Except(b);
    rows[b] = collide ? rows[b].With(a) : rows[b].Except(a);
}

bool LayerCollisionMatrix::Collide(int a, int b) const {
    return LayerMask::IsLayer(a) && LayerMask::IsLayer(b) && rows[a].Contains(b);
}

LayerMask LayerCollisionMatrix::CollidesWith(int layer) const {
    return LayerMask::IsLayer(layer) ? rows[layer] : LayerMask::None();
}

} // namespace ruckus
