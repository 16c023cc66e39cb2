/*
 * Keeps the orbit as two angles and a distance, changes them by the frame's mouse input and
 * rebuilds the whole pose from them and the target's position. Start takes the first angles from
 * the object's rotation. Without a target, input is ignored and the camera stays put.
 */
#include "cameras/MouseOrbit2.h"

#include "platform/content/ComponentType.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace ruckus {

namespace {

const ComponentType<MouseOrbit2> type{
    "MouseOrbit2",
    {Field("target", &MouseOrbit2::target), Field("distance", &MouseOrbit2::distance),
     Field("xSpeed", &MouseOrbit2::xSpeed), Field("ySpeed", &MouseOrbit2::ySpeed),
     Field("yMinLimit", &MouseOrbit2::yMinLimit), Field("yMaxLimit", &MouseOrbit2::yMaxLimit),
     Field("distanceMin", &MouseOrbit2::distanceMin), Field("distanceMax", &MouseOrbit2::distanceMax)}};

/// Pitch wrapped once into -360..360 before its limits.
float Wrapped(float angle) {
    if (angle < -360.0f) {
        return angle + 360.0f;
    }
    return angle > 360.0f ? angle - 360.0f : angle;
}

} // namespace

void MouseOrbit2::Start() {
    const Vector3 angles = GetTransform().EulerAngles();
    // The names follow the mouse axes, not the rotation axes: x holds the yaw and y the pitch.
    x = angles.y;
    y = angles.x;
}

void MouseOrbit2::LateUpdate() {
    const Transform* followed = target.Get();
    if (followed == nullptr) {
        return;
    }
    // Yaw speed grows with distance, pitch speed doesn't: at distance 5 and speed 120, an axis
    // value of 1 turns 12 degrees but tilts 2.4.
    x += Input::GetAxis("Mouse X") * xSpeed * distance * 0.02f;
    y = Mathf::Clamp(Wrapped(y - Input::GetAxis("Mouse Y") * ySpeed * 0.02f), yMinLimit, yMaxLimit);
    distance = Mathf::Clamp(distance - Input::GetAxis("Mouse ScrollWheel") * 5.0f, distanceMin, distanceMax);
    const Quaternion rotation = Quaternion::Euler(y, x, 0.0f);
    Vector3 position = followed->Position() + rotation * Vector3{0.0f, 0.0f, -distance};
    // Something between the target and the camera: the camera comes in front of it.
    RaycastHit hit;
    if (Physics::Linecast(followed->Position(), position, hit)) {
        // Uses the hit's distance without storing it, so the camera returns to its chosen distance
        // once the way is clear.
        position = followed->Position() + rotation * Vector3{0.0f, 0.0f, -hit.distance};
    }
    GetTransform().SetPositionAndRotation(position, rotation);
}

} // namespace ruckus
