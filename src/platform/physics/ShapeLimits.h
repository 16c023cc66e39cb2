#pragma once

namespace ruckus {

/// Sizes the physics shapes keep to.
struct ShapeLimits {
    /// The smallest half size or radius of a shape; smaller ones are raised to it.
    static constexpr float MinimumSize = 0.001f;
    /// Bullet's collision margin, which keeps its contact tests stable.
    static constexpr float Margin = 0.04f;
};

} // namespace ruckus
