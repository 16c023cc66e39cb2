/*
 * Runs in two phases: SetTarget starts the LookBack routine, which moves the camera itself, and
 * LateUpdate then places it beside the target every frame. lookingFX hands control over and keeps
 * the two from writing the same transform.
 */
#include "cameras/KillerCamera.h"

#include "cameras/CameraLinks.h"
#include "character/CharacterMotor.h"
#include "platform/content/ComponentType.h"
#include "platform/core/RoutineWaits.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace ruckus {

namespace {

const ComponentType<KillerCamera> type{"KillerCamera"};

} // namespace

void KillerCamera::Enable() {
    BaseCamera::Enable();
    Detach();
}

void KillerCamera::Disable() {
    // A stopped routine doesn't reach the line that clears lookingFX, so the flag is cleared here.
    StopAllRoutines();
    lookingFX = false;
    SetEnabled(false);
    target = {};
}

void KillerCamera::SetTarget(Transform* newTarget) {
    Detach();
    target = Ref<Transform>(newTarget);
    // A pull-back still running from an earlier target would otherwise move the camera along with
    // the new one.
    StopAllRoutines();
    StartRoutine(LookBack());
}

void KillerCamera::Detach() {
    GetTransform().SetParent(nullptr);
}

Routine KillerCamera::LookBack() {
    lookingFX = true;
    Transform& camera = GetTransform();
    const Vector3 start = camera.Position();
    const Vector3 end = start - camera.Forward() * PullBackDistance + Vector3::Up * PullBackRise;
    const Quaternion from = camera.Rotation();
    // Points from the end position back to the start, so the camera finishes looking at the place
    // it left.
    const Quaternion to = Quaternion::LookRotation(start - end);
    for (float t = 0.0f; t < PullBackSeconds; t += Time::DeltaTime()) {
        camera.SetPositionAndRotation(Vector3::Lerp(start, end, t / PullBackSeconds),
                                      Quaternion::Lerp(from, to, t / PullBackSeconds));
        co_await NextFrame{};
    }
    // The loop ends without drawing a full share of 1, so the exact end pose is set here.
    camera.SetPositionAndRotation(end, to);
    co_await WaitSeconds{HoldSeconds};
    const CharacterMotor* local = CameraLinks::LocalCharacter();
    if (local == nullptr || target.Get() != &local->GetTransform()) {
        lookingFX = false;
    }
}

void KillerCamera::LateUpdate() {
    const Transform* watched = target.Get();
    if (lookingFX || watched == nullptr) {
        return;
    }
    const Vector3 at = watched->Position();
    GetTransform().SetPosition(at - Vector3::Right * SideDistance + Vector3::Up * SideHeight);
    GetTransform().LookAt(at + Vector3::Up * LookHeight);
}

} // namespace ruckus
