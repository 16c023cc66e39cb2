#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <optional>

namespace ruckus {

class Transform;

/// A world position and rotation.
struct Pose {
    Vector3 position;
    Quaternion rotation;
};

/// Where an instantiated copy goes: under parent (null: the active scene's root), either at pose
/// (world) or, without one, at the original's local pose under a parent (or its world pose with
/// worldPositionStays or without a parent).
struct Placement {
    Transform* parent = nullptr;
    bool worldPositionStays = false;
    std::optional<Pose> pose;
};

} // namespace ruckus
