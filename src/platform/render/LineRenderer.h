#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace ruckus {

/// A polyline through world points (or points local to the object without `useWorldSpace`),
/// drawn one pixel wide in a flat colour.
class LineRenderer : public ComponentBase<LineRenderer> {
public:
    Color color = Color::White;
    bool useWorldSpace = true;

    int PositionCount() const { return static_cast<int>(positions.size()); }
    /// Grows or shrinks the point list; new points are at the origin.
    void SetPositionCount(int count);
    /// Ignored (with a log line) outside 0..PositionCount()-1.
    void SetPosition(int index, Vector3 position);
    /// The points in world space.
    std::vector<Vector3> WorldPositions() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Vector3> positions;
};

} // namespace ruckus
