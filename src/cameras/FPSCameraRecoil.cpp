/*
 * Shots move a set of target values (kick-back, pitch and yaw), and ReturnRecoil makes the
 * camera's current values chase them while the targets themselves decay to zero. FireRecoil with a
 * gun first loads that gun's tuning into the camera's fields, then picks the shot's side and up
 * kick and hands them to KickRecoil. ReturnRecoil works with the frame's delta time and the tuning
 * left by the last shot.
 */
#include "cameras/FPSCamera.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "weapons/GunInfo.h"

#include <algorithm>

namespace ruckus {

namespace {

/// Recoil strengths map onto the tuning ranges over 0..300.
constexpr float kFullRecoilStrength = 300.0f;

} // namespace

void FPSCamera::FireRecoil(const GunInfo& info) {
    if (!info.recoilPattern.empty()) {
        recoilKickBack = info.recoilKickBack;
        recoilRotationUp = info.recoilRotationUp;
        recoilRotationSide = info.recoilRotationSide;
        recoilRandomSide = info.recoilRandomSide;
        recoilReturnSpeed = info.recoilReturnSpeed;
        recoilSnappiness = info.recoilSnappiness;
        recoilResetTime = info.recoilResetTime;
    } else {
        // One strength stands in for the whole tuning: 150 gives s = 0.5, so an up kick of 7 and a
        // return speed of 11. Strengths above 300 count as 300.
        const float s = Mathf::Clamp01(info.recoilStrength / kFullRecoilStrength);
        recoilKickBack = Mathf::Lerp(0.07f, 0.28f, s);
        recoilRotationUp = Mathf::Lerp(2.0f, 12.0f, s);
        recoilRotationSide = Mathf::Lerp(0.25f, 2.6f, s);
        recoilRandomSide = Mathf::Lerp(0.05f, 0.55f, s);
        recoilReturnSpeed = Mathf::Lerp(14.0f, 8.0f, s);
        recoilSnappiness = Mathf::Lerp(26.0f, 16.0f, s);
        recoilResetTime = Mathf::Lerp(0.16f, 0.28f, s);
    }
    const float now = Time::GameTime();
    // Measured from the previous shot, so lastRecoilShotTime must be updated after this test.
    if (now - lastRecoilShotTime > recoilResetTime) {
        recoilShotIndex = 0;
    }
    lastRecoilShotTime = now;
    float side = recoilRotationSide;
    float up = recoilRotationUp;
    if (!info.recoilPattern.empty()) {
        // Shots past the end repeat the last entry: with 5 entries, shot index 7 uses entry 4. On
        // an empty pattern size() - 1 would wrap round, hence the check above.
        const size_t entry = std::min(static_cast<size_t>(recoilShotIndex), info.recoilPattern.size() - 1);
        side = info.recoilPattern[entry].x;
        up = info.recoilPattern[entry].y;
    }
    ++recoilShotIndex;
    KickRecoil(side, up);
}

void FPSCamera::FireRecoil() {
    targetRecoilPos = {0.0f, 0.0f, -recoilKickBack};
    targetRecoilRot += recoilRotationUp;
}

void FPSCamera::KickRecoil(float side, float up) {
    // Kick-back is set, not added, so quick shots don't push the camera ever further back; pitch
    // and yaw do add up, as far as their limits.
    targetRecoilPos = {0.0f, 0.0f, -recoilKickBack};
    targetRecoilRot = Mathf::Clamp(targetRecoilRot + up, -recoilMaxPitch, recoilMaxPitch);
    const float randomSide = recoilRandomSide * (Random::Value() - 0.5f) * 2.0f;
    targetRecoilYaw = Mathf::Clamp(targetRecoilYaw + side + randomSide, -recoilMaxYaw, recoilMaxYaw);
}

void FPSCamera::ReturnRecoil() {
    const float dt = Time::DeltaTime();
    const bool paused = Time::GameTime() - lastRecoilShotTime > recoilReturnBoostDelay;
    const float f = (paused ? recoilReturnBoostMultiplier : 1.0f) * recoilReturnSpeed * dt;
    // Snappiness is the inverse of the smoothing time: 20 gives 0.05 seconds. The floor of 1
    // avoids a division by zero and caps the time at one second.
    const float smoothTime = 1.0f / std::max(1.0f, recoilSnappiness);
    targetRecoilPos = Vector3::Lerp(targetRecoilPos, Vector3::Zero, f);
    recoilPos.z = Mathf::SmoothDamp(recoilPos.z, targetRecoilPos.z, recoilPosVel, smoothTime);
    targetRecoilRot = Mathf::Lerp(targetRecoilRot, 0.0f, f);
    targetRecoilYaw = Mathf::Lerp(targetRecoilYaw, 0.0f, f);
    currentRecoilRot = Mathf::SmoothDamp(currentRecoilRot, targetRecoilRot, recoilRotVel, smoothTime);
    currentRecoilYaw = Mathf::SmoothDamp(currentRecoilYaw, targetRecoilYaw, recoilYawVel, smoothTime);
}

} // namespace ruckus
