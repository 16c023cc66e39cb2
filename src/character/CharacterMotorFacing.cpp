/*
 * Turns the character towards an aim point and keeps its shadow plane on the ground.
 * SetTargetAndLookPoint stores the point and may snap to it at once, while TurnToTarget approaches
 * the same point over several frames. Both turn about the vertical axis only, so the body stays
 * upright however high or low the aim is.
 */
#include "character/CharacterMotor.h"

#include "match/GameController.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"

#include <cmath>

namespace ruckus {

namespace {

/// Degrees per second of the turning routine.
constexpr float kTurnSpeed = 600.0f;
/// The turning routine stops within this many degrees of the aim.
constexpr float kTurnTolerance = 1.0f;
constexpr float kShadowRayStartAbove = 0.1f;
constexpr float kShadowRayReachBelow = 10.0f;
/// Lifts the shadow plane off the ground it lies on.
constexpr float kShadowLift = 0.02f;

/// Yaw in degrees of a horizontal direction, 0 along +Z, positive turning right.
float YawOf(Vector3 direction) {
    // The x part comes first, so the angle counts from +Z: (1, 0, 0) gives 90 and (0, 0, -1) gives
    // 180.
    return std::atan2(direction.x, direction.z) * Mathf::Rad2Deg;
}

} // namespace

void CharacterMotor::SetTargetAndLookPoint(Vector3 point, CamMode camMode) {
    TargetAndLookPoint = point;
    // A character standing still in another camera mode, and not shooting, keeps its rotation; the
    // stored point then waits for TurnToTarget.
    const bool moving = characterController && characterController->Velocity() != Vector3::Zero;
    if (moving || camMode == CamMode::TPSnear || isNowShooting) {
        GetTransform().SetRotation(YawTowardsTarget());
    }
}

void CharacterMotor::SetGunTargetPoint(Vector3) {}

float CharacterMotor::HorizontalDeltaAngleToTarget() const {
    Vector3 direction = TargetAndLookPoint - GetTransform().Position();
    direction.y = 0.0f;
    // An aim straight above or below has no yaw. Reporting 0 lets the turning routine end.
    if (direction.SqrMagnitude() == 0.0f) {
        return 0.0f;
    }
    // The difference goes the short way round: a yaw of 350 and an aim at 10 are 20 degrees apart,
    // not 340.
    const float yaw = GetTransform().EulerAngles().y;
    return std::fabs(Mathf::DeltaAngle(yaw, YawOf(direction)));
}

Quaternion CharacterMotor::YawTowardsTarget() const {
    Vector3 direction = TargetAndLookPoint - GetTransform().Position();
    direction.y = 0.0f;
    if (direction.SqrMagnitude() == 0.0f) {
        // With no horizontal direction the current yaw is kept, and any tilt is dropped.
        return Quaternion::Euler(0.0f, GetTransform().EulerAngles().y, 0.0f);
    }
    return Quaternion::Euler(0.0f, YawOf(direction), 0.0f);
}

void CharacterMotor::RotateToTargetPoint(std::function<void()> callback) {
    StartRoutine(TurnToTarget(std::move(callback)));
}

void CharacterMotor::OnRunStart() {
    RotateToTargetPoint(nullptr);
}

Routine CharacterMotor::TurnToTarget(std::function<void()> callback) {
    // In first person the routine ends before the first turn, and the callback is not run.
    if (const GameController* controller = GameController::instance();
        controller != nullptr && controller->cameraMode == CameraMode::FPS) {
        co_return;
    }
    while (HorizontalDeltaAngleToTarget() > kTurnTolerance) {
        // A frame of 0.02 seconds turns at most 12 degrees, so a quarter turn takes eight frames.
        // The aim is read afresh each time, so a moving point is followed.
        const Quaternion turned = Quaternion::RotateTowards(GetTransform().Rotation(), YawTowardsTarget(),
                                                            Time::DeltaTime() * kTurnSpeed);
        GetTransform().SetRotation(Quaternion::Euler(0.0f, turned.EulerAngles().y, 0.0f));
        isInRotatingState = true;
        co_await NextFrame{};
    }
    isInRotatingState = false;
    if (callback) {
        callback();
    }
}

void CharacterMotor::LateUpdate() {
    if (!IsMine()) {
        // Again after the frame, so the clone stands where the network clock says when drawn.
        UpdateClonePosition();
    }
    if (!isPaused) {
        PlaceShadowPlane();
    }
}

void CharacterMotor::PlaceShadowPlane() {
    if (!shadowPlane) {
        return;
    }
    const Vector3 position = GetTransform().Position();
    RaycastHit hit;
    const bool found = Physics::Linecast(position + Vector3::Up * kShadowRayStartAbove,
                                         position + Vector3::Down * kShadowRayReachBelow, hit,
                                         LayerMask(shadowPlaneLayers), QueryTriggers::Ignore);
    shadowPlane->SetActive(found);
    if (found) {
        // The plane's forward axis points along the ground's normal, so it lies flat on slopes
        // too.
        shadowPlane->GetTransform().SetPositionAndRotation(hit.point + hit.normal * kShadowLift,
                                                           Quaternion::LookRotation(hit.normal));
    }
}

// While the character is not paused, PlaceShadowPlane sets the active state again in the next
// LateUpdate.
void CharacterMotor::EnableShadow(bool enable) {
    if (shadowPlane) {
        shadowPlane->SetActive(enable);
    }
}

} // namespace ruckus
