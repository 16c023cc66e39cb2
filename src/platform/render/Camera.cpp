/*
 * Keeps a per-engine list of enabled cameras and converts points between world, viewport and
 * screen space. The conversions share one model: at depth z the view reaches z * TanHalfFov above
 * and below the axis, and that times Aspect to each side. OnEnable and OnDisable maintain the list
 * that Main and AllCameras read, and its order is the order of enabling.
 */
#include "platform/render/Camera.h"

#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/math/Mathf.h"
#include "platform/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace ruckus {

namespace {

const ComponentType<Camera> type{
    "Camera",
    {Field("fieldOfView", &Camera::fieldOfView), Field("nearClipPlane", &Camera::nearClipPlane),
     Field("farClipPlane", &Camera::farClipPlane), Field("backgroundColor", &Camera::backgroundColor),
     Field("depth", &Camera::depth)}};

constexpr float kMinFov = 1.0f;
constexpr float kMaxFov = 179.0f;
constexpr float kMinNear = 0.001f;

struct Cameras {
    std::vector<Camera*> enabled;
};

} // namespace

Camera* Camera::Main() {
    const auto& enabled = EngineLocal<Cameras>().enabled;
    const auto tagged =
        std::ranges::find_if(enabled, [](const Camera* c) { return c->CompareTag("MainCamera"); });
    if (tagged != enabled.end()) {
        return *tagged;
    }
    // With no camera enabled the result is null, so callers have to check it.
    return enabled.empty() ? nullptr : enabled.front();
}

std::vector<Camera*> Camera::AllCameras() {
    // Sorting a copy preserves the enabling order that Main depends on; the stable sort leaves
    // cameras of equal depth in that order.
    std::vector<Camera*> all = EngineLocal<Cameras>().enabled;
    std::ranges::stable_sort(all, {}, [](const Camera* c) { return c->depth; });
    return all;
}

void Camera::OnEnable() {
    EngineLocal<Cameras>().enabled.push_back(this);
}

void Camera::OnDisable() {
    std::erase(EngineLocal<Cameras>().enabled, this);
}

void Camera::OnValidate() {
    fieldOfView = Mathf::Clamp(fieldOfView, kMinFov, kMaxFov);
    nearClipPlane = std::max(nearClipPlane, kMinNear);
    // Uses the near plane as just raised: a near value of 0 becomes 0.001, which puts the far
    // plane at 0.002 or more and keeps the depth range from collapsing.
    farClipPlane = std::max(farClipPlane, nearClipPlane * 2.0f);
}

Vector2 Camera::ScreenSize() const {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

float Camera::Aspect() const {
    const Vector2 size = ScreenSize();
    return size.x / size.y;
}

float Camera::TanHalfFov() const {
    return std::tan(Mathf::Clamp(fieldOfView, kMinFov, kMaxFov) * Mathf::Deg2Rad * 0.5f);
}

Ray Camera::ScreenPointToRay(Vector2 screenPoint) const {
    const Vector2 size = ScreenSize();
    return ViewportPointToRay({screenPoint.x / size.x, screenPoint.y / size.y});
}

Ray Camera::ViewportPointToRay(Vector2 viewportPoint) const {
    const float tanHalf = TanHalfFov();
    // Maps 0..1 to -1..1 on the plane one unit ahead: at 60 degrees and aspect 2, the corner (1,
    // 1) becomes about (1.155, 0.577, 1).
    const Vector3 local{(viewportPoint.x * 2.0f - 1.0f) * tanHalf * Aspect(),
                        (viewportPoint.y * 2.0f - 1.0f) * tanHalf, 1.0f};
    const Transform& pose = GetTransform();
    const Vector3 direction = pose.Rotation() * local;
    // The local direction has a forward part of exactly 1, so scaling it by nearClipPlane reaches
    // the near plane for off-centre points too.
    return Ray(pose.Position() + direction * nearClipPlane, direction);
}

Vector3 Camera::WorldToViewportPoint(Vector3 worldPoint) const {
    const Transform& pose = GetTransform();
    const Vector3 local = Quaternion::Inverse(pose.Rotation()) * (worldPoint - pose.Position());
    const float tanHalf = TanHalfFov();
    // A point in the camera's plane has no screen position; keep it finite and far off-screen.
    const float depth = std::abs(local.z) < 1e-6f ? 1e-6f : local.z;
    // Behind the camera depth is negative, which mirrors x and y; the returned z keeps its sign so
    // callers can tell.
    const float ndcX = local.x / (depth * tanHalf * Aspect());
    const float ndcY = local.y / (depth * tanHalf);
    return {(ndcX + 1.0f) * 0.5f, (ndcY + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    const Vector3 viewport = WorldToViewportPoint(worldPoint);
    const Vector2 size = ScreenSize();
    return {viewport.x * size.x, viewport.y * size.y, viewport.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    const Vector2 size = ScreenSize();
    const float tanHalf = TanHalfFov();
    // The offsets grow with the requested depth, so z = 0 gives the camera's own position whatever
    // x and y are.
    const Vector3 local{(screenPoint.x / size.x * 2.0f - 1.0f) * tanHalf * Aspect() * screenPoint.z,
                        (screenPoint.y / size.y * 2.0f - 1.0f) * tanHalf * screenPoint.z, screenPoint.z};
    const Transform& pose = GetTransform();
    return pose.Position() + pose.Rotation() * local;
}

Matrix4x4 Camera::ViewMatrix() const {
    const Transform& pose = GetTransform();
    return Matrix4x4::View(pose.Position(), pose.Rotation());
}

Matrix4x4 Camera::ProjectionMatrix() const {
    return Matrix4x4::Perspective(Mathf::Clamp(fieldOfView, kMinFov, kMaxFov), Aspect(),
                                  std::max(nearClipPlane, kMinNear),
                                  std::max(farClipPlane, std::max(nearClipPlane, kMinNear) * 2.0f));
}

} // namespace ruckus
