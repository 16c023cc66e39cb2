/*
 * Turns the owner's pose samples into motion on the other copies. OnSerialize writes the pose or
 * hands a received one to Receive, which stores it as the target together with the speed needed to
 * reach it. Update then moves the transform towards that target each frame.
 */
#include "platform/net/NetTransformSync.h"

#include "platform/content/ComponentType.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/net/NetStream.h"
#include "platform/net/Network.h"

#include <algorithm>

namespace ruckus {

namespace {

const ComponentType<NetTransformSync> contentType{"NetTransformSync",
                                                  {Field("syncPosition", &NetTransformSync::syncPosition),
                                                   Field("syncRotation", &NetTransformSync::syncRotation),
                                                   Field("interpolate", &NetTransformSync::interpolate)}};

} // namespace

void NetTransformSync::OnSerialize(NetStream& stream) {
    if (!stream.IsWriting()) {
        Receive(stream);
        return;
    }
    if (syncPosition) {
        stream.Send(GetTransform().Position());
    }
    if (syncRotation) {
        stream.Send(GetTransform().Rotation());
    }
}

void NetTransformSync::Receive(NetStream& stream) {
    // A part that is not synced falls back to the last target, or to the present pose before the
    // first sample. A failed read returns before any state changes.
    Vector3 position = hasTarget ? targetPosition : GetTransform().Position();
    Quaternion rotation = hasTarget ? targetRotation : GetTransform().Rotation();
    if ((syncPosition && !stream.Receive(position)) || (syncRotation && !stream.Receive(rotation))) {
        return;
    }
    rotation = rotation.Normalized();
    if (!position.IsFinite() || !rotation.IsFinite() || rotation == Quaternion(0, 0, 0, 0)) {
        return;
    }
    const double now = Network::Time();
    // The floor of a millisecond keeps two samples read at the same time from dividing by zero. A
    // target 1 unit further after 0.1 s gives a speed of 10, which Update turns into 0.2 units in
    // a 0.02 s frame.
    const float interval = lastSample >= 0 ? std::max(static_cast<float>(now - lastSample), 0.001f) : 0;
    if (hasTarget && interval > 0) {
        speed = Vector3::Distance(targetPosition, position) / interval;
        turnRate = Quaternion::Angle(targetRotation, rotation) / interval;
    } else {
        // The first sample has no predecessor to measure a speed from, so the copy jumps to it.
        GetTransform().SetPositionAndRotation(position, rotation);
    }
    targetPosition = position;
    targetRotation = rotation;
    lastSample = now;
    hasTarget = true;
}

void NetTransformSync::Update() {
    const NetView* view = GetGameObject().GetComponent<NetView>();
    if (!hasTarget || view == nullptr || view->IsMine()) {
        return;
    }
    Transform& transform = GetTransform();
    if (!interpolate) {
        transform.SetPositionAndRotation(targetPosition, targetRotation);
        return;
    }
    const float deltaTime = Time::DeltaTime();
    transform.SetPositionAndRotation(
        Vector3::MoveTowards(transform.Position(), targetPosition, speed * deltaTime),
        Quaternion::RotateTowards(transform.Rotation(), targetRotation, turnRate * deltaTime));
}

} // namespace ruckus
