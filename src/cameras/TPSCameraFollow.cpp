/*
 * Runs the camera's per-frame step as a chain: the player's drag turns the two pivots, the camera
 * faces the pivot, one ray finds room for the shoulder offset, four lines find room behind, and
 * the final pose decides where the character looks and shoots. Each stage reads transforms that
 * earlier ones wrote, so the order of calls in LateUpdate matters. Drag totals, damping speeds and
 * the previous probed distance stay in members from one frame to the next.
 */
#include "cameras/CameraLinks.h"
#include "cameras/TPSCamera.h"
#include "character/CharacterMotor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Ray.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

#include <algorithm>
#include <array>

namespace ruckus {

namespace {

/// The shoulder ray starts this far right of the pivot's centre line.
constexpr float kShoulderProbeStart = 0.41f;
/// Share of the distance to a wall on the right that the pivot keeps.
constexpr float kShoulderWallShare = 0.8f;
/// Half-extents of the camera's probe rectangle around its wanted position.
constexpr float kProbeHalfWidth = 0.3f;
constexpr float kProbeHalfHeight = 0.18f;
/// Seconds of position smoothing moving away from the pivot, and towards it.
constexpr float kMoveOutSmoothing = 0.3f;
constexpr float kMoveInSmoothing = 0.1f;
// Floor for the near clip plane when the camera is pressed close to the pivot.
constexpr float kMinNearClip = 0.05f;

} // namespace

void TPSCamera::LateUpdate() {
    CharacterMotor* character = CameraLinks::LocalCharacter();
    if (!hasCurrentSettings || character == nullptr || !HasPivots()) {
        return;
    }
    Look(*character);
    // DistanceProbe spans its rectangle with the camera's right and up, so the camera must already
    // face along the newly turned pivot.
    GetTransform().LookAt(PivotTransform());
    ShoulderProbe();
    DistanceProbe();
    Aim(*character);
    ApproachFieldOfView();
}

void TPSCamera::Look(const CharacterMotor& character) {
    smallMouseDelta = CameraLinks::LookDelta() * kLookInputScale;
    Transform& parentPose = pivotParent->GetTransform();
    Transform& pivotPose = PivotTransform();
    parentPose.SetPosition(character.GetTransform().Position());
    bigMouseDelta.x += smallMouseDelta.x;
    // End stops: no further drag past a pitch limit, but dragging back works at once.
    const float pitch = pivotPose.LocalEulerAngles().x;
    // Angles above the horizon read as just under 360, so each half needs its own test. With
    // limits of 60 and -40, the upper half is compared with 320; comparing a pitch of 330 with 60
    // would wrongly count as past the top limit.
    const bool lookingLevelOrDown = pivotPose.Forward().y <= 0.0f;
    const bool pastTop = pitch >= currentSettings.maxTopAng && smallMouseDelta.y < 0.0f;
    const bool pastBottom = pitch <= currentSettings.maxBottompAng + 360.0f && smallMouseDelta.y > 0.0f;
    if (lookingLevelOrDown ? !pastTop : !pastBottom) {
        bigMouseDelta.y += smallMouseDelta.y;
    }
    prevBigMouseDelta = Vector2::SmoothDamp(prevBigMouseDelta, bigMouseDelta, bufSpeed, smoothTime2,
                                            Mathf::Infinity, Time::DeltaTime()) *
                        sensitivityMultiplayer;
    // The screen width scales both axes, so yaw and pitch turn at the same rate. On a screen 1920
    // wide one unit is 0.1875 degrees: a drag of 100 is scaled to 55 and, at sensitivityX 1.38 and
    // multiplier 1, settles at about 14.2 degrees.
    const float degreesPerPixel = 360.0f / static_cast<float>(Screen::Width());
    angX = sensitivityX * prevBigMouseDelta.x * degreesPerPixel;
    const Vector3 parentAngles = parentPose.EulerAngles();
    parentPose.SetEulerAngles({parentAngles.x, angX + startParentAng, parentAngles.z});
    // The limits are shifted by the start angle because it is added back below. With limits of -40
    // and 60 and a start angle of 10, angY runs from -50 to 50, and their sum stays within the
    // limits before pivotXAngle is added.
    angY = Mathf::Clamp(sensitivityX * -prevBigMouseDelta.y * degreesPerPixel,
                        currentSettings.maxBottompAng - startPivotAng,
                        currentSettings.maxTopAng - startPivotAng);
    const Vector3 pivotAngles = pivotPose.LocalEulerAngles();
    pivotPose.SetLocalEulerAngles(
        {angY + startPivotAng + currentSettings.pivotXAngle, pivotAngles.y, pivotAngles.z});
}

void TPSCamera::ShoulderProbe() {
    Transform& pivotPose = PivotTransform();
    // The offset is worked out from the centre line each frame, so an offset shortened last frame
    // does not carry over into this one.
    pivotRelCenter = PivotCentre();
    const Vector3 right = pivotPose.Right();
    float offset = currentSettings.pivotShoulderLength;
    RaycastHit hit;
    if (Physics::Raycast(pivotRelCenter + right * kShoulderProbeStart, right, hit,
                         currentSettings.pivotShoulderLength, LayerMask(LayerCast))) {
        // The distance is measured from the centre line, not from the ray's start: a wall 0.6 away
        // puts the pivot at 0.48.
        offset = kShoulderWallShare * Vector3::Distance(pivotRelCenter, hit.point);
    }
    pivotPose.SetPosition(pivotRelCenter + right * offset);
}

void TPSCamera::DistanceProbe() {
    const Transform& pivotPose = PivotTransform();
    Transform& pose = GetTransform();
    const Vector3 pivotPosition = pivotPose.Position();
    const float normalDistance = currentSettings.normalDistanceFromPivotToCamera;
    desiredPosition = pivotPosition - pivotPose.Forward() * normalDistance;
    currentClosestDistance = normalDistance;
    // A record without a distance puts the camera on the pivot: nothing to probe, and the near
    // clip formula would divide by zero.
    if (normalDistance > 0.0f) {
        const Vector3 towardsCamera = pose.Position() - pivotPosition;
        const Vector3 right = pose.Right() * kProbeHalfWidth;
        const Vector3 up = pose.Up() * kProbeHalfHeight;
        const std::array corners{desiredPosition + right + up, desiredPosition + right - up,
                                 desiredPosition - right + up, desiredPosition - right - up};
        // Testing the corners as well as the line's direction lets an edge slightly to one side
        // pull the camera in; the nearest hit wins.
        for (const Vector3& corner : corners) {
            RaycastHit hit;
            if (Physics::Linecast(pivotPosition, corner, hit, LayerMask(LayerCast))) {
                // Only the part along the camera line counts: a hit 2 units back and 0.3 to the
                // side gives 2, not about 2.02.
                const float candidate =
                    Vector3::Project(hit.point - pivotPosition, towardsCamera).Magnitude();
                currentClosestDistance = std::min(currentClosestDistance, candidate);
            }
        }
    }
    closestDistance = Mathf::SmoothDamp(prevClosestDistance, currentClosestDistance, distanceVel,
                                        currentSettings.camDistanceSpeed);
    prevClosestDistance = currentClosestDistance;
    const Vector3 target = pivotPosition - pivotPose.Forward() * closestDistance;
    // Pulling in is damped over a shorter time than moving out, so the camera leaves a wall faster
    // than it drifts back.
    const bool movingOut = Vector3::Distance(pose.Position(), pivotPosition) < closestDistance;
    pose.SetPosition(Vector3::SmoothDamp(pose.Position(), target, relVel,
                                         movingOut ? kMoveOutSmoothing : kMoveInSmoothing));
    // The near plane shrinks with the distance so that close geometry is not cut away. At a normal
    // distance of 3, a closest distance of 1 gives 0.1, and 0.3 would give 0.03, which is raised
    // to 0.05.
    SetNearClip(normalDistance > 0.0f ? Mathf::Clamp(closestDistance * kNormalNearClip / normalDistance,
                                                     kMinNearClip, kNormalNearClip)
                                      : kNormalNearClip);
    // The damped move has changed the view line, and Aim takes its directions from this final
    // pose.
    pose.LookAt(pivotPosition);
}

void TPSCamera::Aim(CharacterMotor& character) {
    const Transform& pose = GetTransform();
    character.SetTargetAndLookPoint(pose.Position() + pose.Forward() * kLookPointDistance,
                                    currentSettings.mode);
    // The look point above needs only the transform; without a render camera aimPoint keeps its
    // last value.
    const Camera* cam = Cam();
    if (cam == nullptr) {
        return;
    }
    const Ray ray = cam->ScreenPointToRay(CameraLinks::CrosshairScreenPoint());
    RaycastHit hit;
    // When the ray hits nothing, a point 300 units out still gives the shots a target.
    aimPoint = Physics::Raycast(ray, hit, kAimDistance, LayerMask(LayerCast)) ? hit.point
                                                                              : ray.GetPoint(kAimDistance);
    CameraLinks::SetBulletTargetPoint(character, aimPoint);
}

void TPSCamera::ApproachFieldOfView() {
    if (Camera* cam = Cam()) {
        const float target = isInSniperMode ? sniperFieldOfView : GetNormalFov();
        // Each frame covers a share of the remaining gap: at 60 frames per second and speed 12 the
        // share is 0.2, so going from 65 to 18 the first step lands on 55.6.
        cam->fieldOfView = Mathf::Lerp(cam->fieldOfView, target, Time::DeltaTime() * fovLerpSpeed);
    }
}

} // namespace ruckus
