#pragma once

#include "cameras/BaseCamera.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstdint>

namespace ruckus {

class CharacterMotor;
struct GunInfo;

/// The first-person camera, the default view: sits in the current weapon's camera pivot, turns
/// the character with the look drag, pitches its upper body, aims its shots at the centre of the
/// view, and adds recoil, a lag behind fast drags, a lean when strafing, head bob, breathing and
/// jump and landing dips. The per-frame motion is in FPSCameraMotion.cpp, the recoil in
/// FPSCameraRecoil.cpp.
///
/// A character whose weapon has no camera pivot gets an eye pivot of the camera's own, 1.5 units
/// up, which also stands in for the upper body when the character has none.
class FPSCamera : public ComponentBase<FPSCamera, BaseCamera> {
public:
    static constexpr float kAimRayLength = 500.0f;
    static constexpr float kAimMissDistance = 100.0f;
    static constexpr float kEyeHeight = 1.5f;

    /// The first-person camera of the current engine, or none.
    static FPSCamera* instance();

    // ---- Set on the template ----

    /// What the aim ray hits.
    uint32_t layerMask = 0xFFFFFFFFu;
    bool isInSniperMode = false;
    bool useBobbing = true;
    float normalFieldOfView = 65.0f;
    float sniperFieldOfView = 20.0f;
    float fovLerpSpeed = 16.0f;
    float normalSmoothTime = 0.12f;
    float breathingSpeed = 1.0f;
    float breathingAmount = 0.005f;
    float bobFrequency = 11.0f;
    float bobHorizontalAmplitude = 0.014f;
    float bobVerticalAmplitude = 0.018f;
    float bobTiltAngle = 0.8f;
    float jumpPower = 0.1f;
    float landPower = 0.15f;
    float jumpSmoothSpeed = 5.0f;
    float recoilKickBack = 0.18f;
    float recoilRotationUp = 3.0f;
    float recoilRotationSide = 0.8f;
    float recoilRandomSide = 0.35f;
    float recoilReturnSpeed = 10.0f;
    float recoilSnappiness = 22.0f;
    float recoilResetTime = 0.22f;
    float recoilMaxPitch = 20.0f;
    float recoilMaxYaw = 12.0f;
    float recoilReturnBoostDelay = 0.06f;
    float recoilReturnBoostMultiplier = 2.5f;
    bool useWeaponLag = true;
    float weaponLagAmount = 0.11f;
    float weaponLagMax = 4.6f;
    float rotationStabilizeSpeed = 18.0f;
    float rotationJitterDeadZone = 0.06f;
    float strafeLeanAngle = 2.2f;

    // ---- Run-time state ----

    Ref<CharacterMotor> ourPlayer;
    Ref<Transform> recoilPivot;
    Vector3 recoilPivotBaseAngles;
    Vector3 recoilPivotBasePosition;
    bool allowUpdate = false;
    float camInitAng = -1.0f;
    Vector2 initAngles;
    Vector3 moveOffset;
    Vector3 refVel;

    Vector3 recoilPos;
    Vector3 targetRecoilPos;
    float recoilPosVel = 0.0f;
    float currentRecoilRot = 0.0f;
    float targetRecoilRot = 0.0f;
    float recoilRotVel = 0.0f;
    float currentRecoilYaw = 0.0f;
    float targetRecoilYaw = 0.0f;
    float recoilYawVel = 0.0f;
    int recoilShotIndex = 0;
    float lastRecoilShotTime = -1000.0f;

    Vector2 smoothedMouse;
    Vector2 currentWeaponLag;
    Vector2 displayedWeaponLag;
    Vector2 weaponLagVel;
    float currentStrafeLean = 0.0f;

    float bobTimer = 0.0f;
    float breathingTimer = 0.0f;
    float currentJumpOffset = 0.0f;
    float currentBobTilt = 0.0f;
    Vector3 targetBobPosition;
    Vector3 currentBreathingVector;
    bool wasPlayerGrounded = true;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void Enable() override;
    void Disable() override;
    /// Toggles the scope.
    void EnterSniperMode() override { EnterSniperMode(!isInSniperMode); }
    void EnterSniperMode(bool val);
    float GetNormalFov() const { return StoredFieldOfView(normalFieldOfView); }

    /// After each shot of a gun of this client that uses recoil.
    void FireRecoil(const GunInfo& info);
    void FireRecoil();
    /// Where the centre of the view meets the world: the hit within 500, else 100 along the ray.
    Vector3 GetCamLookBulletPoint() const;

    void OnWeaponSwitched();
    void OnRotationStarted();
    void OnMatchFinidhed();
    void OnContinueMatch();
    void OnGoToMainMenu();

private:
    Routine StartUp();
    /// Puts the camera into the current weapon's pivot and records the pivot's base pose.
    void ApplyInitialCameraSetup();
    Transform& CameraPivotFor(CharacterMotor& character);
    /// The character's upper body, or the eye pivot standing in for it.
    Transform* UpperBody(const CharacterMotor& character) const;

    // FPSCameraMotion.cpp.
    void ApproachFieldOfView();
    void Look(CharacterMotor& character);
    void ViewLag(const CharacterMotor& character);
    void SettleLagAtRest(const CharacterMotor& character);
    void ApplyRecoilPivot(const CharacterMotor& character);
    void HeadMotion(CharacterMotor& character);
    Vector3 Breathing();
    Vector3 Bobbing(float walking);
    void JumpDips(const CharacterMotor& character);
    float WalkingFactor(const CharacterMotor& character) const;

    // FPSCameraRecoil.cpp.
    void ReturnRecoil();
    void KickRecoil(float side, float up);

    Ref<GameObject> eyePivot;
    /// The vertical speed while airborne, read on landing.
    float airborneVerticalSpeed = 0.0f;
    Subscription weaponSwitched;
    Subscription rotationStarted;
    Subscription matchFinished;
    Subscription continueMatch;
    Subscription goingToMainMenu;
};

} // namespace ruckus
