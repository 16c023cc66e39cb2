/*
 * Eases the camera's local position toward a goal, which is the starting place plus a bob offset
 * while the movement axes are pushed. Because the bob changes the goal and not the camera
 * directly, starting and stopping cause no jump. The local rotation eases back to identity
 * alongside.
 */
#include "cameras/RealisticCamera.h"

#include "platform/content/ComponentType.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/math/Vector2.h"

#include <cmath>

namespace ruckus {

namespace {

const ComponentType<RealisticCamera> type{
    "RealisticCamera",
    {Field("bobFreq", &RealisticCamera::bobFreq), Field("bobHor", &RealisticCamera::bobHor),
     Field("bobVer", &RealisticCamera::bobVer), Field("rotSmooth", &RealisticCamera::rotSmooth)}};

/// The share of the way to the bob's point the camera moves each frame.
constexpr float kFollow = 0.1f;

} // namespace

void RealisticCamera::Start() {
    startPosition = GetTransform().LocalPosition();
}

void RealisticCamera::LateUpdate() {
    const Vector2 keys{Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
    Vector3 goal = startPosition;
    if (keys.Magnitude() > 0.1f) {
        // The timer stands still without input, so the next bob resumes at the phase where the
        // last one stopped.
        timer += Time::DeltaTime() * bobFreq;
        // Half the frequency sideways gives one sway for every two rises and falls.
        goal += Vector3{std::cos(timer * 0.5f) * bobHor, std::sin(timer) * bobVer, 0.0f};
    }
    Transform& camera = GetTransform();
    camera.SetLocalPosition(Vector3::Lerp(camera.LocalPosition(), goal, kFollow));
    camera.SetLocalRotation(
        Quaternion::Slerp(camera.LocalRotation(), Quaternion::Identity, Time::DeltaTime() * rotSmooth));
}

} // namespace ruckus
