#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/net/NetView.h"

namespace ruckus {

/// Pose replication, set on the templates of objects that have no stream of their own: the
/// owner's copy sends the object's position and rotation at the stream rate, and every other copy
/// moves towards the newest pose at the speed the samples show (or jumps to it), so it never
/// runs ahead of what the owner sent.
class NetTransformSync final : public ComponentBase<NetTransformSync>, public IStreamObserver {
public:
    bool syncPosition = true;
    bool syncRotation = true;
    /// Move smoothly towards the newest pose rather than jump to it.
    bool interpolate = true;

    void OnSerialize(NetStream& stream) override;
    void Update() override;

private:
    void Receive(NetStream& stream);

    bool hasTarget = false;
    Vector3 targetPosition;
    Quaternion targetRotation;
    /// World units and degrees per second between the last two samples.
    float speed = 0;
    float turnRate = 0;
    double lastSample = -1;
};

} // namespace ruckus
