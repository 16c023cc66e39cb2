/*
 * Stores received placements with their arrival times and each frame puts a remote object where it
 * stood slightly in the past. AddStreamPack filters and buffers the samples, and Update applies
 * what PlacementAt works out for the current network time. An object without a NetView is treated
 * as remote.
 */
#include "character/SmoothMove.h"

#include "platform/content/ComponentType.h"
#include "platform/core/Log.h"
#include "platform/net/NetView.h"
#include "platform/net/Network.h"

#include <cmath>

namespace ruckus {

namespace {

const ComponentType<SmoothMove> type{"SmoothMove", {}};

/// Below this squared length a received rotation carries no direction.
constexpr float kZeroRotation = 1e-12f;

} // namespace

void SmoothMove::Start() {
    view = GetComponent<NetView>();
}

void SmoothMove::Update() {
    count = static_cast<int>(records.Count());
    if (view && view->IsMine()) {
        return;
    }
    if (const std::optional<BufferRecord> placement = PlacementAt(Network::Time())) {
        GetTransform().SetPositionAndRotation(placement->pos, placement->rot);
    }
}

void SmoothMove::AddStreamPack(Vector3 pos, Quaternion rot) {
    AddStreamPack(pos, rot, Network::Time());
}

void SmoothMove::AddStreamPack(Vector3 pos, Quaternion rot, double time) {
    // Checked before storing, because a zero rotation cannot be normalized and a single NaN would
    // pass through the interpolation into the transform.
    if (!pos.IsFinite() || !rot.IsFinite() || Quaternion::Dot(rot, rot) < kZeroRotation ||
        !std::isfinite(time)) {
        Log::Info("net", "'{}': dropped a sample that is no placement", GetGameObject().Name());
        return;
    }
    const BufferRecord record{pos, rot.Normalized(), time};
    if (!first) {
        first = record;
    }
    records.Add(record);
}

std::optional<SmoothMove::BufferRecord> SmoothMove::PlacementAt(double networkTime) const {
    if (records.Empty()) {
        return std::nullopt;
    }
    const double renderTime = records.RenderTime(networkTime);
    const std::optional<size_t> index = records.LastBefore(renderTime);
    // The render time is earlier than all samples, as happens just after the first one arrives, so
    // the object waits at the oldest.
    if (!index) {
        return records.Oldest();
    }
    // There is no later sample to move towards, so the object holds still at the newest instead of
    // being carried on past it.
    if (*index + 1 == records.Count()) {
        return records.Newest();
    }
    const BufferRecord& a = records[*index];
    const BufferRecord& b = records[*index + 1];
    // With a at 10.0, b at 10.1 and a network time of 10.225, the render time is 10.025 and t is
    // 0.25, a quarter of the way from a to b.
    const float t = records.FractionAfter(*index, renderTime);
    return BufferRecord{Vector3::Lerp(a.pos, b.pos, t), Quaternion::Lerp(a.rot, b.rot, t), renderTime};
}

} // namespace ruckus
