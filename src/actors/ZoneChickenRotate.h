#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace ruckus {

class RectTransform;

/// Turns a preview model about the vertical axis as a finger or the mouse drags sideways across
/// a zone of the screen, and lets it spin out after the release.
class ZoneChickenRotate : public ComponentBase<ZoneChickenRotate> {
public:
    /// Where a drag must begin.
    Ref<RectTransform> rotationZone;
    /// Degrees per pixel dragged.
    float sensitivity = 0.2f;
    /// How fast the spin dies out after the release.
    float lerpSpeed = 5.0f;
    float rotationVelocity = 0.0f;
    Vector2 lastPos;
    bool isDragging = false;

    void Update() override;

private:
    /// The first touch, or the mouse without touches: where it is, whether it went down, moved or
    /// went up this frame.
    struct Pointer {
        Vector2 position;
        bool pressed = false;
        bool moved = false;
        bool released = false;
    };
    static Pointer ReadPointer();
    bool InZone(Vector2 position) const;
};

} // namespace ruckus
