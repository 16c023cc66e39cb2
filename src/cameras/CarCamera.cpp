/*
 * Carries the camera on a separate helper object that sits at the car and turns towards its
 * heading by a fraction in each physics step. Enable frees the camera from its parent and sets the
 * lens, SetTarget reads the car's follow settings and seeds the smoothed directions, and
 * FixedUpdate places the camera from them. Without a target that has a CarController, FixedUpdate
 * does nothing.
 */
#include "cameras/CarCamera.h"

#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/VehicleRoot.h"
#include "platform/render/Camera.h"
#include "vehicles/CarController.h"

#include <cmath>

namespace ruckus {

namespace {

const ComponentType<CarCamera> type{"CarCamera",
                                    {Field("xInputAxis", &CarCamera::xInputAxis),
                                     Field("yInputAxis", &CarCamera::yInputAxis),
                                     Field("stayFlat", &CarCamera::stayFlat)}};

constexpr float kLookTurn = 0.1f;
// With a steady target each step leaves 0.95 of the gap, so about half of it remains after 14
// steps.
constexpr float kFrameTurn = 0.05f;

} // namespace

void CarCamera::Enable() {
    SetEnabled(true);
    GetTransform().SetParent(nullptr);
    if (Camera* camera = Cam()) {
        camera->nearClipPlane = NearClip;
        camera->fieldOfView = FieldOfView;
    }
}

void CarCamera::Disable() {
    SetEnabled(false);
}

void CarCamera::SetTarget(Transform* newTarget) {
    CarController* car =
        newTarget != nullptr ? newTarget->GetGameObject().GetComponent<CarController>() : nullptr;
    // A null transform, or one without a CarController, clears the target; FixedUpdate then
    // returns early and the camera stays where it is.
    target = Ref<CarController>(car);
    if (car != nullptr) {
        camParams = car->camFollowSettings;
        Initialise();
    }
}

void CarCamera::Initialise() {
    if (!lookObj) {
        lookObj = Ref<GameObject>(&GameObject::Create("Camera Looker"));
    }
    // The smoothed axes start on the new car's own, so the view does not swing over from an
    // earlier heading.
    const Transform& car = target->GetTransform();
    forwardLook = car.Forward();
    upLook = car.Up();
    lookDir = {0.0f, 0.0f, 1.0f};
}

void CarCamera::SetInput(float x, float y) {
    xInputAxis = x;
    yInputAxis = y;
}

void CarCamera::FixedUpdate() {
    CarController* car = target.Get();
    GameObject* looker = lookObj.Get();
    if (car == nullptr || looker == nullptr || !car->GetGameObject().ActiveInHierarchy()) {
        return;
    }
    // The car's own axes stand in for a ground normal: its forward, flattened when the view stays
    // level, and its up (or the world's).
    const Transform& carTransform = car->GetTransform();
    Vector3 targetForward = carTransform.Forward();
    if (stayFlat) {
        targetForward.y = 0.0f;
    }
    const Vector3 targetUp = stayFlat ? VehicleRoot::WorldUp() : carTransform.Up();
    const Vector3 input{xInputAxis, 0.0f, yInputAxis};
    lookDir = Vector3::Slerp(lookDir, input.SqrMagnitude() > 0.0f ? input.Normalized() : Vector3::Forward,
                             kLookTurn);
    upLook = Vector3::Lerp(upLook, targetUp, kFrameTurn);
    forwardLook = Vector3::Lerp(forwardLook, targetForward, kFrameTurn);

    Transform& frame = looker->GetTransform();
    // A zero forward gives no direction to look along, so the frame then keeps its last pose.
    if (forwardLook.SqrMagnitude() > 0.0f) {
        frame.SetPositionAndRotation(carTransform.Position(), Quaternion::LookRotation(forwardLook, upLook));
    }
    // With diastance 6, speedDistanceK 0.5 and a speed of 50 this is 6 + 0.5 * 6 * 0.5 = 7.5.
    // Reversing pulls the camera back too, through fabs.
    const float distance = camParams.diastance + camParams.speedDistanceK * camParams.diastance *
                                                     (std::fabs(car->CurrentSpeed()) / 100.0f);
    Transform& camera = GetTransform();
    const Vector3 offset = lookDir * -distance + Vector3::Up * camParams.height;
    camera.SetPositionAndRotation(frame.TransformPoint(offset),
                                  Quaternion::LookRotation(frame.TransformDirection(lookDir), frame.Up()));
    if (stayFlat) {
        const Vector3 euler = camera.LocalEulerAngles();
        camera.SetLocalEulerAngles({camParams.angle, euler.y, euler.z});
    }
}

void CarCamera::OnDestroy() {
    if (GameObject* looker = lookObj.Get()) {
        Object::Destroy(*looker);
    }
}

} // namespace ruckus
