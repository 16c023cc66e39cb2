/*
 * Places the camera in LateUpdate in one of two ways, chosen by typeOfCameraView: behind the
 * target horse, or on a timed flight to a fixed arena view. SetTarget supplies the horse and its
 * follow settings, while SetType picks the view and prepares what that view needs. In the follow
 * view nothing moves without a horse; the arena flight needs no target.
 */
#include "cameras/HorseCamera.h"

#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "vehicles/HorseController.h"

namespace ruckus {

namespace {

const ComponentType<HorseCamera> type{"HorseCamera",
                                      {Field("initNearDistance", &HorseCamera::initNearDistance),
                                       Field("rotationDamping", &HorseCamera::rotationDamping),
                                       Field("distanceDamping", &HorseCamera::distanceDamping)}};

/// How fast the height follows, per second.
constexpr float kHeightDamping = 7.0f;
/// The fixed arena view of type 2.
const Vector3 kArenaViewPosition{0.0f, 15.0f, 0.0f};
const Vector3 kArenaViewLookAt{0.0f, 5.0f, 50.0f};

} // namespace

void HorseCamera::Start() {
    distance = initNearDistance;
    wantedDistance = initNearDistance;
    rotationDamping = 7.0f;
}

void HorseCamera::Enable() {
    SetEnabled(true);
    GetTransform().SetParent(nullptr);
}

void HorseCamera::Disable() {
    SetEnabled(false);
}

void HorseCamera::SetTarget(Transform* newTarget) {
    HorseController* horse =
        newTarget != nullptr ? newTarget->GetGameObject().GetComponent<HorseController>() : nullptr;
    target = Ref<HorseController>(horse);
    if (horse != nullptr) {
        // The settings are taken over here, so a later change on the horse shows after the next
        // SetTarget. A null target leaves the previous settings in place.
        camFollowSettings = horse->camFollowSettings;
    }
}

void HorseCamera::SetType(uint8_t type) {
    typeOfCameraView = type;
    if (type == 2) {
        fixedCarPos = GetTransform().Position();
        FixTime = Time::GameTime();
    } else {
        // This alone doesn't move the camera: wantedDistance changes at the next updateDistance.
        // After type 1, a coefficient of 0.5 gives 1.5 * 15 = 22.5.
        initNearDistance = type == 1 ? FarDistance : NearDistance;
    }
}

void HorseCamera::LateUpdate() {
    deltaTime = Time::FixedDeltaTime();
    if (typeOfCameraView == 2) {
        FlyToArenaView();
    } else if (const HorseController* horse = target.Get()) {
        Follow(*horse);
    }
}

void HorseCamera::Follow(const HorseController& horse) {
    Transform& camera = GetTransform();
    const Transform& body = horse.GetTransform();
    // LerpAngle takes the short way round, so going from 350 to 10 degrees passes through 0 and
    // not back through 180.
    const float yaw =
        Mathf::LerpAngle(camera.EulerAngles().y, body.EulerAngles().y, rotationDamping * deltaTime);
    distance = Mathf::Lerp(camFollowSettings.diastance, wantedDistance, distanceDamping * deltaTime);
    const float height = Mathf::Lerp(camera.Position().y, body.Position().y + camFollowSettings.height,
                                     deltaTime * kHeightDamping);
    Vector3 position = body.Position() - (Quaternion::Euler(0.0f, yaw, 0.0f) * Vector3::Forward) * distance;
    // The offset behind the horse is level, as its rotation has yaw alone, so y is still the
    // body's own height until the smoothed one replaces it.
    position.y = height;
    camera.SetPosition(position);
    camera.LookAt(body.Position() + Vector3::Up * camFollowSettings.height);
    Vector3 angles = camera.LocalEulerAngles();
    // LookAt is needed for the heading; the pitch it gives is replaced by the fixed angle from the
    // settings.
    angles.x = camFollowSettings.angle;
    camera.SetLocalEulerAngles(angles);
}

void HorseCamera::FlyToArenaView() {
    Transform& camera = GetTransform();
    // The seconds since SetType serve directly as the share of the way, so the flight lasts one
    // second: after 0.25 seconds a quarter is done.
    camera.SetPosition(Vector3::Lerp(fixedCarPos, kArenaViewPosition, Time::GameTime() - FixTime));
    camera.LookAt(kArenaViewLookAt);
}

} // namespace ruckus
