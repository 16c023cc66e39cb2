#pragma once

#include "character/BufferedPositions.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <optional>

namespace ruckus {

class NetView;

/// Smooth placement of a networked object that is not ours, 0.2 s in the past between the two
/// received samples that bracket that moment. The object's own stream reader feeds it (the car
/// does); on the owner it does nothing.
class SmoothMove : public ComponentBase<SmoothMove> {
public:
    struct BufferRecord {
        Vector3 pos;
        Quaternion rot;
        /// This client's network clock when the sample arrived.
        double time = 0;
    };

    /// The very first sample ever received.
    std::optional<BufferRecord> first;
    /// How many samples the buffer holds, as of this frame.
    int count = 0;

    void Start() override;
    void Update() override;

    /// A received sample, stamped with the network clock now. A position or rotation that is
    /// not finite, or a zero rotation, is dropped; the rotation is kept at unit length.
    void AddStreamPack(Vector3 pos, Quaternion rot);
    /// The same with the arrival time given.
    void AddStreamPack(Vector3 pos, Quaternion rot, double time);

    /// Where the object stands at this network-clock time; none before any sample.
    std::optional<BufferRecord> PlacementAt(double networkTime) const;

    const BufferedPositions<BufferRecord>& Records() const { return records; }

private:
    BufferedPositions<BufferRecord> records;
    Ref<NetView> view;
};

} // namespace ruckus
