/*
 * Builds the two-object pivot rig that carries the camera and keeps it in line with the settings
 * record in use. Start makes the pivots from currentSettings; SetSettingsList and SwitchMode later
 * replace that record and call PlacePivot, which does nothing while there are no pivots.
 * hasCurrentSettings is the shared gate: when a list has no near record it turns false, mode
 * switches are refused and the per-frame step returns early.
 */
#include "cameras/TPSCamera.h"

#include "cameras/CameraLinks.h"
#include "match/GameController.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

#include <algorithm>

namespace ruckus {

namespace {

const ComponentType<TPSCamera> type{
    "TPSCamera",
    {Field("LayerCast", &TPSCamera::LayerCast), Field("startParentAng", &TPSCamera::startParentAng),
     Field("currentSettings", &TPSCamera::currentSettings), Field("SettingsList", &TPSCamera::SettingsList),
     Field("sniperFieldOfView", &TPSCamera::sniperFieldOfView),
     Field("fovLerpSpeed", &TPSCamera::fovLerpSpeed), Field("smoothTime2", &TPSCamera::smoothTime2),
     Field("sensitivityX", &TPSCamera::sensitivityX),
     Field("sensitivityMultiplayer", &TPSCamera::sensitivityMultiplayer)}};

// Both Start and OnEnable report the mode; without a game controller the call does nothing.
void ShowThirdPersonMode() {
    if (GameController* controller = GameController::instance()) {
        controller->cameraMode = CameraMode::TPS;
    }
}

} // namespace

void TPSCamera::Start() {
    ShowThirdPersonMode();
    GameObject& parent = GameObject::Create("TPSCameraPivots");
    GameObject& child = GameObject::Create("pivot");
    pivotParent = Ref<GameObject>(parent);
    pivot = Ref<GameObject>(child);
    const Transform& parentPose = parent.GetTransform();
    Transform& pivotPose = child.GetTransform();
    pivotPose.SetPosition(parentPose.Position() + parentPose.Right() * currentSettings.pivotShoulderLength +
                          parentPose.Up() * currentSettings.pivotHeight);
    pivotPose.SetLocalEulerAngles({currentSettings.pivotXAngle, 0.0f, 0.0f});
    startPivotAng = pivotPose.LocalEulerAngles().x;
    pivotPose.SetParent(&parent.GetTransform());
    // Both distances start at the record's normal one, so the first damped distance does not grow
    // from zero.
    prevClosestDistance = currentSettings.normalDistanceFromPivotToCamera;
    currentClosestDistance = prevClosestDistance;
    GetTransform().SetParent(&pivotPose);
    // With the rig at the scene root and at unit scale, the pivot's local height equals its world
    // height above the parent, which PivotCentre relies on.
    parent.GetTransform().SetParent(nullptr);
    parent.GetTransform().SetLocalScale(Vector3::One);
    GetTransform().SetPosition(pivotPose.Position() -
                               pivotPose.Forward() * currentSettings.normalDistanceFromPivotToCamera);
}

void TPSCamera::OnEnable() {
    SetNearClip(kNormalNearClip);
    ShowThirdPersonMode();
    // Before Start has made the pivots there is nothing to attach the camera to.
    if (HasPivots()) {
        GetTransform().SetParent(&PivotTransform());
    }
    CameraLinks::OnEnterTPSCameraMode();
}

void TPSCamera::Enable() {
    BaseCamera::Enable();
    // Sets the normal view at once instead of easing to it from the last value.
    if (Camera* cam = Cam()) {
        cam->fieldOfView = GetNormalFov();
    }
    SetNearClip(kNormalNearClip);
}

void TPSCamera::Disable() {
    SetEnabled(false);
}

void TPSCamera::EnterSniperMode() {
    isInSniperMode = true;
}

void TPSCamera::SetSettingsList(std::vector<TPSCamSettings> list) {
    SettingsList = std::move(list);
    const auto nearRecord = std::ranges::find(SettingsList, CamMode::TPSnear, &TPSCamSettings::mode);
    // Without a near record currentSettings keeps its old values, but the flag stops them from
    // being used.
    hasCurrentSettings = nearRecord != SettingsList.end();
    if (hasCurrentSettings) {
        currentSettings = *nearRecord;
        PlacePivot();
    }
}

void TPSCamera::SwitchMode(CamMode mode) {
    // SwitchMode cannot leave a record whose distance is 0; SetSettingsList can.
    if (!hasCurrentSettings || currentSettings.normalDistanceFromPivotToCamera == 0.0f) {
        return;
    }
    const auto record = std::ranges::find(SettingsList, mode, &TPSCamSettings::mode);
    if (record != SettingsList.end()) {
        currentSettings = *record;
    }
    PlacePivot();
}

CamMode TPSCamera::CurrentMode() const {
    return hasCurrentSettings ? currentSettings.mode : CamMode::TPSnear;
}

void TPSCamera::PlacePivot() {
    if (!HasPivots()) {
        return;
    }
    Transform& pose = PivotTransform();
    pose.SetPosition(PivotCentre() + pose.Right() * currentSettings.pivotShoulderLength);
    // The world position is set first because it fixes the sideways offset; the height is then
    // written in the parent's space, leaving x and z as they are.
    Vector3 local = pose.LocalPosition();
    local.y = currentSettings.pivotHeight;
    pose.SetLocalPosition(local);
}

// Taking x and z from the parent drops the shoulder offset. A parent at height 2 with a pivot at
// local height 1.5 gives a centre at height 3.5.
Vector3 TPSCamera::PivotCentre() const {
    const Vector3 base = pivotParent->GetTransform().Position();
    return {base.x, base.y + PivotTransform().LocalPosition().y, base.z};
}

void TPSCamera::SetNearClip(float value) const {
    if (Camera* cam = Cam()) {
        cam->nearClipPlane = value;
    }
}

// Callers check HasPivots first: the reference is used without a test.
Transform& TPSCamera::PivotTransform() const {
    return pivot->GetTransform();
}

} // namespace ruckus
