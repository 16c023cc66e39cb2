/*
 * Works out the first-person view each frame from the look drag, strafing, recoil and walking.
 * LateUpdate runs the steps in a fixed order and they pass results on through members: Look and
 * ViewLag update the look offset, lag and lean, ApplyRecoilPivot turns the pivot by lean and
 * recoil, and HeadMotion pitches the upper body and shifts the pivot. Nothing runs until
 * allowUpdate is set and a character is known.
 */
#include "cameras/CameraLinks.h"
#include "cameras/FPSCamera.h"
#include "character/CharacterMotor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"

#include <cmath>

namespace ruckus {

namespace {

constexpr float kMouseSmoothingRate = 14.0f;
constexpr float kLagSmoothTime = 0.08f;
constexpr float kLeanRate = 6.0f;
/// How much of the shown sideways lag adds to the lean.
constexpr float kLagLeanShare = 0.08f;
constexpr float kMaxLean = 6.0f;
constexpr float kLagTurnRate = 12.0f;
constexpr float kSettleRate = 10.0f;
constexpr float kFastSettleRate = 14.0f;
/// Leans of at least this many degrees settle at the fast rate.
constexpr float kFastSettleLean = 2.0f;
constexpr float kRestMouseSqr = 0.01f;
constexpr float kRestStrafe = 0.03f;
constexpr float kSnapLagSqr = 0.0005f;
constexpr float kSnapLean = 0.05f;
constexpr float kLookOffsetWalking = 0.1f;
constexpr float kMaxWalkingFactor = 1.5f;
constexpr float kMinBobFactor = 0.05f;
constexpr float kBobSettleRate = 8.0f;
constexpr float kTiltRate = 5.0f;
/// A landing dips the view only after falling faster than this.
constexpr float kLandingSpeed = -1.0f;

/// Zero for each component whose size is below deadZone.
Vector2 WithoutJitter(Vector2 v, float deadZone) {
    // The axes are judged separately: with a dead zone of 0.06, (0.05, 0.2) becomes (0, 0.2).
    return {std::fabs(v.x) < deadZone ? 0.0f : v.x, std::fabs(v.y) < deadZone ? 0.0f : v.y};
}

} // namespace

void FPSCamera::LateUpdate() {
    CharacterMotor* character = ourPlayer.Get();
    if (!allowUpdate || character == nullptr) {
        return;
    }
    ApproachFieldOfView();
    Look(*character);
    ViewLag(*character);
    ReturnRecoil();
    ApplyRecoilPivot(*character);
    HeadMotion(*character);
    // Comes last because the aim ray starts from the pose that the steps above have set; earlier,
    // the shots would aim by the previous frame's view.
    CameraLinks::SetBulletTargetPoint(*character, GetCamLookBulletPoint());
}

void FPSCamera::ApproachFieldOfView() {
    if (Camera* cam = Cam()) {
        const float target = isInSniperMode ? sniperFieldOfView : GetNormalFov();
        // Closes a share of the gap each frame. With a frame of 0.02 s and a speed of 16 the share
        // is 0.32, so scoping in from 65 to 20 gives 50.6 after one frame.
        cam->fieldOfView = Mathf::Lerp(cam->fieldOfView, target, Time::DeltaTime() * fovLerpSpeed);
    }
}

void FPSCamera::Look(CharacterMotor& character) {
    const Vector2 lookOffset = CameraLinks::LookOffset();
    moveOffset =
        Vector3::SmoothDamp(moveOffset, {lookOffset.x, lookOffset.y, 0.0f}, refVel, normalSmoothTime);
    // The yaw is set outright from the starting yaw, not added to the present one. Pitch stays 0
    // so the body remains upright; moveOffset.y goes to the upper body or the pivot later in the
    // frame.
    character.GetTransform().SetLocalEulerAngles({0.0f, initAngles.y + moveOffset.x, 0.0f});
}

void FPSCamera::ViewLag(const CharacterMotor& character) {
    const float dt = Time::DeltaTime();
    // With the lag switched off, what is left of it fades out instead of vanishing in one frame.
    if (!useWeaponLag) {
        currentWeaponLag = Vector2::Lerp(currentWeaponLag, Vector2::Zero, dt * kSettleRate);
        displayedWeaponLag = Vector2::Lerp(displayedWeaponLag, Vector2::Zero, dt * kSettleRate);
        currentStrafeLean = Mathf::Lerp(currentStrafeLean, 0.0f, dt * kSettleRate);
        return;
    }
    smoothedMouse = Vector2::Lerp(smoothedMouse, CameraLinks::LookDelta(), dt * kMouseSmoothingRate);
    // The view trails against the drag. With 0.11 and 4.6, a smoothed sideways drag of 10 gives
    // -1.1, and one of 50 gives -5.5, which is cut to -4.6.
    const Vector2 target =
        Vector2::ClampMagnitude(Vector2{-smoothedMouse.x, -smoothedMouse.y} * weaponLagAmount, weaponLagMax);
    currentWeaponLag = Vector2::SmoothDamp(currentWeaponLag, target, weaponLagVel, kLagSmoothTime);
    // The dead zone also holds back the start of a lag: from rest, with a frame of 0.02 s and a
    // speed of 18, the first step is 0.36 of the lag, so a lag below about 0.167 shows nothing.
    displayedWeaponLag =
        WithoutJitter(Vector2::Lerp(displayedWeaponLag, currentWeaponLag, dt * rotationStabilizeSpeed),
                      rotationJitterDeadZone);
    const float strafe = character.moveNormalDir.x;
    // A full strafe of 1 pulls the lean towards -2.2 degrees. The lag share is added again in each
    // frame, so under a lasting drag it builds up until the pull balances it; the clamp bounds the
    // sum at 6 degrees either way.
    currentStrafeLean =
        Mathf::Clamp(Mathf::Lerp(currentStrafeLean, -strafe * strafeLeanAngle, dt * kLeanRate) +
                         displayedWeaponLag.x * kLagLeanShare,
                     -kMaxLean, kMaxLean);
    Transform& pose = GetTransform();
    // The lag turns the camera itself while lean and recoil turn its pivot, so neither overwrites
    // the other.
    pose.SetLocalRotation(Quaternion::Slerp(
        pose.LocalRotation(), Quaternion::Euler(displayedWeaponLag.y, displayedWeaponLag.x, 0.0f),
        dt * kLagTurnRate));
    SettleLagAtRest(character);
}

void FPSCamera::SettleLagAtRest(const CharacterMotor& character) {
    // Both must be at rest: a smoothed drag shorter than 0.1, as 0.01 is compared with the square,
    // and next to no strafing.
    if (smoothedMouse.SqrMagnitude() >= kRestMouseSqr ||
        std::fabs(character.moveNormalDir.x) >= kRestStrafe) {
        return;
    }
    // A lean of 2.2 takes the fast rate: with a frame of 0.02 s, t is 0.28 and the lean drops to
    // about 1.58, after which the slower rate applies.
    const float rate = std::fabs(currentStrafeLean) >= kFastSettleLean ? kFastSettleRate : kSettleRate;
    const float t = rate * Time::DeltaTime();
    currentWeaponLag = Vector2::Lerp(currentWeaponLag, Vector2::Zero, t);
    displayedWeaponLag = Vector2::Lerp(displayedWeaponLag, Vector2::Zero, t);
    currentStrafeLean = Mathf::Lerp(currentStrafeLean, 0.0f, t);
    // A lerp only creeps towards zero, so small remainders are cut off. The velocity is cleared
    // too, or SmoothDamp would carry the old movement into the next drag.
    if (currentWeaponLag.SqrMagnitude() < kSnapLagSqr && std::fabs(currentStrafeLean) < kSnapLean) {
        currentWeaponLag = Vector2::Zero;
        displayedWeaponLag = Vector2::Zero;
        currentStrafeLean = 0.0f;
        weaponLagVel = Vector2::Zero;
    }
}

void FPSCamera::ApplyRecoilPivot(const CharacterMotor& character) {
    // Without a recorded pivot the camera's present parent is adopted, with its current pose as
    // the base. With no parent either, HeadMotion moves the camera itself.
    if (!recoilPivot) {
        Transform* parent = GetTransform().Parent();
        if (parent == nullptr) {
            return;
        }
        recoilPivot = Ref<Transform>(*parent);
        recoilPivotBaseAngles = parent->LocalEulerAngles();
        recoilPivotBasePosition = parent->LocalPosition();
    }
    // A character without an upper body to pitch looks up and down with the pivot instead.
    const float lookPitch = UpperBody(character) == nullptr ? -moveOffset.y : 0.0f;
    // From a base of zero, a recoil pitch of 3, a recoil yaw of 0.8 and a lean of -2.2 give (-3,
    // 0.8, -2.2).
    recoilPivot->SetLocalEulerAngles(
        recoilPivotBaseAngles + Vector3{lookPitch - currentRecoilRot, currentRecoilYaw, currentStrafeLean});
}

void FPSCamera::HeadMotion(CharacterMotor& character) {
    // The recoil's push along z applies even with bobbing off; useBobbing also governs breathing
    // and the jump and landing dips.
    Vector3 offset{0.0f, 0.0f, recoilPos.z};
    float tilt = 0.0f;
    if (useBobbing) {
        const Vector3 breathing = Breathing();
        const Vector3 bob = Bobbing(WalkingFactor(character));
        JumpDips(character);
        offset.x = bob.x + breathing.x;
        offset.y = bob.y + breathing.y + currentJumpOffset;
        tilt = currentBobTilt;
    }
    if (Transform* upperBody = UpperBody(character)) {
        // A look offset of 10 and a recoil of 3 give a pitch of -13, so the kick adds to the look
        // in the same direction.
        upperBody->SetLocalEulerAngles({-moveOffset.y - currentRecoilRot, currentRecoilYaw, tilt});
    }
    if (recoilPivot) {
        recoilPivot->SetLocalPosition(recoilPivotBasePosition + offset);
        // The pivot already carries the whole offset; keeping it on the camera as well would count
        // it twice.
        GetTransform().SetLocalPosition(Vector3::Zero);
    } else {
        GetTransform().SetLocalPosition(offset);
    }
}

Vector3 FPSCamera::Breathing() {
    breathingTimer += Time::DeltaTime() * breathingSpeed;
    // The sideways wave runs at half the pace of the vertical one, so the view traces a flat
    // figure of eight.
    currentBreathingVector = {std::cos(breathingTimer * 0.5f) * breathingAmount,
                              std::sin(breathingTimer) * breathingAmount, 0.0f};
    return currentBreathingVector;
}

Vector3 FPSCamera::Bobbing(float walking) {
    const float dt = Time::DeltaTime();
    float tiltTarget = 0.0f;
    if (walking > kMinBobFactor) {
        // Walking speed changes the pace of the bob, not its size. At a factor of 1 and a
        // frequency of 11, one rise and fall takes about 0.57 s and one sway from side to side
        // twice that.
        bobTimer += dt * bobFrequency * walking;
        targetBobPosition = {std::cos(bobTimer * 0.5f) * bobHorizontalAmplitude,
                             std::sin(bobTimer) * bobVerticalAmplitude, 0.0f};
        tiltTarget = std::sin(bobTimer * 0.5f) * bobTiltAngle;
    } else {
        bobTimer = 0.0f;
        // On stopping, the view eases back to the centre from where the bob left it, and the next
        // walk starts again from phase 0.
        targetBobPosition = Vector3::Lerp(targetBobPosition, Vector3::Zero, dt * kBobSettleRate);
    }
    currentBobTilt = Mathf::Lerp(currentBobTilt, tiltTarget, dt * kTiltRate);
    return targetBobPosition;
}

float FPSCamera::WalkingFactor(const CharacterMotor& character) const {
    // The test of SpeedValue also keeps the division below from dividing by zero.
    if (CameraLinks::LookOffset().Magnitude() <= kLookOffsetWalking || !character.characterController ||
        character.SpeedValue <= 0.0f) {
        return 0.0f;
    }
    Vector3 velocity = character.characterController->Velocity();
    velocity.y = 0.0f;
    // Only level speed counts. A velocity of (3, -4, 4) with a SpeedValue of 5 gives 1, and a
    // level speed of 10 would give 2, cut to 1.5.
    return Mathf::Clamp(velocity.Magnitude() / character.SpeedValue, 0.0f, kMaxWalkingFactor);
}

void FPSCamera::JumpDips(const CharacterMotor& character) {
    const bool grounded = character.IsGrounded();
    // Grounded as the frame began: the jump itself may already have left the ground this frame.
    if (wasPlayerGrounded && Input::GetKeyDown(KeyCode::Space)) {
        currentJumpOffset = jumpPower;
    }
    // This is the first grounded frame after a fall, and airborneVerticalSpeed still holds the
    // last airborne value: -6 dips the view, while -0.5, as from a small step, does not.
    if (grounded && !wasPlayerGrounded && airborneVerticalSpeed < kLandingSpeed) {
        currentJumpOffset = -landPower;
    }
    if (!grounded && character.characterController) {
        airborneVerticalSpeed = character.characterController->Velocity().y;
    }
    // The offset decays in the frame that sets it: with a frame of 0.02 s and a speed of 5, a
    // landing's -0.15 is shown as -0.135.
    currentJumpOffset = Mathf::Lerp(currentJumpOffset, 0.0f, Time::DeltaTime() * jumpSmoothSpeed);
    // Updated last, because the jump and landing tests above need the previous frame's value.
    wasPlayerGrounded = grounded;
}

} // namespace ruckus
