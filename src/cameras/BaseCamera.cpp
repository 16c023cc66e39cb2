/*
 * Shared ground for the camera behaviours: the stored field of view, checked before use, and the
 * lookup of the camera to drive.
 */
#include "cameras/BaseCamera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/services/Settings.h"

#include <cmath>

namespace ruckus {

namespace {

constexpr const char* kFovKey = "Custom_FOV_Value";
constexpr float kMinFov = 1.0f;
constexpr float kMaxFov = 179.0f;

} // namespace

void BaseCamera::Enable() {
    SetEnabled(true);
}

float BaseCamera::StoredFieldOfView(float fallback) {
    if (!Settings::HasKey(kFovKey)) {
        return fallback;
    }
    const float stored = Settings::GetFloat(kFovKey, fallback);
    // Tested before the clamp, because comparisons with NaN are false and a clamp could let it
    // through. Stored values of 200 and 0 become 179 and 1; the fallback is returned unclamped.
    if (!std::isfinite(stored)) {
        Log::Warning("cameras", "the stored field of view is no number; using {}", fallback);
        return fallback;
    }
    return Mathf::Clamp(stored, kMinFov, kMaxFov);
}

Camera* BaseCamera::Cam() const {
    Camera* own = GetComponent<Camera>();
    return own != nullptr ? own : Camera::Main();
}

} // namespace ruckus
