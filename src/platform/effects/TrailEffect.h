#pragma once

#include "platform/content/ComponentType.h"
#include "platform/core/ComponentBase.h"
#include "platform/effects/TimedEffect.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace ruckus {

/// A streak behind a moving object (bullets, arrows, missiles): while playing it records the
/// object's position every frame and forgets points older than `time` seconds. Clear drops them,
/// so a projectile reused from a pool does not draw a streak from where it was last.
class TrailEffect : public ComponentBase<TrailEffect, TimedEffect> {
public:
    /// Seconds a point of the trail lives.
    float time = 0.3f;

    void Update() override;
    void Clear() override { points.clear(); }

    struct Point {
        Vector3 position;
        float age = 0.0f;
    };
    const std::vector<Point>& Points() const { return points; }

    static const ComponentType<TrailEffect> contentType;

private:
    std::vector<Point> points;
};

} // namespace ruckus
