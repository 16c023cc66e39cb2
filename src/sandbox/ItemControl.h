#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace ruckus {

class Collider;
class MeshRenderer;

/// The look and lifetime of a catalogue object: which of its pictures it shows, and a timed end
/// for objects thrown out like bullets.
class ItemControl : public ComponentBase<ItemControl> {
public:
    Ref<MeshRenderer> mat;
    /// The pictures the renderer can show (content paths).
    std::vector<std::string> tex;
    Ref<Collider> coll;
    float waitTime = 0.0f;

    /// Makes the object solid and ends it waitTime later.
    void InitBullet();
    /// Ends the object wait seconds from now; it stops colliding at once.
    void DestroyItem(float wait);
    /// Shows picture idx; the first one for an index out of range.
    void ChangeTexture(int idx);
    void ChangeTextureRandom();
};

} // namespace ruckus
