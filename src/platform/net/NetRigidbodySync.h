#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/net/NetView.h"

namespace ruckus {

/// Replicates a rigid body's velocities alongside the pose, for copies whose physics keeps
/// moving them between samples. Put it after the NetTransformSync of the same object.
class NetRigidbodySync final : public ComponentBase<NetRigidbodySync>, public IStreamObserver {
public:
    bool syncVelocity = true;
    bool syncAngularVelocity = true;

    void OnSerialize(NetStream& stream) override;
};

} // namespace ruckus
