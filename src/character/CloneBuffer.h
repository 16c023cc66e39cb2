#pragma once

#include "character/BufferedPositions.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <optional>

namespace ruckus {

/// Where a character clone stands, from its owner's state stream: the received samples and the
/// interpolation that places the clone 0.2 s in the past between the two samples that bracket
/// that moment. There is no extrapolation: when samples stop, the clone stays on the newest.
class CloneBuffer {
public:
    /// One received sample.
    struct BufferRecord {
        Vector3 pos;
        /// The receiving client's network clock when the sample arrived.
        double time = 0;
        /// Pitch of the top-body bone, degrees.
        float spineAngle = 0.0f;
        /// Yaw of the character, degrees.
        float eulerY = 0.0f;
    };

    /// The clone's pose at one moment.
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        float spineAngle = 0.0f;
    };

    /// Seconds the clones are drawn behind the network clock.
    static constexpr double InterpolationDelay = BufferedPositions<BufferRecord>::InterpolationDelay;

    /// The moment a clone shows at this network-clock time.
    static constexpr double RenderTime(double networkTime) {
        return BufferedPositions<BufferRecord>::RenderTime(networkTime);
    }

    /// Appends a sample (a fifth drops the oldest); false, and nothing kept, for a sample with a
    /// value that is not finite.
    bool Add(const BufferRecord& record);

    /// The pose at this network-clock time. The clone keeps its pitch and roll (`currentEuler`'s
    /// x and z) and takes yaw and spine from the samples. None while the clone should keep its
    /// current pose: no sample yet, or every sample newer than the moment drawn.
    std::optional<Pose> PoseAt(double networkTime, Vector3 currentEuler) const;

    const BufferedPositions<BufferRecord>& Records() const { return records; }

private:
    static Pose StandOn(const BufferRecord& record, Vector3 currentEuler);

    BufferedPositions<BufferRecord> records;
};

} // namespace ruckus
