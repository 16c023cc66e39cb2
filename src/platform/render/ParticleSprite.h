#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <cstdint>

namespace ruckus {

/// How a particle is painted on its camera-facing square: a soft round puff (smoke, fire,
/// dust), a spark streaked along its motion, a feather turning as it falls, a round drop with
/// a dark rim (cartoon blood), or a star (a hit).
enum class ParticleShape : uint8_t { Puff = 0, Spark = 1, Feather = 2, Drop = 3, Star = 4 };

/// One particle as the renderer draws it.
struct ParticleSprite {
    Vector3 position;
    /// Metres per second; sparks are streaked along it.
    Vector3 velocity;
    /// Metres across.
    float size = 0.2f;
    /// Radians about the view axis.
    float rotation = 0.0f;
    Color color = Color::White;
    ParticleShape shape = ParticleShape::Puff;
};

} // namespace ruckus
