/*
 * Stores a line's points and keeps the component in the current render lists while it is enabled.
 * The count is set first, then the points within it. WorldPositions() returns a fresh list, with
 * the transform of that moment applied when the points are local.
 */
#include "platform/render/LineRenderer.h"

#include "platform/content/ComponentType.h"
#include "platform/core/Log.h"
#include "platform/render/RenderLists.h"

#include <algorithm>

namespace ruckus {

namespace {

const ComponentType<LineRenderer> type{
    "LineRenderer",
    {Field("color", &LineRenderer::color), Field("useWorldSpace", &LineRenderer::useWorldSpace)}};

} // namespace

void LineRenderer::SetPositionCount(int count) {
    // A negative count becomes 0; cast directly, it would be an enormous size. Shrinking drops
    // points from the end.
    positions.resize(static_cast<size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= PositionCount()) {
        Log::Warning("render", "line point {} is outside the {} points of '{}'", index, PositionCount(),
                     Name());
        return;
    }
    positions[static_cast<size_t>(index)] = position;
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) {
        return positions;
    }
    std::vector<Vector3> world;
    world.reserve(positions.size());
    for (const Vector3 p : positions) {
        world.push_back(GetTransform().TransformPoint(p));
    }
    return world;
}

void LineRenderer::OnEnable() {
    RenderLists::Current().lines.push_back(this);
}

void LineRenderer::OnDisable() {
    std::erase(RenderLists::Current().lines, this);
}

} // namespace ruckus
