/*
 * Carries a body's linear and angular velocity through the object's shared state stream, one call
 * serving both the writing and the reading side.
 */
#include "platform/net/NetRigidbodySync.h"

#include "platform/content/ComponentType.h"
#include "platform/net/NetStream.h"
#include "platform/physics/Rigidbody.h"

namespace ruckus {

namespace {

const ComponentType<NetRigidbodySync> contentType{
    "NetRigidbodySync",
    {Field("syncVelocity", &NetRigidbodySync::syncVelocity),
     Field("syncAngularVelocity", &NetRigidbodySync::syncAngularVelocity)}};

} // namespace

void NetRigidbodySync::OnSerialize(NetStream& stream) {
    Rigidbody* body = GetGameObject().GetComponent<Rigidbody>();
    Vector3 velocity = body != nullptr ? body->Velocity() : Vector3::Zero;
    Vector3 angular = body != nullptr ? body->AngularVelocity() : Vector3::Zero;
    if (stream.IsWriting()) {
        if (syncVelocity) {
            stream.Send(velocity);
        }
        if (syncAngularVelocity) {
            stream.Send(angular);
        }
        return;
    }
    // The values are read even without a body, so the next observer starts at its own data. A
    // velocity that is not synced keeps the body's present value and is set back unchanged.
    const bool read =
        (!syncVelocity || stream.Receive(velocity)) && (!syncAngularVelocity || stream.Receive(angular));
    if (read && body != nullptr && velocity.IsFinite() && angular.IsFinite()) {
        body->SetVelocity(velocity);
        body->SetAngularVelocity(angular);
    }
}

} // namespace ruckus
