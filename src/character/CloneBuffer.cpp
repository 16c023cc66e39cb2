/*
 * Stores a character's received samples and turns them into the pose its clone shows. Depending on
 * where the delayed moment falls among them, PoseAt gives no pose, the newest sample unchanged, or
 * a blend of two neighbours.
 */
#include "character/CloneBuffer.h"

#include "platform/math/Mathf.h"

#include <cmath>

namespace ruckus {

bool CloneBuffer::Add(const BufferRecord& record) {
    if (!record.pos.IsFinite() || !std::isfinite(record.time) || !std::isfinite(record.spineAngle) ||
        !std::isfinite(record.eulerY)) {
        return false;
    }
    records.Add(record);
    return true;
}

std::optional<CloneBuffer::Pose> CloneBuffer::PoseAt(double networkTime, Vector3 currentEuler) const {
    if (records.Empty()) {
        return std::nullopt;
    }
    // A lone sample is shown at once, even if the delayed moment has not reached it yet.
    if (records.Count() == 1) {
        return StandOn(records.Newest(), currentEuler);
    }
    const double renderTime = records.RenderTime(networkTime);
    const std::optional<size_t> index = records.LastBefore(renderTime);
    if (!index) {
        return std::nullopt;
    }
    if (*index + 1 == records.Count()) {
        return StandOn(records.Newest(), currentEuler);
    }
    const BufferRecord& a = records[*index];
    const BufferRecord& b = records[*index + 1];
    const float smt = records.FractionAfter(*index, renderTime);
    // Yaw is blended as a rotation to take the short way round: halfway between 350 and 10 degrees
    // is 0, not 180.
    const Quaternion q1 = Quaternion::Euler(currentEuler.x, a.eulerY, currentEuler.z);
    const Quaternion q2 = Quaternion::Euler(currentEuler.x, b.eulerY, currentEuler.z);
    return Pose{Vector3::Lerp(a.pos, b.pos, smt), Quaternion::Slerp(q1, q2, smt),
                Mathf::LerpAngle(a.spineAngle, b.spineAngle, smt)};
}

CloneBuffer::Pose CloneBuffer::StandOn(const BufferRecord& record, Vector3 currentEuler) {
    return Pose{record.pos, Quaternion::Euler(currentEuler.x, record.eulerY, currentEuler.z),
                record.spineAngle};
}

} // namespace ruckus
