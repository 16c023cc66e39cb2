#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

#include <vector>

namespace ruckus {

class Transform;

/// A decoration that walks round its points for ever, turning smoothly towards the next. Not
/// networked: every client walks its own.
class ChickenPatrol : public ComponentBase<ChickenPatrol> {
public:
    std::vector<Ref<Transform>> points;
    /// Units per second.
    float speed = 3.0f;
    /// How fast it turns: the share of the way to the facing wanted, per second.
    float rotationSpeed = 5.0f;
    int currentPoint = 0;

    /// Within this distance of a point it goes on to the next.
    static constexpr float Reached = 0.1f;

    void Update() override;
};

} // namespace ruckus
