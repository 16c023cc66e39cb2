#pragma once

#include "platform/math/Vector2.h"

#include <vector>

namespace ruckus {

/// A name plate as placed on the screen this frame: the middle of its bottom edge, its size, and
/// how far its character is from the camera.
struct PlateBox {
    Vector2 position;
    Vector2 size;
    float depth = 0.0f;
};

/// Lifts plates that would cover each other: the nearest character's plate stays where it is and
/// each farther one that overlaps a plate already placed moves up above it, so every name stays
/// readable when characters stand together.
void StackPlates(std::vector<PlateBox>& plates);

} // namespace ruckus
