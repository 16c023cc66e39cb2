#pragma once

namespace ruckus {

/// How a tween's progress maps to its value over time.
enum class Ease {
    Linear,
    OutQuad, ///< the default: fast start, soft landing
    InQuad,
    InOutQuad,
};

/// Eased progress for linear progress t in [0, 1].
float Evaluate(Ease ease, float t);

} // namespace ruckus
