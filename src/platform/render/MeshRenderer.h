#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/math/Color.h"
#include "platform/render/MeshData.h"

#include <string>
#include <vector>

namespace ruckus {

/// Draws one simple shape at its object's pose and scale, in a colour, optionally textured.
/// `texture` is a PNG path under the content folder (empty: colour only), tinted by the colour.
/// With `tiling` above 0 the texture repeats every that many metres in the world, projected on
/// each face from the axis it faces most, so a stretched wall keeps its bricks' size; at 0 it is
/// stretched once over each face of the shape.
class MeshRenderer : public ComponentBase<MeshRenderer> {
public:
    PrimitiveType shape = PrimitiveType::Box;
    Color color = Color::White;
    std::string texture;
    float tiling = 0.0f;

    /// The enabled renderers of the current engine, in the order they were enabled.
    static const std::vector<MeshRenderer*>& Enabled();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace ruckus
