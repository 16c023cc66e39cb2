#pragma once

#include "platform/core/ComponentBase.h"

namespace ruckus {

/// A soft dark disc on the ground under its object: the cheap shadow that tells a player where
/// a jumping character or a thrown grenade will land. The ground is the nearest collider below
/// the object within `maxDistance`; with none there, no disc is drawn.
class BlobShadow : public ComponentBase<BlobShadow> {
public:
    /// Diameter of the disc in world units.
    float size = 1.0f;
    float maxDistance = 20.0f;
    /// 0 = invisible, 1 = black.
    float darkness = 0.45f;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace ruckus
