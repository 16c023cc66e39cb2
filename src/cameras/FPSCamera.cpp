/*
 * Mounts the main camera in the local character's view and switches it on and off over the course
 * of a match. StartUp waits for the character, subscribes to weapon, rotation and match events and
 * mounts the camera; Enable mounts it again when the view returns to first person. Mounting
 * records the pivot's base pose, to which the per-frame motion adds its offsets, and allowUpdate
 * holds that motion back until the starting yaw is known.
 */
#include "cameras/FPSCamera.h"

#include "cameras/CameraLinks.h"
#include "cameras/CarOrPlayerSwitcher.h"
#include "character/CharacterMotor.h"
#include "match/GameController.h"
#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/GameObject.h"
#include "platform/core/RoutineWaits.h"
#include "platform/math/Ray.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/services/Settings.h"

namespace ruckus {

namespace {

struct FPSCameraStatics {
    Ref<FPSCamera> instance;
};

FPSCameraStatics& Statics() {
    return EngineLocal<FPSCameraStatics>();
}

const ComponentType<FPSCamera> type{
    "FPSCamera",
    {Field("layerMask", &FPSCamera::layerMask),
     Field("useBobbing", &FPSCamera::useBobbing),
     Field("normalFieldOfView", &FPSCamera::normalFieldOfView),
     Field("sniperFieldOfView", &FPSCamera::sniperFieldOfView),
     Field("fovLerpSpeed", &FPSCamera::fovLerpSpeed),
     Field("normalSmoothTime", &FPSCamera::normalSmoothTime),
     Field("breathingSpeed", &FPSCamera::breathingSpeed),
     Field("breathingAmount", &FPSCamera::breathingAmount),
     Field("bobFrequency", &FPSCamera::bobFrequency),
     Field("bobHorizontalAmplitude", &FPSCamera::bobHorizontalAmplitude),
     Field("bobVerticalAmplitude", &FPSCamera::bobVerticalAmplitude),
     Field("bobTiltAngle", &FPSCamera::bobTiltAngle),
     Field("jumpPower", &FPSCamera::jumpPower),
     Field("landPower", &FPSCamera::landPower),
     Field("jumpSmoothSpeed", &FPSCamera::jumpSmoothSpeed),
     Field("recoilKickBack", &FPSCamera::recoilKickBack),
     Field("recoilRotationUp", &FPSCamera::recoilRotationUp),
     Field("recoilRotationSide", &FPSCamera::recoilRotationSide),
     Field("recoilRandomSide", &FPSCamera::recoilRandomSide),
     Field("recoilReturnSpeed", &FPSCamera::recoilReturnSpeed),
     Field("recoilSnappiness", &FPSCamera::recoilSnappiness),
     Field("recoilResetTime", &FPSCamera::recoilResetTime),
     Field("recoilMaxPitch", &FPSCamera::recoilMaxPitch),
     Field("recoilMaxYaw", &FPSCamera::recoilMaxYaw),
     Field("recoilReturnBoostDelay", &FPSCamera::recoilReturnBoostDelay),
     Field("recoilReturnBoostMultiplier", &FPSCamera::recoilReturnBoostMultiplier),
     Field("useWeaponLag", &FPSCamera::useWeaponLag),
     Field("weaponLagAmount", &FPSCamera::weaponLagAmount),
     Field("weaponLagMax", &FPSCamera::weaponLagMax),
     Field("rotationStabilizeSpeed", &FPSCamera::rotationStabilizeSpeed),
     Field("rotationJitterDeadZone", &FPSCamera::rotationJitterDeadZone),
     Field("strafeLeanAngle", &FPSCamera::strafeLeanAngle)}};

} // namespace

FPSCamera* FPSCamera::instance() {
    return Statics().instance.Get();
}

void FPSCamera::Awake() {
    Statics().instance = Ref<FPSCamera>(this);
}

void FPSCamera::OnDestroy() {
    // Clears the entry only while it still points to this camera, so the entry of a later one
    // survives.
    if (Statics().instance.Get() == this) {
        Statics().instance = {};
    }
}

void FPSCamera::Start() {
    Component::StartRoutine(StartUp());
}

Routine FPSCamera::StartUp() {
    co_await WaitUntil{[] { return CameraLinks::LocalCharacter() != nullptr; }};
    CharacterMotor& character = *CameraLinks::LocalCharacter();
    // Has to be set before the calls below: Enable does not mount the camera without it, and
    // OnRotationStarted returns at once.
    ourPlayer = Ref<CharacterMotor>(character);
    weaponSwitched = CameraLinks::OnWeaponSwitched(character, [this] { OnWeaponSwitched(); });
    GameController::instance()->cameraMode = CameraMode::FPS;
    // The player's setting replaces the template's value; with nothing stored, bobbing is on.
    useBobbing = Settings::GetInt("Settings_BobbingEnabled", 1) == 1;
    rotationStarted = CameraLinks::OnRotationStarted([this] { OnRotationStarted(); });
    matchFinished = GameController::MatchFinidhed().Add([this] { OnMatchFinidhed(); });
    continueMatch = GameController::ContinueMatch().Add([this] { OnContinueMatch(); });
    goingToMainMenu = GameController::GoingToMainMenu().Add([this] { OnGoToMainMenu(); });
    ApplyInitialCameraSetup();
    if (Camera* cam = Cam()) {
        // Set outright, since ApproachFieldOfView would otherwise glide in from whatever value the
        // camera had.
        cam->fieldOfView = GetNormalFov();
    }
    Enable();
    // Called directly so that the motion can begin from the character's present yaw without
    // waiting for the rotation event.
    OnRotationStarted();
}

void FPSCamera::Enable() {
    BaseCamera::Enable();
    // The switcher comes back here from third person too, which told the game the view was TPS.
    if (GameController* controller = GameController::instance()) {
        controller->cameraMode = CameraMode::FPS;
    }
    // Before StartUp has found the character there is nothing to mount on; StartUp then does the
    // mounting itself.
    if (ourPlayer) {
        ApplyInitialCameraSetup();
    }
}

void FPSCamera::Disable() {
    SetEnabled(false);
}

// Changes only the flag and the look gain. ApproachFieldOfView zooms over the following frames,
// and showing the aim panel is left to the caller.
void FPSCamera::EnterSniperMode(bool val) {
    isInSniperMode = val;
    CameraLinks::SetSniperLookGain(val);
}

void FPSCamera::ApplyInitialCameraSetup() {
    CharacterMotor* character = ourPlayer.Get();
    if (character == nullptr) {
        return;
    }
    Transform& pivotPose = CameraPivotFor(*character);
    GetTransform().SetParent(&pivotPose, false);
    GetTransform().SetLocalPosition(Vector3::Zero);
    GetTransform().SetLocalRotation(Quaternion::Identity);
    recoilPivot = Ref<Transform>(pivotPose);
    // ApplyRecoilPivot and HeadMotion set the pivot to this base plus the current offsets each
    // frame, so the offsets do not pile up.
    recoilPivotBaseAngles = pivotPose.LocalEulerAngles();
    recoilPivotBasePosition = pivotPose.LocalPosition();
}

Transform& FPSCamera::CameraPivotFor(CharacterMotor& character) {
    if (Transform* weaponPivot = CameraLinks::WeaponCameraPivot(character)) {
        return *weaponPivot;
    }
    // The eye is reused while it hangs under the same character and built anew for another one. It
    // has two levels so that the eye can be pitched as an upper body while its child takes the
    // recoil, lean and bob.
    if (!eyePivot || eyePivot->GetTransform().Parent() != &character.GetTransform()) {
        GameObject& eye = GameObject::Create("FPSCameraEye");
        eye.GetTransform().SetParent(&character.GetTransform(), false);
        eye.GetTransform().SetLocalPosition({0.0f, kEyeHeight, 0.0f});
        GameObject& pivotObject = GameObject::Create("FPSCameraPivot");
        pivotObject.GetTransform().SetParent(&eye.GetTransform(), false);
        eyePivot = Ref<GameObject>(eye);
    }
    // Child 0 is the FPSCameraPivot object, the first one put under the eye.
    return *eyePivot->GetTransform().GetChild(0);
}

Transform* FPSCamera::UpperBody(const CharacterMotor& character) const {
    if (Transform* body = CameraLinks::UpperBody(character)) {
        return body;
    }
    // Null when the character has no upper body and no eye was built; ApplyRecoilPivot then
    // pitches the pivot instead.
    return eyePivot ? &eyePivot->GetTransform() : nullptr;
}

Vector3 FPSCamera::GetCamLookBulletPoint() const {
    const Camera* cam = Cam();
    if (cam == nullptr) {
        // Without a camera there is no view ray, so the object's own forward serves and nothing is
        // tested for a hit.
        return GetTransform().Position() + GetTransform().Forward() * kAimMissDistance;
    }
    const Ray ray = cam->ViewportPointToRay({0.5f, 0.5f});
    RaycastHit hit;
    return Physics::Raycast(ray, hit, kAimRayLength, LayerMask(layerMask)) ? hit.point
                                                                           : ray.GetPoint(kAimMissDistance);
}

void FPSCamera::OnWeaponSwitched() {
    // The new weapon may bring its own pivot, and the base pose must be recorded again: the old
    // weapon's angles would set the new pivot askew.
    recoilPivot.Reset();
    ApplyInitialCameraSetup();
}

void FPSCamera::OnRotationStarted() {
    // A camInitAng of -1 marks a rotation that has not started, so the yaw is taken only once. A
    // call without a character leaves the mark in place, and a later one can still succeed.
    if (camInitAng != -1.0f || !ourPlayer) {
        return;
    }
    // Look turns the character to this yaw plus the smoothed look offset: 90 here and an offset of
    // 15 give 105.
    initAngles.y = ourPlayer->GetTransform().EulerAngles().y;
    camInitAng = 0.0f;
    allowUpdate = true;
}

void FPSCamera::OnMatchFinidhed() {
    // While another behaviour drives the camera, its parent must be left alone.
    if (!Enabled()) {
        return;
    }
    GetTransform().SetParent(nullptr);
    SetEnabled(false);
}

void FPSCamera::OnContinueMatch() {
    const CarOrPlayerSwitcher* switcher = CarOrPlayerSwitcher::instance();
    // Resumes only if first person is still the current view. Enable puts the camera back into the
    // pivot from which the end of the match detached it.
    if (switcher != nullptr && switcher->IsActiveCamera(*this)) {
        Enable();
    }
}

void FPSCamera::OnGoToMainMenu() {
    SetEnabled(false);
}

} // namespace ruckus
