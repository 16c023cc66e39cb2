#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/math/Color.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Matrix4x4.h"

#include <vector>

namespace ruckus {

/// A perspective view from its object's pose, looking along the object's forward (+Z) with its
/// up (+Y) up. Screen points are pixels from the bottom-left corner of the screen, y up;
/// viewport points are the same as fractions 0..1. The main camera is the first enabled camera
/// tagged "MainCamera", else the first enabled camera.
class Camera : public ComponentBase<Camera> {
public:
    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// What the frame is cleared to before drawing.
    Color backgroundColor{0.53f, 0.75f, 0.92f, 1.0f};
    /// Cameras draw in rising depth order; the later ones draw over the earlier ones.
    int depth = 0;

    static Camera* Main();
    /// Every enabled camera, in rising depth.
    static std::vector<Camera*> AllCameras();

    /// A ray from the near plane through the screen point.
    Ray ScreenPointToRay(Vector2 screenPoint) const;
    Ray ViewportPointToRay(Vector2 viewportPoint) const;
    /// Pixels from the bottom-left (x, y) and the distance in front of the camera along its
    /// forward axis (z); z < 0 means the point is behind the camera.
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    /// As WorldToScreenPoint with x and y as fractions of the screen.
    Vector3 WorldToViewportPoint(Vector3 worldPoint) const;
    /// The inverse of WorldToScreenPoint: the world point at depth z in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;

    /// Width over height of the screen.
    float Aspect() const;
    Matrix4x4 ViewMatrix() const;
    Matrix4x4 ProjectionMatrix() const;
    /// The tangent of half the vertical field of view.
    float TanHalfFov() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnValidate();

private:
    Vector2 ScreenSize() const;
};

} // namespace ruckus
